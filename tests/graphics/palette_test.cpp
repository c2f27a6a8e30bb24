/*
 * Checks palette fades, the dimmed palette and the surface that carries the palette. A fade is
 * used in a fixed order: ScreenFade_Init, then an optional callback, then ScreenFade_Start, then
 * ScreenFade_Step once per frame until it returns 0. The ScreenFade tests work on their own
 * objects and read colours from the fade's entries, while the DisplayPalette tests start the
 * display in each mode and follow the shared lpDDPal pointer across surfaces.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/state.h"
#include "graphics/display.h"
#include "graphics/palette.h"

namespace {

using Palette = std::array<u8, kPaletteBytes>;

Palette Filled(u8 value) {
    Palette p;
    p.fill(value);
    return p;
}

int done_calls = 0;
void CountDone(ScreenFade*) { done_calls++; }

// Runs the fade to its end; returns the red of colour 0 after every frame.
std::vector<int> RunFade(ScreenFade* fade) {
    // The call that returns 0 shows no frame and is not recorded, so a fade of n steps gives n + 1
    // values and one that was not started gives none.
    std::vector<int> reds;
    while (ScreenFade_Step(fade)) reds.push_back(fade->entries[0].red);
    return reds;
}

TEST(ScreenFade, RisingComponentIsTruncatedThenExactOnTheLastFrame) {
    static ScreenFade fade;
    const Palette black = Filled(0), white = Filled(255);
    ScreenFade_Init(&fade, black.data(), white.data(), 200);
    // Components are held times 256, and the whole-number division drops the 0.4. After 200 steps
    // the sum is 65200, 80 short of 65280, so one more frame writes the target itself; only the
    // entries get it, and current stays at 65200.
    EXPECT_EQ(fade.step[0], 326);  // 65280 / 200 = 326.4
    ScreenFade_Start(&fade, 1);
    const std::vector<int> reds = RunFade(&fade);
    ASSERT_EQ(reds.size(), 201u);
    EXPECT_EQ(reds[0], 1);      // 326 >> 8
    EXPECT_EQ(reds[199], 254);  // 200 x 326 = 65200
    EXPECT_EQ(reds[200], 255);
    EXPECT_EQ(fade.current[0], 65200);
}

TEST(ScreenFade, FallingComponentStepsDownAndEndsExactly) {
    static ScreenFade fade;
    const Palette from = Filled(200), to = Filled(100);
    ScreenFade_Init(&fade, from.data(), to.data(), 200);
    // (100 - 200) x 256 / 200 is exact, half a level per frame, so frame 200 already shows 100 and
    // the extra frame changes nothing.
    EXPECT_EQ(fade.step[0], -128);
    ScreenFade_Start(&fade, 1);
    const std::vector<int> reds = RunFade(&fade);
    ASSERT_EQ(reds.size(), 201u);
    EXPECT_EQ(reds[0], 199);  // 51200 - 128 = 51072
    EXPECT_EQ(reds[199], 100);
    EXPECT_EQ(reds[200], 100);
}

TEST(ScreenFade, IdenticalPalettesStillTakeStepsPlusOneFramesAndCallBackOnce) {
    static ScreenFade fade;
    const Palette grey = Filled(77);
    done_calls = 0;
    ScreenFade_Init(&fade, grey.data(), grey.data(), 5);
    ScreenFade_SetCallback(&fade, CountDone);
    EXPECT_EQ(ScreenFade_Step(&fade), 0);  // prepared, not started
    ScreenFade_Start(&fade, 1);
    const std::vector<int> reds = RunFade(&fade);
    EXPECT_EQ(reds, std::vector<int>(6, 77));
    EXPECT_EQ(done_calls, 1);
    EXPECT_EQ(fade.on_done, nullptr);
    EXPECT_EQ(ScreenFade_Step(&fade), 0);
    EXPECT_EQ(done_calls, 1);
}

TEST(ScreenFade, RestartDropsThePreviousCallback) {
    static ScreenFade fade;
    const Palette black = Filled(0), white = Filled(255);
    done_calls = 0;
    ScreenFade_Init(&fade, black.data(), white.data(), 3);
    ScreenFade_SetCallback(&fade, CountDone);
    ScreenFade_Start(&fade, 1);
    ScreenFade_Step(&fade);
    // ScreenFade_Init is what forgets the callback, even in mid-fade, so a callback has to be set
    // after it and not before.
    ScreenFade_Init(&fade, white.data(), black.data(), 3);
    ScreenFade_Start(&fade, 1);
    const std::vector<int> reds = RunFade(&fade);
    EXPECT_EQ(reds.back(), 0);
    EXPECT_EQ(done_calls, 0);
}

TEST(DimmedPalette, KeepsReservedColoursAndDividesTheRestByThree) {
    // Values run from 200 to 249 and are never 0: a component of 0 stays 0 when divided, and a
    // dimmed colour would then pass for a kept one.
    for (int b = 0; b < kPaletteBytes; b++) game_palette[b] = static_cast<u8>(200 + b % 50);
    BuildDimmedPalette();
    const auto bright = [](int colour) {
        return dimmed_palette[3 * colour] == game_palette[3 * colour] &&
               dimmed_palette[3 * colour + 1] == game_palette[3 * colour + 1] &&
               dimmed_palette[3 * colour + 2] == game_palette[3 * colour + 2];
    };
    std::vector<int> kept;
    for (int colour = 0; colour < 256; colour++) {
        if (bright(colour)) {
            kept.push_back(colour);
            continue;
        }
        for (int c = 0; c < 3; c++)
            ASSERT_EQ(dimmed_palette[3 * colour + c], game_palette[3 * colour + c] / 3) << "colour " << colour;
    }
    // 80 colours in rising order, the order in which the loop above collects them.
    std::vector<int> expected = {35};
    for (int c = 64; c <= 79; c++) expected.push_back(c);
    expected.insert(expected.end(), {101, 103, 105});
    for (int c = 120; c <= 173; c++) expected.push_back(c);
    for (int c = 224; c <= 229; c++) expected.push_back(c);
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(dimmed_palette[3 * 36], game_palette[3 * 36] / 3);
}

class DisplayPalette : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        fullscreen = GetParam();
        ASSERT_EQ(InitDisplay(), 1);
    }
    void TearDown() override {
        ShutdownDisplay();
        fullscreen = 1;
    }
};

// The palette sits on the primary surface in full screen, on the back buffer
// in a window, and on the text buffer in both; a fade step replaces it.
TEST_P(DisplayPalette, LevelPaletteAndFadeStepsGoToTheCarryingSurface) {
    Palette rgb{};
    rgb[3 * 7] = 10;
    rgb[3 * 7 + 1] = 20;
    rgb[3 * 7 + 2] = 30;
    SetBackBufferPalette(rgb.data());
    DDSurface* carrier = fullscreen ? lpDDFront : lpDDBack;
    DDSurface* other = fullscreen ? lpDDBack : lpDDFront;
    ASSERT_NE(lpDDPal, nullptr);
    EXPECT_EQ(carrier->palette, lpDDPal);
    EXPECT_EQ(other->palette, nullptr);
    EXPECT_EQ(lpDDText->palette, lpDDPal);
    EXPECT_EQ(lpDDPal->entries[7].blue, 30);
    EXPECT_EQ(display_entries[7].green, 20);

    static ScreenFade fade;
    const Palette black = Filled(0);
    ScreenFade_Init(&fade, rgb.data(), black.data(), 1);
    ScreenFade_Start(&fade, 1);
    // A step puts another palette object in lpDDPal instead of changing the old entries, so the
    // text buffer still holds the old object with its blue of 30. In a one-step fade the first
    // frame already takes 30 to 0.
    DDPalette* before = lpDDPal;
    ScreenFade_Step(&fade);
    EXPECT_EQ(carrier->palette, lpDDPal);
    EXPECT_EQ(lpDDPal->entries[7].blue, 0);
    EXPECT_EQ(lpDDText->palette, before);  // the text buffer keeps its colours
    EXPECT_EQ(lpDDText->palette->entries[7].blue, 30);
}

// Switching the display kind (Alt+Enter) hands the palette over: the new
// carrier takes it and the old one lets go, so nothing shows stale colours.
TEST_P(DisplayPalette, ThePaletteMovesWithTheDisplayKind) {
    Palette rgb{};
    rgb[3 * 7 + 2] = 30;
    SetBackBufferPalette(rgb.data());
    // Two turns go to the other mode and back, so both directions are covered and teardown finds
    // the mode the display started in.
    for (int turn = 0; turn < 2; turn++) {
        fullscreen = !fullscreen;
        // Takes no argument: the flag has to be flipped first, as it decides the carrier.
        MovePaletteToCarrier();
        DDSurface* carrier = fullscreen ? lpDDFront : lpDDBack;
        DDSurface* other = fullscreen ? lpDDBack : lpDDFront;
        EXPECT_EQ(carrier->palette, lpDDPal) << "full screen " << fullscreen;
        EXPECT_EQ(other->palette, nullptr) << "full screen " << fullscreen;
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, DisplayPalette, ::testing::Values(0, 1));

}  // namespace
