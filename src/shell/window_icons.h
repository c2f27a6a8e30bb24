// The window's icons, drawn by the build (tools/levels, splashgen) and
// embedded in the executable: 32 x 32 and 16 x 16 pixels, each pixel
// 0xAARRGGBB, rows top to bottom. The table itself is generated.
#pragma once

#include "platform/types.h"

struct WindowIcon {
    i32 width;
    i32 height;
    const u32* argb;
};

extern const WindowIcon window_icon_large;
extern const WindowIcon window_icon_small;
