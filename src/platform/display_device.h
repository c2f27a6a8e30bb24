// The display device behind the surfaces: the access level (full screen or
// a window), the picture size and the clipper that keeps presentations in
// the window. On SDL the monitor's mode is never changed: full screen is the
// desktop's full-screen window with the picture scaled and its aspect kept.
#pragma once

#include "platform/dd_result.h"
#include "platform/surface.h"
#include "platform/types.h"

struct DDDevice {
    i32 cooperative_level_set;
    i32 fullscreen;
    i32 mode_width;
    i32 mode_height;
    i32 mode_bpp;
};

struct DDClipper {
    i32 follows_window;
};

DDResult Device_Create(DDDevice** out);
void Device_Release(DDDevice* device);
DDResult Device_SetCooperativeLevel(DDDevice* device, bool fullscreen);
// Sets the picture size of the full-screen display. Only 8-bit colour is
// offered; the surfaces are 8-bit and nothing converts them to other depths.
DDResult Device_SetDisplayMode(DDDevice* device, i32 width, i32 height, i32 bpp);
DDResult Device_GetCaps(const DDDevice* device);

DDResult Clipper_Create(DDClipper** out);
void Clipper_Release(DDClipper* clipper);
DDResult Clipper_SetWindow(DDClipper* clipper);
DDResult Surface_SetClipper(DDSurface* surface, DDClipper* clipper);
