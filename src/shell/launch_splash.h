// The splash picture shown above the launch dialog: a view of the first
// level with the game's name over it, made from the game's own data.
#pragma once

#include "platform/types.h"

constexpr i32 SPLASH_WIDTH = 640;
constexpr i32 SPLASH_HEIGHT = 400;

// Makes the picture: colour indices with the level's palette. False, with
// the picture black, when the level's backdrop cannot be read.
bool MakeSplashPicture(u8* pixels, u8 palette[768]);
// Opens the splash window at (x, y) with the picture in it; a missing
// picture is reported and the window stays black.
void ShowSplash(i32 x, i32 y);
void HideSplash();
