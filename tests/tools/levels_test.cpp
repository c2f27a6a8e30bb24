// The level generator: description parsing, collision pictures, the line and
// reach checks, and the pictures the build writes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backdrop.h"
#include "collision_lines.h"
#include "common/iff_write.h"
#include "common/palette.h"
#include "graphics/iff.h"
#include "level_build.h"
#include "level_desc.h"
#include "platform/png_file.h"
#include "reach.h"

namespace {

const std::string kLevelsDir = std::string(ZELBO_TEST_SOURCE_DIR) + "/data/levels/";
const std::string kDataDir = ZELBO_TEST_DATA_DIR;

// A small room: ground, a shelf 70 px up, a wall with a door, a lift.
const char* const kRoom = R"(
level 0
theme warehouse
size 400 240
backdrop test.lbm
collision testc.lbm
start 60 220
floor G 0 399 220 ground
floor S 100 160 150
)";

LevelDesc Parse(const std::string& text) {
    LevelDesc desc;
    std::string error;
    EXPECT_TRUE(ParseLevelDesc(text, "room.lvl", &desc, &error)) << error;
    return desc;
}

std::vector<std::string> Problems(const LevelDesc& desc) {
    LevelPictures pictures;
    std::string error;
    EXPECT_TRUE(DrawLevelPictures(desc, &pictures, &error)) << error;
    std::vector<std::string> problems;
    CheckLevel(desc, pictures, &problems);
    return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST(LevelDesc, ReadsGeometryObjectsAndDecorations) {
    LevelDesc desc = Parse(std::string(kRoom) +
                           "floor L 200 260 180 low stack\n"
                           "door D 300 190 219 # the door\n"
                           "lift L0 20 150 40\n"
                           "walker guard 100 160 150\n"
                           "flier bat 10 90 20 60 stomp\n"
                           "coin 120 150\n"
                           "deco lamp 50 40\n");
    EXPECT_EQ(desc.width, 400);
    EXPECT_EQ(desc.collision_file, "testc.lbm");
    ASSERT_EQ(desc.floors.size(), 3u);
    EXPECT_EQ(desc.floors[2].kind, FloorKind::Low);
    EXPECT_EQ(desc.floors[2].look, FloorLook::Stack);
    ASSERT_EQ(desc.walls.size(), 1u);
    EXPECT_TRUE(desc.walls[0].door);
    EXPECT_EQ(desc.lifts[0].SurfaceTop(), 102);
    ASSERT_EQ(desc.objects.size(), 3u);
    EXPECT_TRUE(desc.objects[1].stomp);
    EXPECT_EQ(desc.objects[1].y2, 60);
    ASSERT_EQ(desc.decorations.size(), 1u);
    EXPECT_EQ(desc.decorations[0].args, (std::vector<int>{50, 40}));
}

TEST(LevelDesc, RefusesBadLinesNamingTheLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"floor A 10 20", "needs more numbers"},
        {"floor A 10 20 x", "not a whole number"},
        {"floor A 30 20 100", "runs backwards"},
        {"floor A 10 20 500", "outside the picture"},
        {"floor A 10 20 100 slippery", "unknown floor mark"},
        {"lift A 10 20 40", "rises out of the picture"},
        {"teleport 1 2", "unknown statement"},
        // Everything above was checked against the first size.
        {"size 4096 4096", "'size' is given twice"},
        // Numbers that would overflow the checks, or keep drawing for ever.
        {"lift A 10 200 2147483647", "'2147483647' is not a whole number from -8192 to 8192"},
        {"block B -2147483648 0 10 100", "is not a whole number from -8192 to 8192"},
        {"deco pipe 0 2000000000 196", "is not a whole number from -8192 to 8192"},
        {"lift A 10 230 30", "sinks out of the picture"},
        {"coin 400 100", "outside the picture"},
        {"flier F 10 20 100 300", "outside the picture"},
    };
    for (const Case& c : cases) {
        LevelDesc desc;
        std::string error;
        EXPECT_FALSE(ParseLevelDesc(std::string(kRoom) + c.line + "\n", "room.lvl", &desc, &error)) << c.line;
        EXPECT_NE(error.find("room.lvl:10: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    LevelDesc desc;
    std::string error;
    EXPECT_FALSE(ParseLevelDesc("level 0\nsize 400 240\n", "bare.lvl", &desc, &error));
    EXPECT_NE(error.find("missing 'backdrop'"), std::string::npos) << error;
    EXPECT_FALSE(ParseLevelDesc("size 333 240\n", "odd.lvl", &desc, &error));
    EXPECT_NE(error.find("odd.lvl:1: size must be even"), std::string::npos) << error;
}

TEST(CollisionPicture, ListsHoldEveryLineWithItsFlags) {
    LevelDesc desc = Parse(std::string(kRoom) +
                           "floor H 200 260 180 heavy\n"
                           "floor L 300 340 120 low\n"
                           "ceiling C 100 160 100\n"
                           "wall W 280 10 60\n"
                           "door D 280 61 219\n"
                           "block B 20 40 60 90\n");
    std::vector<u8> pixels;
    std::string error;
    ASSERT_TRUE(DrawCollisionPicture(desc, &pixels, &error)) << error;
    LineLists lists = ReadLineLists(pixels.data(), desc.width, desc.height);
    EXPECT_EQ(lists.floors[120 / 2], (std::vector<u16>{150, 220}));
    EXPECT_EQ(lists.ceilings[120 / 2], (std::vector<u16>{100}));
    EXPECT_EQ(lists.floors[230 / 2], (std::vector<u16>{180 | kHeavyFlag, 220}));
    EXPECT_EQ(lists.floors[320 / 2], (std::vector<u16>{120 | kLowFlag, 220}));
    EXPECT_EQ(lists.walls[20 / 2], (std::vector<u16>{280}));
    EXPECT_EQ(lists.walls[200 / 2], (std::vector<u16>{280 | kDoorFlag}));
    // The block: floor on top, ceiling below, a wall outside each side.
    EXPECT_EQ(lists.floors[40 / 2], (std::vector<u16>{40, 220}));
    EXPECT_EQ(lists.ceilings[40 / 2], (std::vector<u16>{90}));
    EXPECT_EQ(lists.walls[60 / 2], (std::vector<u16>{20 - kBlockWallInset, 60 + kBlockWallInset, 280}));
    EXPECT_TRUE(lists.walls[40 / 2].size() == 1) << "the block's top row has no wall, so the hero can walk off it";
}

TEST(CollisionPicture, RefusesLinesThatWipeEachOtherOut) {
    LevelDesc desc = Parse(std::string(kRoom) + "wall W 120 100 200\n");
    std::vector<u8> pixels;
    std::string error;
    EXPECT_FALSE(DrawCollisionPicture(desc, &pixels, &error));
    EXPECT_NE(error.find("crosses another line at 120,150"), std::string::npos) << error;
}

TEST(CollisionPicture, KeepsAtMostSixtyFourValuesAList) {
    std::vector<u8> pixels(4 * 200, 0);
    for (int y = 0; y < 200; y += 2) pixels[static_cast<size_t>(y) * 4] = kFloorColour;
    LineLists lists = ReadLineLists(pixels.data(), 4, 200);
    ASSERT_EQ(lists.floors[0].size(), 64u);
    EXPECT_EQ(lists.floors[0].back(), 126);
    EXPECT_TRUE(lists.floors[1].empty());
}

TEST(ReachCheck, FindsWhatIsOutOfReachAndNamesIt) {
    struct Case {
        const char* extra;
        const char* problem;  // nullptr: the room must pass
    };
    const Case cases[] = {
        {"coin 120 150\n", nullptr},
        {"floor T 100 160 40\ncoin 120 40\n", "coin at (120, 40) is out of reach"},
        {"shop 380 219\n", nullptr},
        {"book 130 150\n", nullptr},
        // a book must be touched standing, not at the top of a jump
        {"book 300 120\n", "green book at (300, 120) is out of reach"},
        // a key behind a shut door it would open
        {"wall W 250 0 180\ndoor D 250 181 219\nkey 300 219\n", "key at (300, 219) is out of reach with the door shut"},
        {"wall W 250 0 180\ndoor D 250 181 219\nkey 200 219\nbucket 300 219\n", nullptr},
        // a lift carries the hero to a ledge a jump cannot reach
        {"floor T 260 399 30\nlift L 200 120 70\ncoin 320 30\n", nullptr},
        {"floor T 260 399 30\ncoin 320 30\n", "coin at (320, 30) is out of reach"},
        // the low floor allows no jump, so the shelf above it is lost
        {"floor G2 0 399 230 low\n", nullptr},
        {"walker guard 100 160 150\n", nullptr},
        {"flier bat 300 380 10 20\n", "flier 'bat' at (300, 10) can be neither shot nor stomped"},
    };
    for (const Case& c : cases) {
        std::string problems = Joined(Problems(Parse(std::string(kRoom) + c.extra)));
        if (!c.problem) EXPECT_EQ(problems, "") << c.extra;
        else EXPECT_NE(problems.find(c.problem), std::string::npos) << c.extra << problems;
    }
}

TEST(ReachCheck, StompsCountOnlyForFliersMarkedSo) {
    // Too far below the high ledge to shoot, too high above the ground: the
    // hero can only drop onto it from the ledge.
    std::string room = std::string(kRoom) + "floor H 0 100 40\n";
    room.replace(room.find("start 60 220"), 12, "start 60 40");
    EXPECT_EQ(Joined(Problems(Parse(room + "flier bat 110 130 80 90 stomp\n"))), "");
    std::string problems = Joined(Problems(Parse(room + "flier bat 110 130 80 90\n")));
    EXPECT_NE(problems.find("flier 'bat' at (110, 80) can be neither shot nor stomped"), std::string::npos) << problems;
}

TEST(ReachCheck, LowFloorsGiveNoJump) {
    std::string room = kRoom;
    room.replace(room.find("floor G 0 399 220 ground"), 24, "floor G 0 399 220 low");
    std::string problems = Joined(Problems(Parse(room + "coin 120 150\n")));
    EXPECT_NE(problems.find("coin at (120, 150) is out of reach"), std::string::npos) << problems;
}

TEST(LineCheck, FindsObjectsWithoutTheLinesTheyNeed) {
    struct Case {
        const char* extra;
        const char* problem;
    };
    const Case cases[] = {
        {"walker guard 100 200 150\n", "walker 'guard' at (100, 150) has no floor under its path"},
        {"doorway 250 219\n", "door at (250, 219) has no door wall"},
        {"breakable 130 150\n", "has a floor line across it"},
        {"breakable 300 120\n", "holds no ceiling line"},
        {"crumble 300 120\n", "holds no plain floor line"},
        {"lift L 120 150 40\n", "lift 'L' meets a line in its shaft"},
        {"floor A 200 250 180\nfloor B 252 300 168\n",
         "the floor at y 180 ends at x 250 under the floor at y 168: the hero walks on beneath it"},
        {"bucket 130 150\nfront post 120 100 136 150\n", "bucket at (130, 150) is hidden behind 'post'"},
    };
    for (const Case& c : cases) {
        std::string problems = Joined(Problems(Parse(std::string(kRoom) + c.extra)));
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.extra << problems;
    }
}

// A pit under the end of the ground with nothing below it: walking out of
// the pit drops the hero out of the level, unless a wall closes it.
TEST(LineCheck, APitUnderTheEndOfAFloorNeedsAWall) {
    const std::string pit = R"(
level 0
theme warehouse
size 400 240
backdrop test.lbm
collision testc.lbm
start 60 180
floor G 0 199 180 ground
floor P 200 260 230
)";
    const std::string trap = "the floor at y 230 ends at x 200 under the floor at y 180";
    EXPECT_NE(Joined(Problems(Parse(pit))).find(trap), std::string::npos);
    // A wall that starts lower down leaves a gap under the higher floor.
    EXPECT_NE(Joined(Problems(Parse(pit + "wall W 200 185 229 hidden\n"))).find(trap), std::string::npos);
    EXPECT_EQ(Joined(Problems(Parse(pit + "wall W 200 181 229 hidden\n"))).find(trap), std::string::npos);
}

// Even a floor 10 px higher is a step the hero must jump: walking on he
// would slip beneath it, so it needs a wall, and from a low floor, where
// he cannot jump at all, what lies beyond it is out of reach.
TEST(ReachCheck, EvenALowStepNeedsAJump) {
    const std::string kerb = R"(
level 0
theme warehouse
size 400 240
backdrop test.lbm
collision testc.lbm
start 60 220
floor G 0 199 220 low ground
coin 300 210
)";
    const std::string open = Joined(Problems(Parse(kerb + "floor K 200 399 210 ground\n")));
    EXPECT_NE(open.find("the floor at y 220 ends at x 198 under the floor at y 210"), std::string::npos) << open;
    const std::string walled = Joined(Problems(Parse(kerb + "floor K 200 399 210 ground\nwall W 200 211 219 hidden\n")));
    EXPECT_EQ(walled.find("ends at x"), std::string::npos) << walled;
    EXPECT_NE(walled.find("coin at (300, 210) is out of reach"), std::string::npos) << walled;
}

