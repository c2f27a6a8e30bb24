// The pointer, fed by the window's mouse messages.
#pragma once

#include "platform/types.h"

extern i32 mouse_x;  // client pixels, never negative
extern i32 mouse_y;
extern i32 mouse_click;         // 0 none, 1 left press, 2 right press, until released or consumed
extern u32 click_block_until;   // presses at or before this time are dropped; 0 none
extern i32 mouse_moved;         // the pointer has moved over the window at least once

// x, y in client pixels; non_client is 1 for a move over the window frame.
void PointerMoved(i32 x, i32 y, i32 non_client);
// button: 1 left, 2 right.
void PointerButtonDown(i32 button);
// A release that comes before any frame saw its press waits for the end
// of the next frame.
void PointerButtonUp();
// Called after every frame: a waiting release takes effect.
void PointerFrameDone();

// Takes the pending press and drops further presses for `ms` milliseconds.
void ConsumeClick(u32 ms);
// The pointer in play-screen pixels; false when the window has no size.
bool GetPointerPos(i32* x, i32* y);
