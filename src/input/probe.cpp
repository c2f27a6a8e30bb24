#include "input/input.h"
#include "platform/window.h"

// The game asks for "DirectX 6 or better": graphics, input and sound it can
// count on. Here all of them come from the platform layer, which start-up
// has already started before the probe, so the question is only whether
// video and sound came up.
void ProbeDirectXVersion(u32* version, u32* platform) {
    constexpr u32 FULL_SUPPORT = 0x600;
    constexpr u32 NT_FAMILY = 2;
    if (!PlatformMediaReady()) {
        *version = 0;
        *platform = 0;
        return;
    }
    *version = FULL_SUPPORT;
    *platform = NT_FAMILY;
}
