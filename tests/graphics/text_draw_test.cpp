/*
 * Checks how a text colour becomes a palette index and how drawn text lands on a surface of one
 * byte per pixel. The fixture loads the game's palette into the shared game_palette before each
 * test, and the colour lookup works from whatever that array holds at the time of the call. The
 * drawing test compares surface bytes with the same palette indices, so it needs that palette too.
 */
#include "graphics/text_draw.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/palette.h"
#include "graphics/palette.h"

namespace {

class TextDraw : public ::testing::Test {
protected:
    void SetUp() override { std::memcpy(game_palette, pal::GamePalette().data(), kPaletteBytes); }
    void TearDown() override { std::memset(game_palette, 0, kPaletteBytes); }
};

TEST_F(TextDraw, ColoursAreTheirExactPaletteEntries) {
    const struct {
        TextColour colour;
        u8 index;
    } cases[] = {
        {kTextBlack, pal::kBlack},         {kTextWhite, pal::kTextWhite},        {kTextBlue, pal::kTextBlue},
        {kTextRed, pal::kTextRed},         {kTextGrey, pal::kTextGrey},          {kTextOrange, pal::kTextOrange},
        {kTextNameRed, pal::kTextNameRed}, {{40, 201, 70}, pal::kTextTableGreen}, {{52, 116, 244}, pal::kTextQuizBlue},
    };
    for (const auto& c : cases) EXPECT_EQ(TextColourIndex(c.colour), c.index);
}

TEST_F(TextDraw, ColourMissingFromThePaletteTakesTheNearestEntry) {
    // Only 10 and 20 hold anything but black.
    std::memset(game_palette, 0, kPaletteBytes);
    // An entry is three bytes, red first, so this makes entry 10 red and the next line makes entry
    // 20 blue. By squared distance {180, 30, 40} lies 2900 from entry 10 but 34900 from black.
    game_palette[10 * 3] = 200;
    game_palette[20 * 3 + 2] = 200;
    EXPECT_EQ(TextColourIndex({180, 30, 40}), 10);
    EXPECT_EQ(TextColourIndex({30, 30, 255}), 20);
    // All entries but two are black here, and the lowest of those equal matches is expected.
    EXPECT_EQ(TextColourIndex({20, 20, 20}), 0);
}

TEST_F(TextDraw, SurfaceTextStaysInItsClipAndNeedsAnUnlockedSurface) {
    DDSurface* surface = nullptr;
    ASSERT_EQ(Surface_CreateOffscreen(64, 20, &surface), DD_OK);
    // 255 marks an untouched byte, so a different value later was written by the drawing.
    std::memset(surface->memory, 255, surface->pitch * surface->height);
    char path[1024];
    ASSERT_TRUE(FindFontFile("DejaVu Sans", false, path, sizeof path));
    GameFont* font = OpenGameFont(path, 10);
    const TextRect clip = {0, 0, 30, 18};
    DrawTextOnSurface(surface, font, &clip, 0, 0, "Invincibility over!!", kTextOrange);
    int ink = 0;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 64; x++) {
            const u8 value = surface->memory[y * surface->pitch + x];
            EXPECT_TRUE(value == 255 || (value == pal::kTextOrange && x < 30 && y < 18)) << x << "," << y;
            ink += value == pal::kTextOrange;
        }
    EXPECT_GT(ink, 0);
    // A locked surface is left alone.
    DDSurfaceDesc desc{};
    ASSERT_EQ(Surface_Lock(surface, &desc), DD_OK);
    std::memset(surface->memory, 255, surface->pitch * surface->height);
    DrawTextOnSurface(surface, font, &clip, 0, 0, "Invincibility over!!", kTextOrange);
    for (int i = 0; i < surface->pitch * surface->height; i++) ASSERT_EQ(surface->memory[i], 255);
    Surface_Unlock(surface);
    CloseGameFont(font);
    Surface_Release(surface);
}

}  // namespace
