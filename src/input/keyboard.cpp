#include "input/input.h"

u8 key_state[256];
i32 keyboard_acquired = 0;
