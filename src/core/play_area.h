// The play area: the size of the picture the game draws every frame, which
// the display, the pointer mapping and the play code all work in.
#pragma once

#include "platform/types.h"

constexpr i32 GWIDTH = 320;
constexpr i32 GHEIGHT = 200;

extern i32 screen_width;   // GWIDTH unless "width:" chose another size
extern i32 screen_height;  // GHEIGHT unless "height:" chose another size
