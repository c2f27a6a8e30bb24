/*
 * Checks WinScreenDumpA, which shows the back buffer's play area on lpDDFront, and the SoftBlit
 * copy. CountPresentation is hooked in to count the frames that get through and note whether they
 * waited for the refresh. What WinScreenDumpA does depends on global flags, so SetUp sets them to
 * let frames pass and the tests change the ones they are about. Fades, colour resets and frame
 * timing are driven by the same call and are checked through it.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/frame_timing.h"
#include "core/options.h"
#include "core/state.h"
#include "graphics/display.h"
#include "graphics/palette.h"
#include "graphics/present.h"
#include "input/pointer.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "shell/main_window.h"

namespace {

int presentations = 0;
bool last_wait = false;
void CountPresentation(const DDSurface*, bool wait_for_refresh) {
    presentations++;
    last_wait = wait_for_refresh;
}

class Presentation : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        fullscreen = GetParam();
        // A window at its start-up size, twice the play area.
        ASSERT_TRUE(StartPlatform(true));
        ASSERT_TRUE(CreateGameWindow(" ", 640, 400, true));
        ASSERT_EQ(InitDisplay(), 1);
        SetPresentFunction(CountPresentation);
        presentations = 0;
        app_active = 1;
        closing = 0;
        mouse_moved = 1;
        force_present = 0;
        async_blit = 0;
        color_reset = 0;
        screen_fade.active = 0;
    }
    void TearDown() override {
        SetPresentFunction(nullptr);
        ShutdownDisplay();
        DestroyGameWindow();
        fullscreen = 1;
        mouse_moved = 0;
    }
};

TEST_P(Presentation, ShowsThePlayAreaThroughThePaletteInForce) {
    std::array<u8, kPaletteBytes> rgb{};
    for (int i = 0; i < kPaletteBytes; i++) rgb[static_cast<std::size_t>(i)] = static_cast<u8>(i * 5);
    SetBackBufferPalette(rgb.data());
    u8* pixels = LockBackBuffer();
    ASSERT_NE(pixels, nullptr);
    // The back buffer is larger than the play area, and its margin gets 200. Inside, x ^ y is cut
    // to a byte: at (300, 100) it is 328, stored as 72. Copying with the wrong pitch or origin
    // breaks the pattern.
    for (i32 y = 0; y < lpDDBack->height; y++)
        for (i32 x = 0; x < lpDDBack->width; x++)
            pixels[y * back_pitch + x] = x >= screen_width || y >= screen_height ? 200 : static_cast<u8>(x ^ y);
    UnlockBackBuffer();
    WinScreenDumpA();
    EXPECT_EQ(presentations, 1);
    EXPECT_TRUE(last_wait);
    ASSERT_EQ(lpDDFront->width, screen_width);
    for (i32 y = 0; y < screen_height; y++)
        for (i32 x = 0; x < screen_width; x++)
            ASSERT_EQ(lpDDFront->memory[y * lpDDFront->pitch + x], static_cast<u8>(x ^ y)) << x << "," << y;
    EXPECT_TRUE(std::equal(rgb.begin(), rgb.end(), lpDDFront->display_colours));
}

TEST_P(Presentation, SkipsUntilForcedWhileInactiveClosingOrBeforeTheMouseMoved) {
    const int before = present_count;
    // Each of the three calls has just one flag in the way: no mouse movement, then inactive, then
    // closing.
    mouse_moved = 0;
    WinScreenDumpA();
    app_active = 0;
    mouse_moved = 1;
    WinScreenDumpA();
    app_active = 1;
    closing = 1;
    WinScreenDumpA();
    EXPECT_EQ(present_count, before);
    EXPECT_EQ(presentations, 0);

    // closing is still 1, so the force overrides it. The flag is used up by that frame, and the
    // next call is skipped again.
    force_present = 1;  // a paint message gets one frame through
    WinScreenDumpA();
    EXPECT_EQ(present_count, before + 1);
    EXPECT_EQ(presentations, 1);
    EXPECT_EQ(force_present, 0);
    WinScreenDumpA();
    EXPECT_EQ(presentations, 1);
}

TEST_P(Presentation, AsyncBlitPresentsWithoutWaiting) {
    async_blit = 1;
    WinScreenDumpA();
    EXPECT_EQ(presentations, 1);
    EXPECT_FALSE(last_wait);
}

TEST_P(Presentation, FadeStepsOnlyOnPresentedFramesAndColourResetOutsideFades) {
    std::array<u8, kPaletteBytes> white;
    white.fill(255);
    // Two steps take three frames. The call made while inactive leaves the counter at 0, so no
    // part of the fade is lost unseen.
    ScreenFade_Init(&screen_fade, black_palette, white.data(), 2);
    ScreenFade_Start(&screen_fade, 1);
    app_active = 0;
    WinScreenDumpA();
    EXPECT_EQ(screen_fade.counter, 0);
    app_active = 1;
    for (int frame = 0; frame < 3; frame++) WinScreenDumpA();
    EXPECT_EQ(screen_fade.active, 0);
    EXPECT_EQ(lpDDFront->display_colours[0], 255);

    DDSurface* carrier = fullscreen ? lpDDFront : lpDDBack;
    // With no fade running, a frame does not put a missing palette back by itself; color_reset
    // makes it do so.
    Surface_SetPalette(carrier, nullptr);
    WinScreenDumpA();
    EXPECT_EQ(carrier->palette, nullptr);
    color_reset = 1;
    WinScreenDumpA();
    EXPECT_EQ(carrier->palette, lpDDPal);
}

// Skipped frames leave the count and the 32-frame interval alone, and
// presented ones stamp their times.
TEST_P(Presentation, CountsAttemptsAndTimesEvery32nd) {
    UseVirtualClock(1000);
    const int start = present_count;
    // Line the count up with a multiple of 32, then time 32 frames of 10 ms.
    do WinScreenDumpA();
    while (present_count % 32 != 0);
    // The clock stood at 1000 while the count was lined up, so the mark is 1000 and 32 x 10 ms
    // later the interval is 320, at time 1320.
    for (int frame = 0; frame < 32; frame++) {
        AdvanceVirtualClock(10);
        WinScreenDumpA();
    }
    EXPECT_EQ(interval_per_32, 320u);
    EXPECT_EQ(present_times[0], 1320u);
    EXPECT_EQ(present_times[2], 1320u);

    const int counted = present_count;
    app_active = 0;  // a minimised or inactive window: nothing happens
    // 40 calls, more than 32, so counting skipped ones would reach a multiple of 32 and change the
    // interval.
    for (int frame = 0; frame < 40; frame++) {
        AdvanceVirtualClock(50);
        WinScreenDumpA();
    }
    EXPECT_EQ(present_count, counted);
    EXPECT_EQ(interval_per_32, 320u);
    EXPECT_GT(present_count, start);
    UseRealClock();
}

// The time before the first presentation is start-up, not frame time.
TEST_P(Presentation, TheFirst32FramesOnlySetTheMark) {
    UseVirtualClock(5000);
    ASSERT_EQ(present_count, 0);  // the display has just started
    for (int frame = 0; frame < 32; frame++) {
        AdvanceVirtualClock(20);
        WinScreenDumpA();
    }
    EXPECT_EQ(present_count, 32);
    // At frame 32 there is no earlier mark to measure from, so the interval stays 0 although 640
    // ms have passed; frame 64 is the first to give one.
    EXPECT_EQ(interval_per_32, 0u);
    for (int frame = 0; frame < 32; frame++) {
        AdvanceVirtualClock(20);
        WinScreenDumpA();
    }
    EXPECT_EQ(interval_per_32, 640u);
    UseRealClock();
}

INSTANTIATE_TEST_SUITE_P(BothModes, Presentation, ::testing::Values(0, 1));

TEST(SoftBlit, CopiesExactlyTheDestinationRectangle) {
    DDSurface *src = nullptr, *dst = nullptr;
    ASSERT_EQ(Surface_CreateOffscreen(400, 260, &src), DD_OK);
    ASSERT_EQ(Surface_CreateOffscreen(352, 232, &dst), DD_OK);
    // Values run from 1 to 250, so a 0 in the destination means not copied. Pixel (0, 0) comes
    // from (30, 40): 1 + (30 + 120) % 250 = 151.
    for (i32 y = 0; y < src->height; y++)
        for (i32 x = 0; x < src->width; x++) src->memory[y * src->pitch + x] = static_cast<u8>(1 + (x + 3 * y) % 250);
    const DDRect dst_rect{0, 0, 320, 200};
    const DDRect src_rect{30, 40, 400, 260};  // larger: its size is not used
    EXPECT_EQ(SoftBlit(&dst_rect, dst, &src_rect, src), DD_OK);
    for (i32 y = 0; y < dst->height; y++) {
        for (i32 x = 0; x < dst->width; x++) {
            const u8 expected = x < 320 && y < 200 ? src->memory[(y + 40) * src->pitch + x + 30] : 0;
            ASSERT_EQ(dst->memory[y * dst->pitch + x], expected) << x << "," << y;
        }
    }
    // The copy has to leave no lock behind, on either surface.
    EXPECT_EQ(src->locked + dst->locked, 0);

    // A locked surface cannot be copied into.
    DDSurfaceDesc desc;
    Surface_Lock(dst, &desc);
    EXPECT_EQ(SoftBlit(&dst_rect, dst, &src_rect, src), DDERR_SURFACEBUSY);
    Surface_Unlock(dst);
    Surface_Release(src);
    Surface_Release(dst);
}

}  // namespace
