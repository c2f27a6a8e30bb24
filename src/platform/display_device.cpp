/*
 * Keeps the display settings as plain records: the calls check their arguments and what must have
 * come before, then store a value or return an error code. A display mode needs the cooperative
 * level set first, with full screen chosen; a clipper must be given its window before a surface
 * accepts it.
 */
#include "platform/display_device.h"

#include <new>

DDResult Device_Create(DDDevice** out) {
    if (!out) return DDERR_INVALIDPARAMS;
    *out = new (std::nothrow) DDDevice{};
    return *out ? DD_OK : DDERR_OUTOFMEMORY;
}

void Device_Release(DDDevice* device) { delete device; }

DDResult Device_SetCooperativeLevel(DDDevice* device, bool fullscreen) {
    if (!device) return DDERR_INVALIDPARAMS;
    device->cooperative_level_set = 1;
    // Going back to a window leaves the stored mode size as it was.
    device->fullscreen = fullscreen ? 1 : 0;
    return DD_OK;
}

DDResult Device_SetDisplayMode(DDDevice* device, i32 width, i32 height, i32 bpp) {
    if (!device) return DDERR_INVALIDPARAMS;
    if (!device->cooperative_level_set) return DDERR_NOCOOPERATIVELEVELSET;
    if (!device->fullscreen) return DDERR_NOEXCLUSIVEMODE;
    if (bpp != 8 || width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide)
        return DDERR_INVALIDMODE;
    device->mode_width = width;
    device->mode_height = height;
    device->mode_bpp = bpp;
    return DD_OK;
}

DDResult Device_GetCaps(const DDDevice* device) { return device ? DD_OK : DDERR_INVALIDPARAMS; }

DDResult Clipper_Create(DDClipper** out) {
    if (!out) return DDERR_INVALIDPARAMS;
    *out = new (std::nothrow) DDClipper{};
    return *out ? DD_OK : DDERR_OUTOFMEMORY;
}

void Clipper_Release(DDClipper* clipper) { delete clipper; }

DDResult Clipper_SetWindow(DDClipper* clipper) {
    if (!clipper) return DDERR_INVALIDPARAMS;
    clipper->follows_window = 1;
    return DD_OK;
}

// The presentation scales into the window's client area, which SDL keeps
// inside the window; the clipper only has to exist.
DDResult Surface_SetClipper(DDSurface* surface, DDClipper* clipper) {
    if (!surface || !clipper) return DDERR_INVALIDPARAMS;
    if (surface->kind != SurfaceKind::Primary) return DDERR_INVALIDOBJECT;
    // Nothing is linked or stored here: the result only tells whether Clipper_SetWindow came
    // first, and the caller still owns the clipper.
    return clipper->follows_window ? DD_OK : DDERR_NOHWND;
}
