// The title screen over a small test level, checked from its screenshots.
//
//   title_backdrop write <data folder>
//     writes the test level's backdrop and collision pictures under the
//     names of all three levels (the title screen picks one at random).
//   title_backdrop check <frame>:<shot> ...
//     checks, for shots of a headless run at 20 ms a frame, that every shot
//     is a play-area window of the backdrop, that the view glides sideways
//     and wanders up and down at the drift's speeds, and that the colours
//     fade in from black to the dimmed palette: 200 steps of truncated 8.8
//     fixed point, then one frame with the exact colours.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/iff_write.h"
#include "platform/number_text.h"
#include "platform/png_file.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 420;
constexpr int kPlayWidth = 320;
constexpr int kPlayHeight = 200;
constexpr int kMaxX = kWidth - kPlayWidth;
constexpr int kMaxY = kHeight - kPlayHeight;

constexpr int FADE_STEPS = 200;
// From this frame on the measured frame time stands: every 20 ms frame is
// two 10 ms ticks, so the view glides 0.8 pixels a frame sideways and at
// most that far up or down. Before it the step is still being measured.
constexpr int kSteadyFrame = 64;
constexpr double kSteadyGlide = 0.8;
constexpr double kGlideAtLeast = 0.4;  // a frame is never less than one tick

// Every pixel tells where it is: the colours 1 to 34 are scattered by a
// hash, so a window of the backdrop matches nowhere but at its own place.
u8 Backdrop(int x, int y) {
    u32 h = static_cast<u32>(x) * 0x9E3779B1u ^ static_cast<u32>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 13;
    return static_cast<u8>(1 + h % 34);
}

// All 256 colours differ, so the checks see every colour the fade and the
// dimming handle, the ones kept bright included. Colour 0 stays black.
void TestPalette(u8 palette[768]) {
    for (int i = 0; i < 768; i++) palette[i] = static_cast<u8>((i * 97 + 41) % 251 + 4);
    palette[0] = palette[1] = palette[2] = 0;
}

bool KeptBright(int colour) {
    return colour == 35 || (colour >= 64 && colour <= 79) || colour == 101 || colour == 103 || colour == 105 ||
           (colour >= 120 && colour <= 173) || (colour >= 224 && colour <= 229);
}

// The colour component the title screen shows at a frame: it fades from
// black to the dimmed palette (a third, but for the colours kept bright).
int ExpectedComponent(const u8 palette[768], int component, int frame) {
    const int full = palette[component];
    const int target = KeptBright(component / 3) ? full : full / 3;
    if (frame > FADE_STEPS) return target;
    const int step = target * 256 / FADE_STEPS;  // truncated
    return (frame * step) >> 8;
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
// may cover parts of the play area, so the window where most of a grid of
// sample points agree wins, if at least half of them do. By chance only one
// point in 34 agrees.
bool FindView(const Png8& shot, int* view_x, int* view_y) {
    static std::vector<u8> backdrop;
    if (backdrop.empty()) {
        backdrop.resize(static_cast<std::size_t>(kWidth * kHeight));
        for (int y = 0; y < kHeight; y++)
            for (int x = 0; x < kWidth; x++) backdrop[static_cast<std::size_t>(y * kWidth + x)] = Backdrop(x, y);
    }
    int best = 0, total = 0;
    for (int y = 0; y <= kMaxY; y++) {
        for (int x = 0; x <= kMaxX; x++) {
            int agree = 0;
            total = 0;
            for (int sy = 3; sy < kPlayHeight; sy += 17) {
                for (int sx = 5; sx < kPlayWidth; sx += 19) {
                    total++;
                    if (shot.pixels[static_cast<std::size_t>(sy * shot.width + sx)] ==
                        backdrop[static_cast<std::size_t>((y + sy) * kWidth + x + sx)])
                        agree++;
                }
            }
            if (agree > best) {
                best = agree;
                *view_x = x;
                *view_y = y;
            }
        }
    }
    return best * 2 >= total;
}

int failures = 0;
void Expect(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
        failures++;
    }
}

struct Shot {
    int frame = 0;
    std::string path;
    Png8 picture;
    int x = -1;
    int y = -1;
};

bool Within(double value, double low, double high) { return value >= low && value <= high; }

