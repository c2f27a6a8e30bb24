// Keyboard and mouse input.
#pragma once

#include "platform/types.h"

// The keyboard as it was at this frame's poll: one byte per scan code
// (platform/keys.h), bit 7 set for a key that was down. All zero after a
// failed read and while the game's window is in the background.
extern u8 key_state[256];
extern i32 keyboard_acquired;  // the keyboard was read at the last poll

// True when key `scan` was down at this frame's poll.
inline bool KeyDown(i32 scan) { return (key_state[scan & 0xFF] & 0x80) != 0; }
