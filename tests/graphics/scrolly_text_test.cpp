/*
 * Checks the message box. ShowMessage renders the text onto lpDDText and starts it at the right;
 * ScrollyText_BlitEx, called once a frame, copies the visible part to lpDDBack and moves the text.
 * It first slides left while text_indent falls from 210 to 0, then scrolls out at the left edge.
 * Time comes from now_ms, which the tests set by hand, and the box's state is global, so it is
 * reset around each test.
 */
#include "graphics/scrolly_text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/palette.h"
#include "core/state.h"
#include "graphics/display.h"
#include "graphics/palette.h"
#include "graphics/text.h"

namespace {

// Has to differ from the orange and black of the text, as pixels with this value count as not
// written.
constexpr u8 kUntouched = 77;

// The back buffer and the 1024 x 20 text surface with its colour key, as
// the display makes them, over the game's palette.
class MessageBox : public ::testing::Test {
protected:
    void SetUp() override {
        std::memcpy(game_palette, pal::GamePalette().data(), kPaletteBytes);
        if (!quiz_font) CreateFonts();
        ASSERT_EQ(Surface_CreateOffscreen(GWIDTH + kBackBufferMargin, GHEIGHT + kBackBufferMargin, &lpDDBack), DD_OK);
        ASSERT_EQ(Surface_CreateOffscreen(1024, 20, &lpDDText), DD_OK);
        Surface_SetColorKey(lpDDText, DDCKEY_SRCBLT, 0xFFFFFF, 0xFFFFFF);
        ClearBack();
        now_ms = 5000;
        scroll_tick = 0;
        message_until = 0;
        ResetMessageBox();
    }
    void TearDown() override {
        Surface_Release(lpDDBack);
        Surface_Release(lpDDText);
        lpDDBack = lpDDText = nullptr;
        ResetMessageBox();
        std::memset(game_palette, 0, kPaletteBytes);
        now_ms = 0;
    }
    void ClearBack() { std::memset(lpDDBack->memory, kUntouched, lpDDBack->pitch * lpDDBack->height); }
    u8 Back(int x, int y) const { return lpDDBack->memory[y * lpDDBack->pitch + x]; }
    // Columns of the back buffer holding any of the text, leftmost and
    // rightmost; every written pixel must lie in the strip and be orange
    // or black.
    void WrittenColumns(int* left, int* right) const {
        *left = 1 << 20;
        *right = -1;
        // If nothing was written, right stays -1, which is how tests recognise an empty box.
        for (int y = 0; y < lpDDBack->height; y++)
            for (int x = 0; x < lpDDBack->width; x++) {
                const u8 value = Back(x, y);
                if (value == kUntouched) continue;
                EXPECT_TRUE(value == pal::kTextOrange || value == pal::kBlack) << x << "," << y;
                EXPECT_TRUE(y >= 180 && y < 199 && x >= 2 && x < 318) << x << "," << y;
                *left = std::min(*left, x);
                *right = std::max(*right, x);
            }
    }
};

TEST_F(MessageBox, TextIsRenderedOrangeWithAShadowOnTheKeyColour) {
    ASSERT_EQ(RenderMessageText("You have %d coins", 12), 1);
    EXPECT_EQ(text_width, TextWidth(quiz_font, "You have 12 coins"));
    EXPECT_EQ(text_scroll, 0);
    int orange = 0, black = 0;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 1024; x++) {
            const u8 value = lpDDText->memory[y * lpDDText->pitch + x];
            // 255 is the key colour, white. Drawing keeps to 316 x 18 pixels of the 1024 x 20
            // surface, the width of the strip from x = 2 to 317.
            EXPECT_TRUE(value == 255 || ((value == pal::kTextOrange || value == 0) && x < 316 && y < 18))
                << x << "," << y;
            orange += value == pal::kTextOrange;
            black += value == 0;
        }
    EXPECT_GT(orange, 0);
    EXPECT_GT(black, 0);
}

