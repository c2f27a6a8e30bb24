// Checks that a screenshot of a level run shows that level where the camera
// stood, with things drawn over it.
//
//   level_shot <backdrop.png> <shot.png> <camera x> <camera y>
//
// Most of the shot must be the backdrop's own pixels at the camera (the
// play area shows the level), and a fair number must differ from it (the
// hero, the enemies, coins and pickups, the counter and the inventory row).
// Prints the counts; the exit code is 0 when both hold, 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/number_text.h"
#include "platform/png_file.h"

namespace {

constexpr double kLeastBackdropShare = 0.85;  // two pixels off the camera give 0.7
constexpr int kLeastDrawnOver = 300;  // pixels: a hero alone covers more

bool Read(const char* path, Png8* png) {
    std::string error;
    if (ReadPng8(path, png, &error)) return true;
    std::fprintf(stderr, "%s: %s\n", path, error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: level_shot BACKDROP.png SHOT.png CAMERA_X CAMERA_Y\n");
        return 2;
    }
    Png8 backdrop;
    Png8 shot;
    if (!Read(argv[1], &backdrop) || !Read(argv[2], &shot)) return 1;
    const int camera_x = LeadingInt(argv[3]);
    const int camera_y = LeadingInt(argv[4]);
    if (camera_x < 0 || camera_y < 0 || camera_x + shot.width > backdrop.width ||
        camera_y + shot.height > backdrop.height) {
        std::fprintf(stderr, "%s: the camera (%d, %d) puts the %d x %d shot outside the %d x %d level\n", argv[2],
                     camera_x, camera_y, shot.width, shot.height, backdrop.width, backdrop.height);
        return 1;
    }

    int same = 0;
    for (int y = 0; y < shot.height; y++)
        for (int x = 0; x < shot.width; x++) {
            const std::size_t at = static_cast<std::size_t>(y * shot.width + x);
            const std::size_t level_at = static_cast<std::size_t>((camera_y + y) * backdrop.width + camera_x + x);
            same += shot.pixels[at] == backdrop.pixels[level_at];
        }
    const int all = shot.width * shot.height;
    std::printf("%s: %d of %d pixels are the level's own, %d drawn over\n", argv[2], same, all, all - same);
    if (same < kLeastBackdropShare * all) {
        std::fprintf(stderr, "%s does not show the level at (%d, %d)\n", argv[2], camera_x, camera_y);
        return 1;
    }
    if (all - same < kLeastDrawnOver) {
        std::fprintf(stderr, "%s shows the bare level, nothing drawn over it\n", argv[2]);
        return 1;
    }
    return 0;
}
