/*
 * Checks how the visible part of a backdrop reaches the back buffer and how the drifting camera
 * moves that view. The backdrop tests paint a surface with a position-dependent pattern, set
 * backdrop_x and backdrop_y, call UpdateBackdrop and compare the play area pixel by pixel, with
 * soft_blit off and on. The camera test needs no display: it steps a DriftCamera and reads the
 * view position from the globals screen_xpos and screen_ypos.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/frame_timing.h"
#include "core/options.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "graphics/display.h"
#include "graphics/present.h"
#include "play/play_field.h"

namespace {

class Backdrop : public ::testing::Test {
protected:
    void SetUp() override {
        fullscreen = 0;
        ASSERT_EQ(InitDisplay(), 1);
    }
    void TearDown() override {
        ShutdownDisplay();
        fullscreen = 1;
        soft_blit = 0;
    }
    // A backdrop whose every pixel tells where it is.
    void MakeBackdrop(i32 width, i32 height) {
        lpDDBackdrop = CreateOffscreenSurface(width, height, 0);
        ASSERT_NE(lpDDBackdrop, nullptr);
        for (i32 y = 0; y < height; y++)
            for (i32 x = 0; x < width; x++) lpDDBackdrop->memory[y * lpDDBackdrop->pitch + x] = Expected(x, y);
    }
    // Values run from 1 to 254, so a backdrop pixel is never 0 and can't be mistaken for black.
    static u8 Expected(i32 x, i32 y) { return static_cast<u8>(1 + (x * 7 + y * 3) % 254); }
    std::vector<u8> PlayArea() {
        // Gathers only the visible pixels, row by row, leaving out whatever the pitch adds to a
        // row.
        std::vector<u8> area;
        for (i32 y = 0; y < screen_height; y++)
            for (i32 x = 0; x < screen_width; x++) area.push_back(lpDDBack->memory[y * back_pitch + x]);
        return area;
    }
    void ShowAt(i32 x, i32 y) {
        backdrop_x = x;
        backdrop_y = y;
    }
};

TEST_F(Backdrop, CopiesTheViewIntoThePlayAreaWithOrWithoutSoftBlit) {
    MakeBackdrop(800, 300);
    ShowAt(123, 45);
    ASSERT_EQ(UpdateBackdrop(), 1);
    const std::vector<u8> blitted = PlayArea();
    for (i32 y = 0; y < screen_height; y++)
        for (i32 x = 0; x < screen_width; x++)
            ASSERT_EQ(blitted[static_cast<std::size_t>(y * screen_width + x)], Expected(x + 123, y + 45));
    // Cleared so that the second comparison can't pass on pixels left by the first copy.
    Surface_FillBlack(lpDDBack);
    soft_blit = 1;
    ASSERT_EQ(UpdateBackdrop(), 1);
    EXPECT_EQ(PlayArea(), blitted);
}

// A backdrop smaller than the play area shows what it has; the rest is black.
TEST_F(Backdrop, SmallBackdropLeavesTheRestOfThePlayAreaBlack) {
    for (int soft : {0, 1}) {
        soft_blit = soft;
        Surface_FillBlack(lpDDBackdrop);
        MakeBackdrop(100, 60);
        // Filled with a colour other than black, so the black border must come from UpdateBackdrop
        // itself.
        std::fill(lpDDBack->memory, lpDDBack->memory + back_pitch * lpDDBack->height, u8{99});
        ShowAt(-10, 20);
        ASSERT_EQ(UpdateBackdrop(), 1);
        const std::vector<u8> area = PlayArea();
        for (i32 y = 0; y < screen_height; y++) {
            for (i32 x = 0; x < screen_width; x++) {
                const i32 bx = x - 10, by = y + 20;
                // At (-10, 20) the backdrop covers columns 10 to 109 and rows 0 to 39 of the play
                // area.
                const u8 expected = bx >= 0 && bx < 100 && by < 60 ? Expected(bx, by) : 0;
                ASSERT_EQ(area[static_cast<std::size_t>(y * screen_width + x)], expected) << x << "," << y;
            }
        }
        Surface_Release(lpDDBackdrop);
        lpDDBackdrop = nullptr;
    }
    EXPECT_EQ(UpdateBackdrop(), 0);  // no backdrop: nothing is copied
}

TEST(DriftCamera, TurnsAtTheEdgesAndKeepsInsideTheLevel) {
    const f32 saved_factor = speed_factor;
    speed_factor = 2.0f;
    DriftCamera drift{675.5f, 10.0f, kDriftSpeed, 0.0f, 0, -1, -1};
    StepDriftCamera(&drift, 1000, 300);  // max x = 680
    EXPECT_FLOAT_EQ(drift.x, 676.3f);
    EXPECT_EQ(screen_xpos, 676);
    // At 0.8 a step, 676.3 would reach 680.3 on the fifth step, past the limit, so the camera has
    // turned by the sixth.
    for (int i = 0; i < 6; i++) StepDriftCamera(&drift, 1000, 300);
    EXPECT_FLOAT_EQ(drift.vx, -kDriftSpeed);
    EXPECT_TRUE(drift.vy == 0.0f || drift.vy == -0.2f || drift.vy == -0.4f) << drift.vy;
    EXPECT_LE(screen_xpos, 680);

    // A pending start position is taken on the next step.
    drift = DriftCamera{0, 0, kDriftSpeed, 0, 0, 200, 50};
    StepDriftCamera(&drift, 1000, 300);
    EXPECT_EQ(drift.pending_x, -1);
    // The tolerance leaves room for one step of 0.8 after the jump.
    EXPECT_NEAR(drift.x, 200.0f, 0.81f);
    EXPECT_EQ(screen_ypos, 50);

    // A level no larger than the play area holds the view at its corner.
    drift = DriftCamera{0, 0, kDriftSpeed, kDriftSpeed, 0, -1, -1};
    for (int i = 0; i < 5; i++) StepDriftCamera(&drift, 200, 100);
    EXPECT_EQ(screen_xpos, 0);
    EXPECT_EQ(screen_ypos, 0);
    speed_factor = saved_factor;
}

}  // namespace
