#include <cstring>

#include "input/input.h"
#include "platform/events.h"

u8 key_state[256];
i32 keyboard_acquired = 0;

bool InitInput() {
    // The keyboard is the window's: it is ours from the start.
    keyboard_acquired = 1;
    return true;
}

i32 PollKeyboard() {
    std::memset(key_state, 0, sizeof key_state);
    ReadKeyboardTable(key_state);
    return 1;
}

void ShutdownInput() {
    keyboard_acquired = 0;
    std::memset(key_state, 0, sizeof key_state);
}