TEST(Levels, EveryLevelCanBeFinished) {
    for (const char* name : {"warehouse.lvl", "souk.lvl", "vaults.lvl", "mosque.lvl"}) {
        LevelDesc desc;
        std::string error;
        ASSERT_TRUE(LoadLevelDesc(kLevelsDir + name, &desc, &error)) << error;
        EXPECT_EQ(Joined(Problems(desc)), "") << name;
    }
}

TEST(Levels, MovingOneWarehouseShelfOutOfReachFailsTheCheck) {
    LevelDesc desc;
    std::string error;
    ASSERT_TRUE(LoadLevelDesc(kLevelsDir + "warehouse.lvl", &desc, &error)) << error;
    for (Floor& floor : desc.floors) {
        if (floor.name == "B") floor.y = 20;  // the book's floor, the way up to the key shelf, up under the roof
    }
    std::string problems = Joined(Problems(desc));
    EXPECT_NE(problems.find("warehouse.lvl: key at (100, 77) is out of reach with the door shut"), std::string::npos)
        << problems;
}

TEST(Levels, PicturesComeOutTheSameEveryTime) {
    LevelDesc desc;
    std::string error;
    ASSERT_TRUE(LoadLevelDesc(kLevelsDir + "souk.lvl", &desc, &error)) << error;
    LevelPictures first, second;
    ASSERT_TRUE(DrawLevelPictures(desc, &first, &error)) << error;
    ASSERT_TRUE(DrawLevelPictures(desc, &second, &error)) << error;
    EXPECT_EQ(first.backdrop.pixels, second.backdrop.pixels);
    EXPECT_EQ(first.collision, second.collision);
}

