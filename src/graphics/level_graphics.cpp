#include "graphics/level_graphics.h"

#include <cstring>

#include "core/messages.h"
#include "graphics/backdrop.h"
#include "graphics/collision_map.h"
#include "graphics/display.h"
#include "graphics/palette.h"

const LevelGraphics level_graphics[4] = {
    {"zel01d.lbm", "col01c.lbm"},
    {"zel02c.lbm", "coll02.lbm"},
    {"zel03d.lbm", "coll03d.lbm"},
    {"zel04b.lbm", "zel04b.lbm"},  // the backdrop draws its own lines
};

IffImage level_image;

i32 CreateBackdropSurface(const IffImage& image) {
    Surface_Release(lpDDBackdrop);
    lpDDBackdrop = CreateOffscreenSurface(image.width, image.height, 0);
    if (!lpDDBackdrop) return 0;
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
    SetBackBufferPalette(image.palette);
    return 1;
}

i32 LoadCollisionMap(const char* file_name) {
    FreeCollisionTables();
    IffImage picture{};  // lives only during the load
    const int code = LoadIffImage(&picture, file_name);
    if (code != IFF_OK) {
        ErrorBox("Cannot read collision file %s", file_name);
        FreeIffImage(&picture);
        return 0;
    }
    // Lists cover the whole level even where the collision picture is smaller.
    const i32 result = BuildCollisionTables(CollisionPicture{picture.pixels, picture.width, picture.height, picture.stride},
                                            level_image.width, level_image.height);
    FreeIffImage(&picture);
    return result;
}

i32 LoadLevelGraphics(i32 level) {
    FreeIffImage(&level_image);
    const LevelGraphics& row = level_graphics[static_cast<u32>(level) >= 4 ? 0 : level];
    const int code = LoadIffImage(&level_image, row.backdrop);
    if (code != IFF_OK) {
        ErrorBox("Cannot load %s\nerror = %s", row.backdrop, IffErrorText(code));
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
