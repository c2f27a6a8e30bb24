/*
 * Checks how LoadLevelGraphics turns picture files on disk into the global backdrop, palettes and
 * line lists. The fixture points the data directory at a temporary folder, and each test writes
 * pictures there under the names the loader looks up for a level number. The test then reads the
 * results from the globals, which a later load in the same test replaces. SetUp brings the display
 * up before any load, and TearDown frees the level data before shutting it down.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/iff_write.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "graphics/collision_map.h"
#include "graphics/display.h"
#include "graphics/level_graphics.h"
#include "graphics/palette.h"
#include "platform/paths.h"

namespace {

class LevelGraphicsTest : public ::testing::Test {
protected:
    // One folder per process: ctest runs these tests in parallel, and other
    // checkouts may run them at the same time.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zelbo_level_graphics_" + std::to_string(getpid()));
    std::string saved_data_dir;
    std::array<u8, kPaletteBytes> palette{};

    void SetUp() override {
        std::filesystem::create_directories(dir);
        saved_data_dir = DataDir();
        SetDataDir(dir.c_str());
        // Dividing by 3 gives colour n the grey (n, n, n): bytes 270 to 272 all hold 90. A wrong
        // entry or offset then shows in the value itself.
        for (int i = 0; i < kPaletteBytes; i++) palette[static_cast<std::size_t>(i)] = static_cast<u8>(i / 3);
        fullscreen = 0;
        ASSERT_EQ(InitDisplay(), 1);
    }
    void TearDown() override {
        FreeIffImage(&level_image);
        FreeCollisionTables();
        ShutdownDisplay();
        fullscreen = 1;
        SetDataDir(saved_data_dir.c_str());
        std::filesystem::remove_all(dir);
    }
    // Writes a picture whose pixel (x, y) is `colour(x, y)`.
    template <typename Colour>
    void Write(const char* name, int width, int height, Colour colour) {
        std::vector<u8> pixels(static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) pixels[static_cast<std::size_t>(y * width + x)] = colour(x, y);
        // IffPicture only points at the pixels and the palette, so both have to outlive the write;
        // pixels is local to this call.
        IffPicture picture;
        picture.width = width;
        picture.height = height;
        picture.pixels = pixels.data();
        picture.pitch = width;
        picture.palette = palette.data();
        std::string error;
        // A fatal assertion leaves only this helper, not the test that called it, so a failed
        // write is reported and the test runs on.
        ASSERT_TRUE(WriteIffFile((dir / name).c_str(), picture, IffForm::Pbm, IffPacking::ByteRun1, &error)) << error;
    }
    static u8 Scenery(int x, int y) { return static_cast<u8>((x + y) % 200); }
};

TEST_F(LevelGraphicsTest, LoadsBackdropPaletteAndCollisionLists) {
    Write("zel01d.lbm", 400, 240, Scenery);
    // Floor lists are kept per even column and hold y values: the single pixel at x = 10 lands in
    // list 10 / 2 = 5 with the value 150.
    Write("col01c.lbm", 400, 240, [](int x, int y) -> u8 { return x == 10 && y == 150 ? kFloorColour : 0; });
    ASSERT_EQ(LoadLevelGraphics(0), 1);
    EXPECT_EQ(world_width, 400);
    EXPECT_EQ(world_height, 240);
    ASSERT_NE(lpDDBackdrop, nullptr);
    EXPECT_EQ(lpDDBackdrop->width, 400);
    int wrong = 0;
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 400; x++) wrong += lpDDBackdrop->memory[y * lpDDBackdrop->pitch + x] != Scenery(x, y);
    EXPECT_EQ(wrong, 0) << "backdrop pixels differ from the picture's";
    EXPECT_EQ(game_palette[3 * 200], 200);
    EXPECT_EQ(dimmed_palette[3 * 200], 200 / 3);
    ASSERT_NE(lpDDPal, nullptr);
    EXPECT_EQ(lpDDPal->entries[90].red, 90);
    ASSERT_NE(floor_lists, nullptr);
    EXPECT_EQ(LineCount(floor_lists, 5), 1);
    EXPECT_EQ(LineValues(floor_lists, 5)[0], 150);
    EXPECT_EQ(LineCount(ceiling_lists, 5), 0);
}

// The fourth level's backdrop is its own collision picture, and levels of 4
// or more use the first row of the table.
TEST_F(LevelGraphicsTest, FourthLevelReadsLinesFromItsBackdropAndLaterLevelsWrap) {
    // Row 100 is floor across the full width, even at x = 20; the other pixels of column 20 are
    // wall. Wall lists go by row and hold x, so list 0, from row 0, has the one value 20.
    Write("zel04b.lbm", 330, 210, [](int x, int y) -> u8 { return y == 100 ? kFloorColour : (x == 20 ? kWallColour : 3); });
    ASSERT_EQ(LoadLevelGraphics(3), 1);
    EXPECT_EQ(LineCount(floor_lists, 0), 1);
    EXPECT_EQ(LineCount(wall_lists, 0), 1);
    EXPECT_EQ(LineValues(wall_lists, 0)[0], 20);

    Write("zel01d.lbm", 320, 200, Scenery);
    Write("col01c.lbm", 320, 200, Scenery);
    EXPECT_EQ(LoadLevelGraphics(7), 1);
    EXPECT_EQ(world_width, 320);
    EXPECT_EQ(LoadLevelGraphics(-1), 1);  // compared without sign
}

TEST_F(LevelGraphicsTest, MissingPicturesFailAndKeepWhatCannotBeReplaced) {
    // The same level is loaded three times with one obstacle removed each time, which brings out
    // the errors in the order the loader meets them.
    EXPECT_EQ(LoadLevelGraphics(1), 0);  // no backdrop at all
    EXPECT_STREQ(LevelGraphicsError(), "Cannot load zel02c.lbm\nerror = Cannot open file");
    EXPECT_EQ(level_image.pixels, nullptr);
    EXPECT_EQ(lpDDBackdrop, nullptr);

    Write("zel02c.lbm", 100, 200, Scenery);
    EXPECT_EQ(LoadLevelGraphics(1), 0);  // narrower than the play area
    EXPECT_STREQ(LevelGraphicsError(), "zel02c.lbm is 100 x 200 pixels; a level picture is at least 320 x 200");
    EXPECT_EQ(level_image.pixels, nullptr);

    Write("zel02c.lbm", 320, 200, Scenery);
    EXPECT_EQ(LoadLevelGraphics(1), 0);  // no collision picture
    EXPECT_STREQ(LevelGraphicsError(), "Cannot read collision file coll02.lbm\nerror = Cannot open file");
    EXPECT_NE(lpDDBackdrop, nullptr);    // the new backdrop stays
    EXPECT_EQ(floor_lists, nullptr);
    EXPECT_EQ(wall_lists, nullptr);
    EXPECT_EQ(level_image.pixels, nullptr);
}

// A collision picture smaller than the level, and of odd size, still gives
// every even column and row of the level a list.
TEST_F(LevelGraphicsTest, SmallOddCollisionPictureCoversTheWholeLevel) {
    Write("zel03d.lbm", 640, 300, Scenery);
    Write("coll03d.lbm", 101, 51, [](int x, int y) -> u8 { return x == 100 && y == 50 ? kFloorColour : 0; });
    ASSERT_EQ(LoadLevelGraphics(2), 1);
    EXPECT_EQ(LineCount(floor_lists, 50), 1);
    // List 319 is column 638 and wall list 149 is row 298, the last even ones of a 640 x 300
    // level; both exist, though empty, far outside the 101 x 51 picture.
    EXPECT_EQ(LineCount(floor_lists, 319), 0);
    EXPECT_EQ(LineCount(wall_lists, 149), 0);
}

}  // namespace
