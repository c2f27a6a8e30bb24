// The display: the play area, the 8-bit back buffer every picture of a
// frame is drawn into, and its set-up and release.
#pragma once

#include "platform/types.h"

constexpr i32 GWIDTH = 320;   // default play-area width
constexpr i32 GHEIGHT = 200;  // default play-area height

extern i32 screen_width;
extern i32 screen_height;

// While the back buffer is locked: its first pixel (else null), and the
// bytes from one of its rows to the next.
extern u8* back_pixels;
extern i32 back_pitch;

// Returns 1 on success, 0 on failure.
i32 InitDisplay();
// Releases everything; safe to call when nothing was made.
void ShutdownDisplay();

// First pixel of the locked back buffer, or null when it cannot be locked.
u8* LockBackBuffer();
void UnlockBackBuffer();
