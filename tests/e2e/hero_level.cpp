// The hero on a small test level, checked from a headless run's state dumps
// and screenshots.
//
//   hero_level write <data folder>
//     writes the test level over the first level's backdrop and collision
//     pictures: a brick wall, the ground along the bottom and one platform.
//   hero_level check <scratch folder>
//     reads the dumps and shots the run left there (start, walk, air,
//     landed, stand, throw, flight) and checks that the hero walked right,
//     jumped onto the platform, stood there and threw a stone that flies,
//     and that each shot shows him, and the stone, where the dumps say.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/iff_write.h"
#include "common/palette.h"
#include "platform/png_file.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 420;
constexpr int kGroundY = 380;
constexpr int kPlatformY = 330;
constexpr int kPlatformX1 = 280;
constexpr int kPlatformX2 = 400;
constexpr int kPlatformThickness = 8;
constexpr int kPlayWidth = 320;
constexpr int kPlayHeight = 200;

// --- Writing the level ----------------------------------------------------

struct Picture {
    std::vector<u8> pixels = std::vector<u8>(static_cast<std::size_t>(kWidth * kHeight), 0);
    u8& at(int x, int y) { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
    void Fill(int x1, int y1, int x2, int y2, u8 colour) {
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) at(x, y) = colour;
    }
};

// Bricks of 32 x 16 in shifted rows, a shade each, with dark mortar.
u8 Brick(int x, int y) {
    const int row = y / 16;
    const int bx = x + (row % 2) * 16;
    if (y % 16 == 0 || bx % 32 == 0) return pal::kBrick.Darkest();
    return pal::kBrick.At(2 + (bx / 32 * 3 + row * 5) % 5);
}

// A plank: light top edge, dark bottom edge.
void Plank(Picture& p, int x1, int y1, int x2, int y2) {
    p.Fill(x1, y1, x2, y2, pal::kWood.At(5));
    p.Fill(x1, y1, x2, y1, pal::kWood.Lightest());
    p.Fill(x1, y2, x2, y2, pal::kWood.Darkest());
}

bool WritePicture(const std::string& path, const Picture& picture) {
    const IffPicture iff{kWidth, kHeight, picture.pixels.data(), kWidth, pal::GamePalette().data()};
    std::string error;
    if (WriteIffFile(path.c_str(), iff, IffForm::Pbm, IffPacking::ByteRun1, &error)) return true;
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return false;
}

bool Write(const std::string& folder) {
    Picture backdrop;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++) backdrop.at(x, y) = Brick(x, y);
    Plank(backdrop, 0, kGroundY, kWidth - 1, kHeight - 1);
    Plank(backdrop, kPlatformX1, kPlatformY, kPlatformX2, kPlatformY + kPlatformThickness);

    Picture collision;
    collision.Fill(0, kGroundY, kWidth - 1, kGroundY, pal::kCollisionFloor);
    collision.Fill(kPlatformX1, kPlatformY, kPlatformX2, kPlatformY, pal::kCollisionFloor);

    return WritePicture(folder + "/zel01d.lbm", backdrop) && WritePicture(folder + "/col01c.lbm", collision);
}

// --- Checking the run -------------------------------------------------------

int failures = 0;
void Expect(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    failures++;
}

struct Stone {
    int slot = -1;
    float x = 0, y = 0, xvel = 0;
};

struct Dump {
    std::string name;
    bool read = false;
    std::string state;  // standing, walking, jumping ...
    float x = 0, y = 0, xvel = 0, yvel = 0;
    int frame = -1;
    int state_flag = -1;
    int camera_x = 0, camera_y = 0;
    std::vector<Stone> stones;
};

Dump ReadDump(const std::string& folder, const char* name) {
    Dump d;
    d.name = name;
    std::ifstream in(folder + "/" + name + ".txt");
    std::string line;
    while (std::getline(in, line)) {
        char state[32] = {};
        Stone s;
        int target = 0;
        if (std::sscanf(line.c_str(), "hero %31s x %f y %f xvel %f yvel %f frame %d", state, &d.x, &d.y, &d.xvel,
                        &d.yvel, &d.frame) == 6) {
            d.state = state;
            d.read = true;
        } else if (std::sscanf(line.c_str(), "hero_state_flag %d", &d.state_flag) == 1) {
        } else if (std::sscanf(line.c_str(), "camera x %d y %d", &d.camera_x, &d.camera_y) == 2) {
        } else if (std::sscanf(line.c_str(), "stone %d x %f y %f xvel %f target %d", &s.slot, &s.x, &s.y, &s.xvel,
                               &target) == 5) {
            d.stones.push_back(s);
        }
    }
    Expect(d.read, d.name + ": the dump lists the hero");
    std::printf("%-7s hero %-8s x %7.2f y %7.2f state_flag %2d frame %3d, %zu stone(s) in flight\n", name,
                d.state.c_str(), static_cast<double>(d.x), static_cast<double>(d.y), d.state_flag, d.frame,
                d.stones.size());
    return d;
}

bool OnThePlatform(const Dump& d) {
    return d.y == static_cast<float>(kPlatformY) && d.x >= kPlatformX1 && d.x <= kPlatformX2 &&
           d.state == "standing" && d.state_flag == 64;
}

