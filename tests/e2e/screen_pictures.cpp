// Checks that a screenshot shows sprite frames where the screens put them.
//
//   screen_pictures <data folder> <shot.png> <frame>:<x>:<y> ...
//
// Draws each listed frame of the game's sprite sheet, in the order given,
// with its anchor at (x, y) of the play screen, as the game draws its
// screen pictures (the nearest plane, later slots over earlier ones), and
// checks that every pixel those drawings cover is the same in the shot.
// Prints the counts; the exit code is 0 when all match, 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/sprite_bank.h"
#include "platform/paths.h"
#include "platform/png_file.h"

namespace {

constexpr u8 kNothing = 0;  // the blitter never writes colour 0

struct Placed {
    int frame;
    int x;
    int y;
};

bool ParsePlaced(const char* arg, Placed* out) {
    return std::sscanf(arg, "%d:%d:%d", &out->frame, &out->x, &out->y) == 3;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: screen_pictures DATA SHOT.png FRAME:X:Y ...\n");
        return 2;
    }
    SetDataDir(argv[1]);
    if (LoadSpriteBank("zelbo01m", 15) <= 0) {
        std::fprintf(stderr, "%s: the sprite sheet cannot be loaded\n", argv[1]);
        return 1;
    }
    Png8 shot;
    std::string error;
    if (!ReadPng8(argv[2], &shot, &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
        return 1;
    }

    // A back buffer of the game's shape for the blitter.
    screen_width = shot.width;
    screen_height = shot.height;
    back_pitch = shot.width + kBackBufferMargin;
    std::vector<u8> drawn(static_cast<std::size_t>(back_pitch * (shot.height + kBackBufferMargin)), kNothing);
    back_pixels = drawn.data();
    SetClipToPlayArea();
    for (int i = 3; i < argc; i++) {
        Placed placed{};
        if (!ParsePlaced(argv[i], &placed)) {
            std::fprintf(stderr, "%s: wanted FRAME:X:Y\n", argv[i]);
            return 2;
        }
        if (DrawSprite(static_cast<u32>(placed.frame), placed.x, placed.y, nullptr) < 0) {
            std::fprintf(stderr, "frame %d at (%d, %d) draws nothing\n", placed.frame, placed.x, placed.y);
            return 1;
        }
    }

    int covered = 0, same = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < shot.height; y++)
        for (int x = 0; x < shot.width; x++) {
            const u8 want = drawn[static_cast<std::size_t>(y * back_pitch + x)];
            if (want == kNothing) continue;
            covered++;
            if (shot.pixels[static_cast<std::size_t>(y * shot.width + x)] == want) {
                same++;
            } else if (first_x < 0) {
                first_x = x;
                first_y = y;
            }
        }
    back_pixels = nullptr;
    std::printf("%s: %d of %d picture pixels as drawn\n", argv[2], same, covered);
    if (covered == 0 || same != covered) {
        std::fprintf(stderr, "%s does not show the pictures: the first wrong pixel is at (%d, %d)\n", argv[2], first_x,
                     first_y);
        return 1;
    }
    return 0;
}