// The view moves sideways all the time and turns only at the left and right
// edges; 80 pixels between shots leave room for one turn at most. Tracks
// which ways the view may be heading (bit 0: right, bit 1: left) and finds
// a path of the expected length from each shot to the next.
void CheckSidewaysGlide(const std::vector<Shot>& shots) {
    int heading = 3;
    for (std::size_t i = 1; i < shots.size(); i++) {
        const Shot& a = shots[i - 1];
        const Shot& b = shots[i];
        const int frames = b.frame - a.frame;
        // Positions are whole pixels of a view that moves by fractions, and
        // a turn at an edge loses the rest of that frame's step.
        double low = kGlideAtLeast * frames - 2, high = 1e9;
        if (a.frame >= kSteadyFrame) {
            low = kSteadyGlide * frames - 2;
            high = kSteadyGlide * frames + 2;
        }
        int next = 0;
        if ((heading & 1) && Within(b.x - a.x, low, high)) next |= 1;
        if ((heading & 2) && Within(a.x - b.x, low, high)) next |= 2;
        if ((heading & 1) && Within((kMaxX - a.x) + (kMaxX - b.x), low, high)) next |= 2;  // turned at the right
        if ((heading & 2) && Within(a.x + b.x, low, high)) next |= 1;                       // turned at the left
        Expect(next != 0, b.path + ": the view glided sideways from x " + std::to_string(a.x) + " to " +
                              std::to_string(b.x) + " in " + std::to_string(frames) + " frames");
        heading = next ? next : 3;
        if (a.frame >= kSteadyFrame)
            Expect(std::abs(b.y - a.y) <= kSteadyGlide * frames + 1,
                   b.path + ": the view wandered up or down no faster than the drift allows");
    }
}

bool Check(const std::vector<std::string>& args) {
    u8 palette[768];
    TestPalette(palette);
    std::vector<Shot> shots;
    for (const std::string& arg : args) {
        Shot shot;
        const std::size_t colon = arg.find(':');
        shot.frame = colon == std::string::npos ? 0 : LeadingInt(arg.substr(0, colon).c_str());
        if (shot.frame < 1 || (!shots.empty() && shot.frame <= shots.back().frame)) {
            std::fprintf(stderr, "%s: wanted <frame>:<shot>, frames rising from 1\n", arg.c_str());
            return false;
        }
        shot.path = arg.substr(colon + 1);
        std::string error;
        if (!ReadPng8(shot.path.c_str(), &shot.picture, &error)) {
            std::fprintf(stderr, "%s: %s\n", shot.path.c_str(), error.c_str());
            return false;
        }
        shots.push_back(std::move(shot));
    }

    for (Shot& shot : shots) {
        const Png8& picture = shot.picture;
        if (picture.width != kPlayWidth || picture.height != kPlayHeight) {
            Expect(false, shot.path + ": the play area's size");
            continue;
        }
        Expect(FindView(picture, &shot.x, &shot.y), shot.path + ": shows a window of the backdrop");
        int wrong = 0, first_wrong = -1;
        for (int c = 0; c < 768; c++) {
            if (picture.palette[c] != ExpectedComponent(palette, c, shot.frame)) {
                if (first_wrong < 0) first_wrong = c;
                wrong++;
            }
        }
        if (wrong)
            Expect(false, shot.path + ": " + std::to_string(wrong) + " colour components are not those of fade step " +
                              std::to_string(shot.frame) + "; the first, colour " + std::to_string(first_wrong / 3) +
                              " component " + std::to_string(first_wrong % 3) + ", is " +
                              std::to_string(picture.palette[first_wrong]) + " instead of " +
                              std::to_string(ExpectedComponent(palette, first_wrong, shot.frame)));
        std::printf("frame %d: view at (%d, %d), colour 34 (%d, %d, %d)\n", shot.frame, shot.x, shot.y,
                    picture.palette[102], picture.palette[103], picture.palette[104]);
    }
    if (failures) return false;
    CheckSidewaysGlide(shots);
    return failures == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) return Write(argv[2]) ? 0 : 1;
    if (argc >= 4 && std::strcmp(argv[1], "check") == 0) return Check({argv + 2, argv + argc}) ? 0 : 1;
    std::fprintf(stderr, "usage: title_backdrop write <folder> | check <frame>:<shot> <frame>:<shot> ...\n");
    return 2;
}