bool ReadShot(const std::string& folder, const char* name, Png8* shot) {
    const std::string path = folder + "/" + name + ".png";
    std::string error;
    if (!ReadPng8(path.c_str(), shot, &error)) {
        Expect(false, path + ": " + error);
        return false;
    }
    Expect(shot->width == kPlayWidth && shot->height == kPlayHeight, path + ": play-area size");
    return shot->width == kPlayWidth && shot->height == kPlayHeight;
}

// Pixels in sprite colours (which no backdrop uses) inside a box of the
// shot given in world coordinates, seen through the dump's camera.
int SpritePixels(const Png8& shot, const Dump& d, float x1, float y1, float x2, float y2) {
    int n = 0;
    for (int y = static_cast<int>(y1) - d.camera_y; y <= static_cast<int>(y2) - d.camera_y; y++) {
        for (int x = static_cast<int>(x1) - d.camera_x; x <= static_cast<int>(x2) - d.camera_x; x++) {
            if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
            const u8 c = shot.pixels[static_cast<std::size_t>(y * shot.width + x)];
            n += c >= pal::kInk.first && c <= pal::kPurple.Lightest();
        }
    }
    return n;
}

// A shot is drawn before the frame moves the sprites, so what it shows
// lags the dump by up to one frame's step: the boxes allow for that.
bool ShowsHero(const Png8& shot, const Dump& d) {
    return SpritePixels(shot, d, d.x - 14, d.y - 34, d.x + 14, d.y + 2) >= 40;
}

// A box around where a stone was drawn: one 8 px step behind its dump
// position, clear of the hero.
struct Box {
    float x1, y1, x2, y2;
};
Box StoneBox(const Stone& s) { return {s.x - 14, s.y - 8, s.x + 6, s.y + 8}; }

void CheckShot(const Png8& shot, const Dump& d) {
    Expect(ShowsHero(shot, d), d.name + ".png shows the hero where the dump has him");
}

void CheckRun(const std::string& folder) {
    const Dump start = ReadDump(folder, "start");
    const Dump walk = ReadDump(folder, "walk");
    const Dump air = ReadDump(folder, "air");
    const Dump landed = ReadDump(folder, "landed");
    const Dump stand = ReadDump(folder, "stand");
    const Dump thrown = ReadDump(folder, "throw");
    const Dump flight = ReadDump(folder, "flight");
    if (failures) return;

    Expect(start.state == "standing" && start.y == static_cast<float>(kGroundY) && start.x < kPlatformX1,
           "start: the hero stands on the ground left of the platform");
    Expect(start.stones.empty(), "start: no stone in flight");

    Expect(walk.state == "walking" && walk.xvel > 0, "walk: the hero walks right");
    Expect(walk.x > start.x + 10, "walk: the hero has come a good way to the right");
    Expect(walk.y == static_cast<float>(kGroundY), "walk: on the ground");
    Expect(walk.frame == 25 || walk.frame == 27, "walk: a walking picture");

    Expect(air.state == "jumping" && air.state_flag == 2, "air: the hero is airborne");
    Expect(air.y < static_cast<float>(kPlatformY) - 10, "air: high above the platform");
    Expect(air.x > walk.x, "air: still heading right");

    Expect(OnThePlatform(landed), "landed: the hero stands on the platform");
    Expect(OnThePlatform(stand) && stand.x == landed.x, "stand: still standing where he landed");

    Expect(thrown.stones.size() == 1, "throw: one stone in flight");
    Expect(flight.stones.size() == 1, "flight: the stone still flies");
    if (thrown.stones.size() != 1 || flight.stones.size() != 1) return;
    const Stone& a = thrown.stones[0];
    const Stone& b = flight.stones[0];
    Expect(a.x > thrown.x && a.xvel > 0, "throw: the stone leaves the hero to the right");
    Expect(a.y < thrown.y && a.y > thrown.y - 28, "throw: from the hero's hand");
    Expect(b.slot == a.slot && b.x > a.x + 10, "flight: the same stone has flown on to the right");
    Expect(OnThePlatform(thrown), "throw: the hero throws standing on the platform");

    Png8 shots[6];
    const Dump* dumps[6] = {&start, &walk, &air, &landed, &thrown, &flight};
    for (int i = 0; i < 6; i++)
        if (!ReadShot(folder, dumps[i]->name.c_str(), &shots[i])) return;
    for (int i = 0; i < 6; i++) CheckShot(shots[i], *dumps[i]);
    // The stone shows where it flies, and was not there before the throw.
    const Png8& before = shots[3];
    for (const auto& [shot, dump, stone] : {std::tuple{&shots[4], &thrown, a}, std::tuple{&shots[5], &flight, b}}) {
        const Box box = StoneBox(stone);
        Expect(SpritePixels(*shot, *dump, box.x1, box.y1, box.x2, box.y2) >= 12,
               dump->name + ".png shows the stone where the dump has it");
        Expect(SpritePixels(before, landed, box.x1, box.y1, box.x2, box.y2) == 0,
               "landed.png shows nothing yet where the stone flies in " + dump->name + ".png");
    }
}

bool Check(const std::string& folder) {
    CheckRun(folder);
    return failures == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) return Write(argv[2]) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "check") == 0) return Check(argv[2]) ? 0 : 1;
    std::fprintf(stderr, "usage: hero_level write <data folder> | check <scratch folder>\n");
    return 2;
}
