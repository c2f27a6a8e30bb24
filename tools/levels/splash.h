// The splash picture shown above the launch dialog (640 x 400: the game's
// name over a street of the souk) and the window icons (32 x 32 and 16 x 16:
// a golden dome under a crescent on the night sky), all in the game palette.
#pragma once

#include <string>

#include "canvas.h"
#include "level_desc.h"

constexpr int kSplashWidth = 640;
constexpr int kSplashHeight = 400;

// Draws the splash from the souk's description; `font` is the title's font
// file. Fails with a message when the font cannot be used.
bool DrawSplash(const LevelDesc& souk, const std::string& font, ArtCanvas* out, std::string* error);

// An icon `size` pixels square (index 0 outside the rounded corners).
ArtCanvas DrawIcon(int size);
