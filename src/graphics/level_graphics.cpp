#include "graphics/level_graphics.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/level_count.h"
#include "core/messages.h"
#include "core/play_state.h"
#include "core/play_area.h"
#include "graphics/backdrop.h"
#include "graphics/collision_map.h"
#include "graphics/display.h"
#include "graphics/palette.h"

IffImage level_image;

namespace {

char last_error[512];

void Fail(const char* format, ...) ZELBO_PRINTF(1, 2);
void Fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(last_error, sizeof last_error, format, args);
    va_end(args);
}

}  // namespace

const char* LevelGraphicsError() { return last_error; }

namespace {

void CopyIntoBackdrop(const IffImage& image) {
    DDSurfaceDesc desc{};
    Surface_GetDesc(lpDDBackdrop, &desc);
    LockBackdropBuffer();
    if (backdrop_pixels) {
        for (i32 y = 0; y < image.height; y++)
            std::memcpy(backdrop_pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(desc.pitch),
                        image.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.stride),
                        static_cast<std::size_t>(image.width));
    }
    UnlockBackdropBuffer();
}

}  // namespace

i32 CreateBackdropSurface(IffImage& image) {
    Surface_Release(lpDDBackdrop);
    lpDDBackdrop = nullptr;
    // Rows laid out as the surface lays out its own: the surface takes the
    // picture's pixels over. A level picture is up to a megabyte, and each
    // fresh page of a copy would cost a page fault at start-up.
    if (image.stride == Surface_OffscreenPitch(image.width)) {
        lpDDBackdrop = CreateOffscreenSurfaceOver(image.width, image.height, image.pixels);
        if (lpDDBackdrop) image.pixels = nullptr;
    } else {
        lpDDBackdrop = CreateOffscreenSurface(image.width, image.height, 0);
        if (lpDDBackdrop) CopyIntoBackdrop(image);
    }
    if (!lpDDBackdrop) {
        Fail("Cannot make a backdrop of %d x %d pixels", image.width, image.height);
        return 0;
    }
    SetBackBufferPalette(image.palette);
    return 1;
}

namespace {

void TakeRow(void* context, i32 y, const u8* row) { TakeCollisionRow(y, row, static_cast<const IffImage*>(context)->width); }

}  // namespace

i32 LoadCollisionMap(const char* file_name) {
    FreeCollisionTables();
    // Read row by row: only the pixels of the reserved colours are kept,
    // not a picture as large as the level.
    IffImage picture{};
    StartCollisionRows();
    const int code = ReadIffRows(&picture, file_name, TakeRow, &picture);
    FreeIffImage(&picture);
    if (code != IFF_OK) {
        Fail("Cannot read collision file %s\nerror = %s", file_name, IffErrorText(code));
        StartCollisionRows();
        return 0;
    }
    // Lists cover the whole level even where the collision picture is smaller.
    return BuildCollisionTablesFromRows(level_image.width, level_image.height);
}

i32 LoadLevelGraphics(i32 level) {
    last_error[0] = 0;
    FreeIffImage(&level_image);
    const LevelGraphics& row = level_graphics[static_cast<u32>(level) >= NUM_LEVEL_SETUPS ? 0 : level];
    const int code = LoadIffImage(&level_image, row.backdrop);
    if (code != IFF_OK) {
        Fail("Cannot load %s\nerror = %s", row.backdrop, IffErrorText(code));
        FreeIffImage(&level_image);
        return 0;
    }
    // The camera shows at least the standard play area of the backdrop,
    // and world positions are 16-bit.
    if (level_image.width < GWIDTH || level_image.height < GHEIGHT ||
        level_image.width > INT16_MAX || level_image.height > INT16_MAX) {
        Fail("%s is %d x %d pixels; a level picture is at least %d x %d", row.backdrop, level_image.width,
             level_image.height, GWIDTH, GHEIGHT);
        FreeIffImage(&level_image);
        return 0;
    }
    if (!CreateBackdropSurface(level_image)) {
        FreeIffImage(&level_image);
        return 0;
    }
    std::memcpy(game_palette, level_image.palette, kPaletteBytes);
    if (!LoadCollisionMap(row.collision)) {
        FreeIffImage(&level_image);
        return 0;
    }
    world_width = static_cast<i16>(level_image.width);
    world_height = static_cast<i16>(level_image.height);
    BuildDimmedPalette();
    return 1;
}
