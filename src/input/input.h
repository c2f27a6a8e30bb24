// Keyboard and mouse input.
#pragma once

#include "platform/types.h"

// The keyboard snapshot of this frame by scan code; bit 7 set = held.
extern u8 key_state[256];
