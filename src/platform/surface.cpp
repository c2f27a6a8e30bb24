// Surfaces and palettes in plain memory. Nothing here is lost or taken away
// by the system, so every operation either works or reports a bad request.
#include "platform/surface.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Creates 8-bit surfaces, lets callers draw in them, and copies their pixels towards the window.
// An offscreen picture reaches the primary surface either directly or by way of a display surface,
// which Surface_ConvertToDisplay fills with both pixels and colours. A copy onto the primary
// surface hands it to the function held here; while that is null the pixels are still copied but
// nothing is presented. Locking guards the pixels: copies are refused while either surface is
// locked. Palettes are counted, so several surfaces can share one.
PresentFunction present_function = nullptr;

// `memory` null: the surface gets memory of its own, cleared.
DDResult CreateSurface(SurfaceKind kind, i32 width, i32 height, DDSurface** out, u8* memory = nullptr) {
    if (!out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    // The caller's pointer is already null by now, so each failure from here on leaves it null.
    if (width <= 0 || height <= 0) return DDERR_INVALIDPARAMS;
    if (width > kMaxSurfaceSide || height > kMaxSurfaceSide) return DDERR_TOOBIGSIZE;

    auto* surface = new (std::nothrow) DDSurface{};
    if (!surface) return DDERR_OUTOFMEMORY;
    // The pitch comes from the width even when the caller supplies the memory, so that block must
    // hold pitch * height bytes: a 5 x 2 surface has 8-byte rows and needs 16 bytes.
    const i32 pitch = Surface_OffscreenPitch(width);
    surface->memory = memory ? memory
                             : static_cast<u8*>(std::calloc(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height), 1));
    if (!surface->memory) {
        delete surface;
        return DDERR_OUTOFMEMORY;
    }
    surface->kind = kind;
    surface->width = width;
    surface->height = height;
    surface->pitch = pitch;
    *out = surface;
    return DD_OK;
}

// A rectangle given, or the whole surface; it must be non-empty and inside.
bool ResolveRect(const DDSurface* surface, const DDRect* given, DDRect* rect) {
    *rect = given ? *given : DDRect{0, 0, surface->width, surface->height};
    // Right and bottom are exclusive, so 0, 0, 640, 480 covers a 640 x 480 surface exactly.
    // Nothing is clipped: a rectangle that sticks out by one pixel is refused.
    return rect->left >= 0 && rect->top >= 0 && rect->right <= surface->width &&
           rect->bottom <= surface->height && rect->left < rect->right && rect->top < rect->bottom;
}

// Flattens the palette into red, green, blue triples: entry 2 lands in bytes 6, 7 and 8. Without a
// palette all 256 colours become black.
void CopyColours(const DDPalette* palette, u8 colours[768]) {
    for (int i = 0; i < 256; i++) {
        colours[3 * i] = palette ? palette->entries[i].red : 0;
        colours[3 * i + 1] = palette ? palette->entries[i].green : 0;
        colours[3 * i + 2] = palette ? palette->entries[i].blue : 0;
    }
}

// 1:1 or stretched copy by nearest pixel, optionally skipping the key colour.
void CopyPixels(DDSurface* dst, const DDRect& d, const DDSurface* src, const DDRect& s, bool keyed) {
    const i32 dw = d.right - d.left, dh = d.bottom - d.top;
    const i32 sw = s.right - s.left, sh = s.bottom - s.top;
    // On 8-bit surfaces only the low byte of a key can match a pixel.
    const u8 key = static_cast<u8>(src->src_key & 0xFF);
    for (i32 row = 0; row < dh; row++) {
        // Rounding down keeps the source row inside the rectangle: stretching 2 rows to 4 reads
        // rows 0, 0, 1, 1. The 64-bit product keeps large sizes from overflowing.
        const i32 sy = s.top + static_cast<i32>(static_cast<i64>(row) * sh / dh);
        const u8* from = src->memory + static_cast<std::size_t>(sy) * static_cast<std::size_t>(src->pitch);
        u8* to = dst->memory + static_cast<std::size_t>(d.top + row) * static_cast<std::size_t>(dst->pitch) + d.left;
        // Only the widths matter here, since source rows are picked one at a time; a copy
        // stretched just in height still moves whole rows.
        if (sw == dw && !keyed) {
            std::memcpy(to, from + s.left, static_cast<std::size_t>(dw));
            continue;
        }
        for (i32 col = 0; col < dw; col++) {
            const u8 pixel = from[s.left + static_cast<i32>(static_cast<i64>(col) * sw / dw)];
            if (!keyed || pixel != key) to[col] = pixel;
        }
    }
}

}  // namespace

