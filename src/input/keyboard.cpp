#include <cstring>

#include "input/input.h"
#include "platform/events.h"
#include "platform/window.h"

u8 key_state[256];
i32 keyboard_acquired = 0;
i32 mouse_acquired = 0;

bool InitInput() {
    // The keyboard belongs to the main window.
    if (!GameWindowExists()) return false;
    // A failed acquire (the window has no focus yet) does not fail set-up:
    // the first poll acquires again.
    keyboard_acquired = AcquireKeyboard() ? 1 : 0;
    // The pointer comes from the window's events; there is nothing to hold.
    mouse_acquired = 1;
    return true;
}

i32 PollKeyboard() {
    std::memset(key_state, 0, sizeof key_state);
    if (ReadKeyboard(key_state)) return 1;
    // Lost, usually to another window: this frame sees no keys, and the
    // next one reads normally if the keyboard could be taken back.
    keyboard_acquired = 0;
    keyboard_acquired = AcquireKeyboard() ? 1 : 0;
    return 0;
}

void ShutdownInput() {
    if (keyboard_acquired) {
        UnacquireKeyboard();
        keyboard_acquired = 0;
    }
    mouse_acquired = 0;
}
