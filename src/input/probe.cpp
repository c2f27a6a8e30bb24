#include "input/input.h"

// The game asks for "DirectX 6 or better". Here every graphics and input
// service comes from the platform layer, which start-up has already started
// before the probe; nothing older exists to be refused.
void ProbeDirectXVersion(u32* version, u32* platform) {
    constexpr u32 FULL_SUPPORT = 0x600;
    constexpr u32 NT_FAMILY = 2;
    *version = FULL_SUPPORT;
    *platform = NT_FAMILY;
}