// Rows are padded to four bytes, so code that assumes pitch == width fails early.
i32 Surface_OffscreenPitch(i32 width) { return (width + 3) & ~3; }

DDResult Surface_CreateOffscreen(i32 width, i32 height, DDSurface** out) {
    return CreateSurface(SurfaceKind::Offscreen8, width, height, out);
}

DDResult Surface_CreateOffscreenOver(i32 width, i32 height, u8* memory, DDSurface** out) {
    // CreateSurface would take null as a request for memory of its own, so it has to be refused
    // here.
    if (!memory) return DDERR_INVALIDPARAMS;
    return CreateSurface(SurfaceKind::Offscreen8, width, height, out, memory);
}

DDResult Surface_CreateDisplay(i32 width, i32 height, DDSurface** out) {
    return CreateSurface(SurfaceKind::Display, width, height, out);
}

DDResult Surface_CreatePrimary(i32 width, i32 height, DDSurface** out) {
    return CreateSurface(SurfaceKind::Primary, width, height, out);
}

void Surface_Release(DDSurface* surface) {
    if (!surface) return;
    Palette_Release(surface->palette);
    std::free(surface->memory);
    delete surface;
}

// Locks do not nest: a second one reports busy until Surface_Unlock. The primary surface gives out
// no pixel pointer.
DDResult Surface_Lock(DDSurface* surface, DDSurfaceDesc* desc) {
    if (!surface || !desc) return DDERR_INVALIDPARAMS;
    if (surface->kind == SurfaceKind::Primary) return DDERR_UNSUPPORTED;
    if (surface->locked) return DDERR_SURFACEBUSY;
    surface->locked = 1;
    *desc = DDSurfaceDesc{surface->width, surface->height, surface->pitch, surface->memory};
    return DD_OK;
}

DDResult Surface_Unlock(DDSurface* surface) {
    if (!surface) return DDERR_INVALIDPARAMS;
    if (!surface->locked) return DDERR_NOTLOCKED;
    surface->locked = 0;
    return DD_OK;
}

// The memory pointer is left null, so a caller that wants the pixels has to go through
// Surface_Lock.
DDResult Surface_GetDesc(const DDSurface* surface, DDSurfaceDesc* desc) {
    if (!surface || !desc) return DDERR_INVALIDPARAMS;
    *desc = DDSurfaceDesc{surface->width, surface->height, surface->pitch, nullptr};
    return DD_OK;
}

DDResult Surface_SetColorKey(DDSurface* surface, u32 which, u32 low, u32 high) {
    // A key is a single colour, not a range, so both ends must be equal.
    if (!surface || low != high) return DDERR_INVALIDPARAMS;
    if (which == DDCKEY_SRCBLT) {
        surface->has_src_key = 1;
        surface->src_key = low;
    } else if (which == DDCKEY_DESTBLT) {
        surface->has_dest_key = 1;
        surface->dest_key = low;
    } else {
        return DDERR_INVALIDPARAMS;
    }
    return DD_OK;
}

DDResult Surface_SetPalette(DDSurface* surface, DDPalette* palette) {
    if (!surface) return DDERR_INVALIDPARAMS;
    if (surface->kind == SurfaceKind::Display) return DDERR_NOTPALETTIZED;
    // Counted before the old one is released, because both may be the same palette: a sole
    // reference goes from 1 to 2 and back to 1, where the other order would delete it.
    if (palette) palette->references++;
    Palette_Release(surface->palette);
    surface->palette = palette;
    return DD_OK;
}

DDResult Surface_IsLost(const DDSurface* surface) { return surface ? DD_OK : DDERR_INVALIDPARAMS; }

DDResult Surface_Restore(DDSurface* surface) { return surface ? DD_OK : DDERR_INVALIDPARAMS; }

