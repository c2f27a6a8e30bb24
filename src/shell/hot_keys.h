// The main window's hot keys: the option toggles, the drum volume, the
// debug keys, the game speed, the window size, full screen, screenshots
// and the window menu.
#pragma once

#include "platform/types.h"

// One key press as the window gets it (virtual-key code); alt is 1 while an
// Alt key is held.
void HandleHotKey(i32 vkey, i32 alt);

// The window scale steps of PageUp and PageDown.
constexpr i32 WINDOW_STEPS = 5;
extern const f32 window_steps[];  // WINDOW_STEPS of them
// The step the client area is at: the last one whose scale the width
// ratio reaches, WINDOW_STEPS - 1 from the top one on, -1 below the first.
i32 WindowStepIndex(i32 client_width);
// One step smaller (PageUp) or bigger (PageDown).
void StepWindowSize(i32 smaller);

// Numeric +, - and *.
void SpeedUp();
void SpeedDown();
void SpeedNormal();

// Full screen over the desktop and back (Alt+Enter); the picture keeps its
// shape in full screen.
void ToggleFullscreen();
// Print Screen: the presented picture as a PNG in the pictures folder,
// named by date and time. False when it could not be written.
bool SaveScreenshot();