// What holds the hero looks the same everywhere: every floor is drawn with
// the lit top edge (all along it but where another solid body stands on
// it), and nothing else carries that colour in a run long enough to be
// taken for a floor; lamps and flames have a few pixels of it.
TEST(Levels, OnlyFloorsHaveTheLitTopEdge) {
    constexpr u8 kLitEdge = pal::kLampGlow.At(8);
    constexpr int kLongestOffFloor = 9;
    for (const char* name : {"warehouse.lvl", "souk.lvl", "vaults.lvl"}) {
        SCOPED_TRACE(name);
        LevelDesc desc;
        LevelPictures pictures;
        std::string error;
        ASSERT_TRUE(LoadLevelDesc(kLevelsDir + name, &desc, &error)) << error;
        ASSERT_TRUE(DrawLevelPictures(desc, &pictures, &error)) << error;
        const auto at = [&](int x, int y) { return pictures.backdrop.pixels[static_cast<size_t>(y) * desc.width + x]; };
        const auto line = [&](int x, int y) { return pictures.collision[static_cast<size_t>(y) * desc.width + x]; };
        // A stack of crates or blocks reaching down to a floor stands on it.
        const auto under_a_stack = [&](const Floor& f, int x) {
            for (const Floor& g : desc.floors)
                if (g.look == FloorLook::Stack && g.y < f.y && x >= g.x1 && x <= g.x2 &&
                    FloorBelow(desc, g.x1, g.x2, g.y) == f.y)
                    return true;
            return false;
        };
        for (const Floor& f : desc.floors) {
            if (f.look == FloorLook::Hidden) continue;  // a sprite shows it
            int dark = 0;
            for (int x = f.x1; x <= f.x2; ++x) dark += at(x, f.y) != kLitEdge && !under_a_stack(f, x);
            // The end pixel may go under the neighbouring floor's footing.
            EXPECT_LE(dark, 1) << "floor " << f.name << " is not lit along its top";
        }
        for (int y = 0; y < desc.height; ++y) {
            int run = 0;
            for (int x = 0; x < desc.width; ++x) {
                const u8 l = line(x, y);
                const bool floor = l == pal::kCollisionFloor || l == pal::kCollisionLowFloor || l == pal::kCollisionHeavyFloor;
                run = at(x, y) == kLitEdge && !floor ? run + 1 : 0;
                ASSERT_LE(run, kLongestOffFloor) << "a lit edge off the floors ends at (" << x << ", " << y << ")";
            }
        }
    }
}

