// 8-bit palette-indexed surfaces in system memory, palette objects, keyed
// and stretched copies, and the window as the primary surface. The game's
// display code (graphics/display.*) is written against these operations;
// every one returns DD_OK or a failure code of platform/dd_result.h.
#pragma once

#include "platform/dd_result.h"
#include "platform/types.h"

struct PaletteEntry {
    u8 red;
    u8 green;
    u8 blue;
    u8 flags;
};

// A 256-colour palette. Surfaces that carry it hold a reference, so a
// palette released by its maker lives on while a surface still uses it.
struct DDPalette {
    PaletteEntry entries[256];
    i32 references;
};

enum class SurfaceKind {
    Offscreen8,  // 8-bit colour indices in system memory
    Display,     // the window's own format: indices plus the colours they were converted with
    Primary,     // the window; a copy onto it is a presentation
};

struct DDRect {
    i32 left;
    i32 top;
    i32 right;
    i32 bottom;
};

// What a lock or GetSurfaceDesc hands out.
struct DDSurfaceDesc {
    i32 width;
    i32 height;
    i32 pitch;   // bytes from one row to the next
    u8* pixels;  // only set by a lock
};

struct DDSurface {
    SurfaceKind kind;
    i32 width;
    i32 height;
    i32 pitch;
    u8* memory;
    i32 locked;
    DDPalette* palette;       // attached palette, referenced
    u8 display_colours[768];  // Display and Primary: the colours of the picture held
    i32 has_src_key;
    u32 src_key;
    i32 has_dest_key;
    u32 dest_key;
};

// Copy flags.
enum : u32 {
    DDBLT_WAIT = 1u << 0,    // present in step with the display's refresh
    DDBLT_ASYNC = 1u << 1,   // present at once, without waiting for the refresh
    DDBLT_KEYSRC = 1u << 2,  // skip source pixels equal to the source colour key
    DDBLT_DDFX = 1u << 3,    // the effects word below is given
};
// Effects word of a copy: avoid tearing (honoured by waiting for the refresh).
constexpr u32 DDBLTFX_NOTEARING = 1u << 0;

// Colour key kinds.
enum : u32 {
    DDCKEY_DESTBLT = 1u,
    DDCKEY_SRCBLT = 2u,
};

// Largest side of a surface; bigger requests fail with DDERR_TOOBIGSIZE.
constexpr i32 kMaxSurfaceSide = 16384;

DDResult Surface_CreateOffscreen(i32 width, i32 height, DDSurface** out);
// Bytes from one row of an offscreen surface of that width to the next.
i32 Surface_OffscreenPitch(i32 width);
// An offscreen surface over pixels already in memory: a malloc'd block of
// at least Surface_OffscreenPitch(width) * height bytes, which the surface
// owns and frees from then on, on success only.
DDResult Surface_CreateOffscreenOver(i32 width, i32 height, u8* memory, DDSurface** out);
DDResult Surface_CreateDisplay(i32 width, i32 height, DDSurface** out);
// The window, showing pictures of width x height scaled to its client area.
DDResult Surface_CreatePrimary(i32 width, i32 height, DDSurface** out);
void Surface_Release(DDSurface* surface);

DDResult Surface_Lock(DDSurface* surface, DDSurfaceDesc* desc);
DDResult Surface_Unlock(DDSurface* surface);
DDResult Surface_GetDesc(const DDSurface* surface, DDSurfaceDesc* desc);
DDResult Surface_SetColorKey(DDSurface* surface, u32 which, u32 low, u32 high);
DDResult Surface_SetPalette(DDSurface* surface, DDPalette* palette);

// Surfaces in system memory are never taken away here, so nothing is ever
// lost; the game's restore handling still asks.
DDResult Surface_IsLost(const DDSurface* surface);
DDResult Surface_Restore(DDSurface* surface);

// Copies src_rect of src into dst_rect of dst (null: the whole surface),
// stretching by nearest pixel when the sizes differ. Both rectangles must be
// non-empty and inside their surfaces, and neither surface locked. Onto the
// primary surface the copy is presented in the window, whatever dst_rect says
// about the place: the picture always fills the client area.
DDResult Surface_Blt(DDSurface* dst, const DDRect* dst_rect, DDSurface* src, const DDRect* src_rect,
                     u32 flags, u32 fx);

// Fills the whole surface with colour index 0.
DDResult Surface_FillBlack(DDSurface* surface);

// Converts the top-left width x height of an 8-bit surface into a Display
// surface through the palette the 8-bit surface carries.
DDResult Surface_ConvertToDisplay(DDSurface* dst, DDSurface* src, i32 width, i32 height);

DDResult Palette_Create(const PaletteEntry entries[256], DDPalette** out);
void Palette_Release(DDPalette* palette);

// Where copies onto the primary surface go: the window's presentation.
// Set by the window code; without it a presentation only keeps the picture
// in the primary surface (headless tools and tests read it there).
using PresentFunction = void (*)(const DDSurface* primary, bool wait_for_refresh);
void SetPresentFunction(PresentFunction present);
