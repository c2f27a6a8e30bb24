// Keyboard and mouse input.
#pragma once

#include "platform/types.h"

// The keyboard as it was at this frame's poll: one byte per scan code
// (platform/keys.h), bit 7 set for a key that was down. All zero after a
// failed read and while the game's window is in the background.
extern u8 key_state[256];
extern i32 keyboard_acquired;  // the keyboard is held (acquired)
extern i32 mouse_acquired;

// True when key `scan` was down at this frame's poll.
inline bool KeyDown(i32 scan) { return (key_state[scan & 0xFF] & 0x80) != 0; }

// The version of the graphics and input support the game can count on
// (0x600 or more is enough) and the platform kind.
void ProbeDirectXVersion(u32* version, u32* platform);
// True when the keyboard and the mouse could be set up.
bool InitInput();
// Reads the keyboard into the snapshot of this frame.
i32 PollKeyboard();
void ShutdownInput();