// The built files, read back through the game's own reader.
TEST(Levels, TheGameReadsTheBuiltPictures) {
    struct Pair {
        const char* desc;
        const char* backdrop;
        const char* collision;
    };
    const Pair pairs[] = {
        {"warehouse.lvl", "zel01d.lbm", "col01c.lbm"},
        {"souk.lvl", "zel02c.lbm", "coll02.lbm"},
        {"vaults.lvl", "zel03d.lbm", "coll03d.lbm"},
        {"mosque.lvl", "zel04b.lbm", "zel04b.lbm"},
    };
    for (const Pair& pair : pairs) {
        LevelDesc desc;
        std::string error;
        ASSERT_TRUE(LoadLevelDesc(kLevelsDir + pair.desc, &desc, &error)) << error;
        IffImage backdrop{}, collision{};
        ASSERT_EQ(LoadIffImage(&backdrop, (kDataDir + "/" + pair.backdrop).c_str()), IFF_OK) << pair.backdrop;
        ASSERT_EQ(LoadIffImage(&collision, (kDataDir + "/" + pair.collision).c_str()), IFF_OK) << pair.collision;
        EXPECT_EQ(backdrop.width, desc.width);
        EXPECT_EQ(backdrop.height, desc.height);
        EXPECT_EQ(collision.width, backdrop.width);
        EXPECT_EQ(collision.height, backdrop.height);
        EXPECT_EQ(0, std::memcmp(backdrop.palette, pal::GamePalette().data(), 768));
        std::vector<u8> lines(static_cast<size_t>(desc.width) * desc.height);
        bool backdrop_clean = true;
        for (int y = 0; y < desc.height; ++y) {
            for (int x = 0; x < desc.width; ++x) {
                lines[static_cast<size_t>(y) * desc.width + x] = collision.pixels[y * collision.stride + x];
                backdrop_clean = backdrop_clean && pal::IsBackdropIndex(backdrop.pixels[y * backdrop.stride + x]);
            }
        }
        EXPECT_TRUE(backdrop_clean) << pair.backdrop;
        // Floors under every coin and walker, the door wall at the door.
        std::vector<std::string> problems;
        EXPECT_TRUE(CheckLevelSupport(desc, ReadLineLists(lines.data(), desc.width, desc.height), &problems))
            << Joined(problems);
        FreeIffImage(&backdrop);
        FreeIffImage(&collision);
    }
}

}  // namespace