DDResult Surface_Blt(DDSurface* dst, const DDRect* dst_rect, DDSurface* src, const DDRect* src_rect,
                     u32 flags, u32 /*fx*/) {
    if (!dst || !src) return DDERR_INVALIDPARAMS;
    if (dst->locked || src->locked) return DDERR_SURFACEBUSY;
    DDRect s;
    if (!ResolveRect(src, src_rect, &s)) return DDERR_INVALIDRECT;

    if (dst->kind == SurfaceKind::Primary) {
        // The window always shows the whole picture scaled to its client
        // area, so only the source rectangle decides what is shown.
        if (dst_rect && (dst_rect->right <= dst_rect->left || dst_rect->bottom <= dst_rect->top))
            return DDERR_INVALIDRECT;
        // No scaling happens on the way to the primary surface: the source rectangle must have
        // exactly its size.
        if (s.right - s.left != dst->width || s.bottom - s.top != dst->height) return DDERR_INVALIDRECT;
        if (src->kind == SurfaceKind::Offscreen8) {
            // Full screen: the palette sits on the primary surface.
            CopyColours(dst->palette ? dst->palette : src->palette, dst->display_colours);
        } else {
            // A source that is not offscreen brings its colours with it, so no palette is
            // consulted.
            std::memcpy(dst->display_colours, src->display_colours, 768);
        }
        CopyPixels(dst, DDRect{0, 0, dst->width, dst->height}, src, s, false);
        // Called last, when pixels and colours both belong to the new picture. Without DDBLT_ASYNC
        // the function is asked to wait.
        if (present_function) present_function(dst, (flags & DDBLT_ASYNC) == 0);
        return DD_OK;
    }

    DDRect d;
    if (!ResolveRect(dst, dst_rect, &d)) return DDERR_INVALIDRECT;
    // An offscreen picture cannot be copied to a display surface here, as its palette would not be
    // turned into display colours; Surface_ConvertToDisplay does that.
    if (dst->kind != src->kind) return DDERR_UNSUPPORTEDFORMAT;
    const bool keyed = (flags & DDBLT_KEYSRC) != 0;
    if (keyed && !src->has_src_key) return DDERR_COLORKEYNOTSET;
    // One set of colours serves the whole surface, so even a copy of a small rectangle replaces
    // the colours of all its pixels.
    if (dst->kind == SurfaceKind::Display) std::memcpy(dst->display_colours, src->display_colours, 768);
    CopyPixels(dst, d, src, s, keyed);
    return DD_OK;
}

// Writes index 0 to every byte, row padding included. It presents nothing by itself.
DDResult Surface_FillBlack(DDSurface* surface) {
    if (!surface) return DDERR_INVALIDPARAMS;
    std::memset(surface->memory, 0, static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->height));
    return DD_OK;
}

DDResult Surface_ConvertToDisplay(DDSurface* dst, DDSurface* src, i32 width, i32 height) {
    if (!dst || !src) return DDERR_INVALIDPARAMS;
    if (dst->kind != SurfaceKind::Display || src->kind != SurfaceKind::Offscreen8) return DDERR_UNSUPPORTEDFORMAT;
    if (width <= 0 || height <= 0 || width > dst->width || width > src->width || height > dst->height ||
        height > src->height)
        return DDERR_INVALIDRECT;
    if (dst->locked || src->locked) return DDERR_SURFACEBUSY;
    CopyColours(src->palette, dst->display_colours);
    // One rectangle serves both sides, so the top left width x height pixels are copied 1:1 and
    // the rest of the destination keeps its indices, now shown in the new colours.
    const DDRect r{0, 0, width, height};
    CopyPixels(dst, r, src, r, false);
    return DD_OK;
}

DDResult Palette_Create(const PaletteEntry entries[256], DDPalette** out) {
    if (!entries || !out) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    auto* palette = new (std::nothrow) DDPalette{};
    if (!palette) return DDERR_OUTOFMEMORY;
    std::memcpy(palette->entries, entries, sizeof palette->entries);
    // This first reference belongs to the caller, who gives it up with Palette_Release; surfaces
    // using the palette hold their own, so either may let go first.
    palette->references = 1;
    *out = palette;
    return DD_OK;
}

void Palette_Release(DDPalette* palette) {
    if (palette && --palette->references == 0) delete palette;
}

void SetPresentFunction(PresentFunction present) { present_function = present; }
