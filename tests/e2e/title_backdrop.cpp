// The title screen over a small test level, checked from its screenshots.
//
//   title_backdrop write <data folder>
//     writes the test level's backdrop and collision pictures under the
//     names of all three levels (the title screen picks one at random).
//   title_backdrop check <shot of frame 1> <frame 100> <frame 200> <frame 201> <frame 300>
//     checks that every shot is a play-area window of the backdrop, that the
//     view drifts, and that the colours fade in from black to the dimmed
//     palette in 200 steps and one exact frame.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/iff_write.h"
#include "platform/png_file.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 420;
constexpr int kPlayWidth = 320;
constexpr int kPlayHeight = 200;

// Every pixel tells where it is: no two 8 x 8 blocks of the backdrop are alike.
u8 Backdrop(int x, int y) { return static_cast<u8>(1 + (x * 7 + y * 13 + (x / 16) * (y / 16)) % 34); }

// Colours 1 to 34 are a ramp of bright greys (dimmed to a third); 35, one
// of the colours kept bright, is never used by the backdrop.
void TestPalette(u8 palette[768]) {
    std::memset(palette, 0, 768);
    for (int i = 1; i <= 34; i++) {
        palette[3 * i] = static_cast<u8>(90 + 4 * i);
        palette[3 * i + 1] = static_cast<u8>(60 + 5 * i);
        palette[3 * i + 2] = static_cast<u8>(255 - 3 * i);
    }
    palette[3 * 35] = 255;
}

bool Write(const std::string& folder) {
    u8 palette[768];
    TestPalette(palette);
    std::vector<u8> backdrop(static_cast<std::size_t>(kWidth * kHeight));
    std::vector<u8> collision(backdrop.size(), 0);
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++) backdrop[static_cast<std::size_t>(y * kWidth + x)] = Backdrop(x, y);
    for (int x = 0; x < kWidth; x++) collision[static_cast<std::size_t>(380 * kWidth + x)] = 255;  // one floor

    const char* names[][2] = {{"zel01d.lbm", "col01c.lbm"}, {"zel02c.lbm", "coll02.lbm"}, {"zel03d.lbm", "coll03d.lbm"}};
    for (const auto& pair : names) {
        for (int i = 0; i < 2; i++) {
            IffPicture picture;
            picture.width = kWidth;
            picture.height = kHeight;
            picture.pixels = (i == 0 ? backdrop : collision).data();
            picture.pitch = kWidth;
            picture.palette = palette;
            std::string error;
            const std::string path = folder + "/" + pair[i];
            if (!WriteIffFile(path.c_str(), picture, IffForm::Pbm, IffPacking::ByteRun1, &error)) {
                std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
                return false;
            }
        }
    }
    return true;
}

// Where in the backdrop the shot's picture lies, or false. Sprites and text
// may cover parts of the play area, so a window matches when half of a grid
// of sample points agree.
bool FindView(const Png8& shot, int* view_x, int* view_y) {
    for (int y = 0; y + kPlayHeight <= kHeight; y++) {
        for (int x = 0; x + kPlayWidth <= kWidth; x++) {
            int agree = 0, total = 0;
            for (int sy = 3; sy < kPlayHeight; sy += 17) {
                for (int sx = 5; sx < kPlayWidth; sx += 19) {
                    total++;
                    if (shot.pixels[static_cast<std::size_t>(sy * shot.width + sx)] == Backdrop(x + sx, y + sy)) agree++;
                }
            }
            if (agree * 2 >= total) {
                *view_x = x;
                *view_y = y;
                return true;
            }
        }
    }
    return false;
}

int failures = 0;
void Expect(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
        failures++;
    }
}

int Red(const Png8& shot, int colour) { return shot.palette[3 * colour]; }

bool Check(const std::vector<std::string>& paths) {
    u8 palette[768];
    TestPalette(palette);
    std::vector<Png8> shots(paths.size());
    std::vector<int> xs, ys;
    for (std::size_t i = 0; i < paths.size(); i++) {
        std::string error;
        if (!ReadPng8(paths[i].c_str(), &shots[i], &error)) {
            std::fprintf(stderr, "%s: %s\n", paths[i].c_str(), error.c_str());
            return false;
        }
        Expect(shots[i].width == kPlayWidth && shots[i].height == kPlayHeight, paths[i] + ": play-area size");
        int x = -1, y = -1;
        Expect(FindView(shots[i], &x, &y), paths[i] + ": shows a window of the backdrop");
        xs.push_back(x);
        ys.push_back(y);
        std::printf("%s: view at (%d, %d), colour 34 red %d\n", paths[i].c_str(), x, y, Red(shots[i], 34));
    }
    if (failures) return false;

    // Frame 1, 100, 200, 201, 300: the fade of 200 steps from black.
    const int full = palette[3 * 34];
    Expect(Red(shots[0], 34) <= full / 3 / 100 + 1, "frame 1 is almost black");
    Expect(Red(shots[1], 34) > 0 && Red(shots[1], 34) < full / 3, "frame 100 is half way");
    Expect(Red(shots[2], 34) >= full / 3 - 1 && Red(shots[2], 34) <= full / 3, "frame 200 is at most one short");
    for (std::size_t i = 3; i < shots.size(); i++) {
        for (int colour = 1; colour <= 35; colour++) {
            for (int c = 0; c < 3; c++) {
                const int expected = colour == 35 ? palette[3 * colour + c] : palette[3 * colour + c] / 3;
                Expect(shots[i].palette[3 * colour + c] == expected,
                       paths[i] + ": colour " + std::to_string(colour) + " is the dimmed colour");
            }
        }
    }
    // The view glides sideways 0.4 pixels a tick: it moves between shots.
    for (std::size_t i = 1; i < shots.size(); i++)
        Expect(xs[i] != xs[i - 1] || ys[i] != ys[i - 1], paths[i] + ": the view has moved since the previous shot");
    return failures == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) return Write(argv[2]) ? 0 : 1;
    if (argc == 7 && std::strcmp(argv[1], "check") == 0) return Check({argv + 2, argv + 7}) ? 0 : 1;
    std::fprintf(stderr, "usage: title_backdrop write <folder> | check <five shots>\n");
    return 2;
}