namespace {

TEST(Splash, TheBuildDrawsTheSplashAndBothIcons) {
    const std::string resources = std::string(ZELBO_TEST_DATA_DIR) + "/../resources/";
    struct Expected {
        const char* name;
        int size_x, size_y;
    };
    for (const Expected& e : {Expected{"splash.png", 640, 400}, Expected{"icon_large.png", 32, 32}, Expected{"icon_small.png", 16, 16}}) {
        Png8 png;
        std::string error;
        ASSERT_TRUE(ReadPng8((resources + e.name).c_str(), &png, &error)) << error;
        EXPECT_EQ(png.width, e.size_x) << e.name;
        EXPECT_EQ(png.height, e.size_y) << e.name;
        EXPECT_EQ(0, std::memcmp(png.palette, pal::GamePalette().data(), 768)) << e.name;
    }
    // The title's lit gold stands over the scene in the upper part.
    Png8 splash;
    std::string error;
    ASSERT_TRUE(ReadPng8((resources + "splash.png").c_str(), &splash, &error)) << error;
    size_t gold_top = 0, gold_bottom = 0;
    for (size_t i = 0; i < splash.pixels.size(); ++i) {
        if (splash.pixels[i] != pal::kGold.Lightest()) continue;
        (i / 640 < 160 ? gold_top : gold_bottom)++;
    }
    EXPECT_GT(gold_top, 1000u);
    EXPECT_EQ(gold_bottom, 0u);
}

}  // namespace