TEST_F(MessageBox, ShortTextShowsWholeAtOnceAndSlidesLeftEveryFourthFrame) {
    ShowMessage("Wrong Answer!", 20000);
    // 106 is 316 - 210, the room right of the starting indent, so a narrower text is in view from
    // the first frame. The strip begins at x = 2, hence 2 + 210 = 212 below.
    ASSERT_LT(text_width, 106);
    EXPECT_EQ(text_indent, 210);
    int left = 0, right = 0;
    ASSERT_EQ(ScrollyText_BlitEx(), 1);
    WrittenColumns(&left, &right);
    EXPECT_GE(left, 212);
    EXPECT_LE(right, 212 + text_width);
    EXPECT_GT(right - left, text_width / 2);
    const int first_left = left;

    // Four frames move the text one pixel: after 40 more, ten pixels.
    for (int i = 0; i < 40; i++) ScrollyText_BlitEx();
    ClearBack();
    // This is call 42: ten whole groups of four and two calls of the eleventh, whose move has been
    // made by then, which gives 11 and not 10.
    ScrollyText_BlitEx();
    WrittenColumns(&left, &right);
    EXPECT_EQ(left, first_left - 11);
    EXPECT_EQ(text_indent, 210 - 11);
}

TEST_F(MessageBox, TextReachesTheEdgeThenScrollsOutAndTheBoxGoesEmpty) {
    ShowMessage("Invincibility over!!", 60000);
    // One pixel every four calls, so 840 calls use up the indent. now_ms stands still meanwhile,
    // so the box cannot time out.
    for (int i = 0; i < 4 * 210; i++) ScrollyText_BlitEx();
    EXPECT_EQ(text_indent, 0);
    EXPECT_EQ(text_scroll, 0);
    ClearBack();
    ASSERT_EQ(ScrollyText_BlitEx(), 1);
    int left = 0, right = 0;
    WrittenColumns(&left, &right);
    EXPECT_LE(left, 3);
    // Scrolled out at the left, one pixel every four frames: then nothing
    // is copied, but the box stays on until its time is up.
    for (int i = 0; i < 4 * text_width; i++) ScrollyText_BlitEx();
    ClearBack();
    EXPECT_EQ(ScrollyText_BlitEx(), 0);
    WrittenColumns(&left, &right);
    EXPECT_EQ(right, -1);
    EXPECT_EQ(message_on, 1);
}

TEST_F(MessageBox, LongTextIsCutAtTheBoxesRightEdge) {
    ShowMessage("You have survived One Hit Death Mode! Well done, keep going and collect the letters", 60000);
    ASSERT_GT(text_width, 106);
    int left = 0, right = 0;
    for (int i = 0; i < 300; i++) {
        ClearBack();
        ScrollyText_BlitEx();
        WrittenColumns(&left, &right);
        ASSERT_LT(right, 318) << "frame " << i;
    }
}

TEST_F(MessageBox, BoxSwitchesOffWhenItsTimeIsUpEvenMidScroll) {
    ShowMessage("Invincibility over!!", 2000);
    EXPECT_EQ(message_until, 7000u);
    // 101 calls, the last at exactly 7000, when the box is still on: it goes off only once now_ms
    // is past message_until. The loop leaves now_ms at 7020, so it is set again below.
    for (now_ms = 5000; now_ms <= 7000; now_ms += 20) ScrollyText_BlitEx();
    EXPECT_EQ(message_on, 1);
    now_ms = 7001;
    ScrollyText_BlitEx();
    EXPECT_EQ(message_on, 0);
    EXPECT_EQ(message_until, 0u);
    ClearBack();
    EXPECT_EQ(ScrollyText_BlitEx(), 0);
    int left = 0, right = 0;
    WrittenColumns(&left, &right);
    EXPECT_EQ(right, -1);
}

TEST_F(MessageBox, NewMessageReplacesTheOldAndStartsAgainFromTheRight) {
    ShowMessage("Invincibility over!!", 60000);
    // Moves the first text by 25 pixels, so the 210 below can only come from a fresh start.
    for (int i = 0; i < 100; i++) ScrollyText_BlitEx();
    ShowMessage("One Hit Death Mode!", 60000);
    EXPECT_EQ(text_indent, 210);
    EXPECT_EQ(text_width, TextWidth(quiz_font, "One Hit Death Mode!"));
}

TEST_F(MessageBox, WithoutTheTextSurfaceNothingIsCopiedButTheTextMovesOn) {
    ShowMessage("Invincibility over!!", 60000);
    Surface_Release(lpDDText);
    lpDDText = nullptr;
    EXPECT_EQ(RenderMessageText("%s", "lost"), 0);
    // Read after the failed render, so only the eight copies can account for the two pixels.
    const i32 indent = text_indent;
    for (int i = 0; i < 8; i++) EXPECT_EQ(ScrollyText_BlitEx(), 0);
    EXPECT_EQ(text_indent, indent - 2);
    int left = 0, right = 0;
    WrittenColumns(&left, &right);
    EXPECT_EQ(right, -1);
}

}  // namespace
