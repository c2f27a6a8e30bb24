// Inside the platform layer only: the pad's events as window events.
#pragma once

#include <SDL.h>

#include "platform/events.h"

// Handles a pad event (plugging in and out included); true when it gives
// a window event in `out`.
bool TranslateGamepadEvent(const SDL_Event& e, WindowEvent* out);
// The keys the pads hold down: 0x80 by scan code.
const u8* GamepadKeys();
void ReleaseGamepadKeys();
// True while a demo plays: the pads are not read.
bool LiveInputShut();