#include "core/state.h"
#include "graphics/backdrop.h"
#include "graphics/display.h"
#include "graphics/level_graphics.h"
#include "platform/paths.h"

namespace {

// The level loader itself, on the pictures the build made: every level loads,
// takes its size from the backdrop, and its floor tables hold a floor under
// every coin and the door wall at the door.
TEST(Levels, TheGamesLevelLoaderTakesEveryLevel) {
    const std::string saved_data_dir = DataDir();
    SetDataDir(ZELBO_TEST_DATA_DIR);
    fullscreen = 0;
    ASSERT_EQ(InitDisplay(), 1);
    const char* const names[] = {"warehouse.lvl", "souk.lvl", "vaults.lvl", "mosque.lvl"};
    for (int level = 0; level < 4; ++level) {
        LevelDesc desc;
        std::string error;
        ASSERT_TRUE(LoadLevelDesc(kLevelsDir + names[level], &desc, &error)) << error;
        ASSERT_EQ(LoadLevelGraphics(level), 1) << names[level];
        EXPECT_EQ(world_width, desc.width);
        EXPECT_EQ(world_height, desc.height);
        ASSERT_NE(floor_lists, nullptr);
        int floors = 0;
        for (int k = 0; k < desc.width / 2; ++k) floors += LineCount(floor_lists, k);
        EXPECT_EQ(floors == 0, level == 3) << "only the mosque has no floors";
        for (const Object& o : desc.objects) {
            if (o.kind == ObjectKind::Coin) {
                int k = (o.x1 + 8) / 2;
                bool below = false;
                for (int i = 0; i < LineCount(floor_lists, k); ++i) below = below || (LineValues(floor_lists, k)[i] & kValueMask) > o.y1 - 16;
                EXPECT_TRUE(below) << names[level] << " coin at " << o.x1 << "," << o.y1;
            }
            if (o.kind == ObjectKind::Door) {
                int k = (o.y1 - 24) / 2;  // the door picture reaches below the floor in the souk
                bool door = false;
                for (int i = 0; i < LineCount(wall_lists, k); ++i) door = door || LineValues(wall_lists, k)[i] == (o.x1 | kDoorFlag);
                EXPECT_TRUE(door) << names[level];
            }
        }
    }
    FreeIffImage(&level_image);
    FreeCollisionTables();
    ShutdownDisplay();
    fullscreen = 1;
    SetDataDir(saved_data_dir.c_str());
}

}  // namespace
