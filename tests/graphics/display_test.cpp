/*
 * Checks how the display picks its size, words its DirectDraw errors and makes, locks and releases
 * its surfaces. The size and error tests call plain functions, while the surface tests work on
 * global state: the fullscreen flag and screen size go in, and the lpDD pointers, back_pitch and
 * back_pixels come out. Because those globals outlive a test, the fixture sets the mode before the
 * body and shuts the display down after it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/state.h"
#include "graphics/display.h"

namespace {

TEST(DisplaySize, CommandLineWordsChooseFromTheModesTable) {
    struct Case {
        const char* line;
        bool fullscreen;
        i32 width, height;
    };
    // Width and height stand or fall together: 641 x 480 gives 320 x 200, not a height of 480. The
    // mode counts too, since 400 x 300 is taken in a window but falls back in fullscreen.
    const Case cases[] = {
        {"abuzelbo width:640 height:480", true, 640, 480},
        {"abuzelbo W width:640 height:480", false, 640, 480},
        {"abuzelbo width:400 height:300", false, 400, 300},
        {"abuzelbo width:400 height:300", true, 320, 200},
        {"abuzelbo width:512 height:384", true, 512, 384},
        {"abuzelbo width:320 height:240", false, 320, 240},
        {"abuzelbo width:641 height:480", false, 320, 200},
        {"abuzelbo width:640", true, 320, 200},
        {"abuzelbo WIDTH:640 HEIGHT:480", true, 320, 200},
        {"abuzelbo height: 480 width:+640x", true, 640, 480},  // atoi rules
        {"abuzelbo", false, 320, 200},
    };
    for (const Case& c : cases) {
        i32 width = 0, height = 0;
        ChooseDisplaySize(c.line, c.fullscreen, &width, &height);
        EXPECT_EQ(width, c.width) << c.line;
        EXPECT_EQ(height, c.height) << c.line;
    }
}

TEST(DisplayErrorText, KnownCodesHaveTheirTextsAndOthersTheDefault) {
    EXPECT_STREQ(DDErrorText(DD_OK), "No error.");
    EXPECT_STREQ(DDErrorText(DDERR_GENERIC), "Generic failure.");
    EXPECT_STREQ(DDErrorText(DDERR_UNSUPPORTED), "Action not supported.");
    EXPECT_STREQ(DDErrorText(DDERR_OUTOFMEMORY), "DirectDraw does not have enough memory to perform the operation.");
    EXPECT_STREQ(DDErrorText(DDERR_OUTOFVIDEOMEMORY), DDErrorText(DDERR_OUTOFMEMORY));
    EXPECT_STREQ(DDErrorText(DDERR_SURFACELOST),
                 "Access to this surface is being refused because the surface memory is gone. The DirectDrawSurface "
                 "object representing this surface should have Restore called on it.");
    EXPECT_STREQ(DDErrorText(-77777777), "Custom DD error.");
    EXPECT_STREQ(DDErrorText(12345), "Unrecognized error value.");
    EXPECT_STRNE(DDErrorText(DDERR_NOTPALETTIZED), "Unrecognized error value.");
}

class Display : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { fullscreen = GetParam(); }
    // Runs even when an ASSERT ends the body early, so a half-made display does not carry over
    // into the next test.
    void TearDown() override {
        ShutdownDisplay();
        fullscreen = 1;
    }
};

TEST_P(Display, StartUpMakesTheSurfacesAndShutdownReleasesThem) {
    ASSERT_EQ(InitDisplay(), 1);
    EXPECT_EQ(screen_width, 320);
    EXPECT_EQ(screen_height, 200);
    ASSERT_NE(lpDDBack, nullptr);
    // The back buffer is 32 pixels larger than the screen on both axes: 320 + 32 and 200 + 32.
    EXPECT_EQ(lpDDBack->width, 352);
    EXPECT_EQ(lpDDBack->height, 232);
    EXPECT_EQ(back_pitch, lpDDBack->pitch);
    EXPECT_EQ(lpDDMiddle->width, 320);
    EXPECT_EQ(lpDDText->width, 1024);
    EXPECT_EQ(lpDDText->height, 20);
    EXPECT_TRUE(lpDDText->has_src_key && lpDDText->has_dest_key);
    EXPECT_EQ(lpDDClipper != nullptr, fullscreen == 0);

    ShutdownDisplay();
    EXPECT_EQ(lpDD4, nullptr);
    EXPECT_EQ(lpDDFront, nullptr);
    EXPECT_EQ(lpDDBack, nullptr);
    EXPECT_EQ(lpDDText, nullptr);
    EXPECT_EQ(lpDDClipper, nullptr);
    ShutdownDisplay();  // nothing left to release
}

TEST_P(Display, LockingHandsOutTheBackBufferAndUnlockingTwiceDoesNothing) {
    EXPECT_EQ(RestoreSurfaces(), 1);  // before start-up
    EXPECT_EQ(LockBackBuffer(), nullptr);
    ASSERT_EQ(InitDisplay(), 1);
    u8* pixels = LockBackBuffer();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(back_pixels, pixels);
    // Rows lie back_pitch bytes apart, which need not equal the width of 352, so the offset is
    // built from the pitch.
    pixels[back_pitch * 231 + 351] = 9;  // the last pixel of the margin
    UnlockBackBuffer();
    EXPECT_EQ(back_pixels, nullptr);
    UnlockBackBuffer();
    // The second unlock must not take the count below zero, or the next lock would start from a
    // wrong state.
    EXPECT_EQ(lpDDBack->locked, 0);
    EXPECT_EQ(LockBackBuffer(), pixels);
    EXPECT_EQ(LockBackBuffer(), nullptr);  // already locked: the lock fails
    EXPECT_NE(std::strstr(LastDDTrace(), "Failure calling Lock (...) in LockBackBuffer (...)"), nullptr);
    UnlockBackBuffer();
}

TEST_P(Display, FailedStartUpReleasesOnlyWhatWasMade) {
    // The back buffer's margin makes it too large for a surface.
    screen_width = kMaxSurfaceSide;
    // The two stages are called separately to show that DirectDraw itself starts and only the
    // surfaces fail.
    ASSERT_EQ(InitDirectDraw(), 1);
    EXPECT_EQ(DDCreateMainSurfaces(), 0);
    EXPECT_NE(lpDDFront, nullptr);
    EXPECT_EQ(lpDDBack, nullptr);
    ShutdownDisplay();
    EXPECT_EQ(lpDD4, nullptr);
    EXPECT_EQ(lpDDFront, nullptr);
    // The width is a global, so the oversized value would otherwise reach the next start-up.
    screen_width = GWIDTH;
}

INSTANTIATE_TEST_SUITE_P(BothModes, Display, ::testing::Values(0, 1));

}  // namespace
