/*
 * Checks the timed-call table, the camera that follows the hero and the colour cycle of the
 * outline, all of which work on globals. PlayField puts the call table, sprites, clock and scroll
 * position into a known state before each test, and time moves only when a test changes now_ms.
 * Camera runs one test body over a table of level sizes and hero positions, each with the scroll
 * position it must lead to.
 */
#include <gtest/gtest.h>

#include "core/state.h"
#include "graphics/backdrop.h"
#include "graphics/display.h"
#include "play/lives.h"
#include "play/play_field.h"
#include "playfield/sprite.h"
#include "playfield/timed_calls.h"

namespace {

int calls = 0;
void Count(TimedCall*) { calls++; }

class PlayField : public ::testing::Test {
protected:
    void SetUp() override {
        ClearTimedCalls();
        calls = 0;
        now_ms = 1000;
        ResetSprites();
        restart_pending = 0;
        screen_xpos = screen_ypos = 0;
    }
};

struct CameraCase {
    i32 level_width, level_height;
    f32 hero_x, hero_y;
    // The result depends on where the camera was: a hero at x 400 gives 210 when it starts at 0
    // but 270 when it starts at 300.
    i32 camera_x_before;
    i32 camera_x, camera_y;
};

class Camera : public PlayField, public ::testing::WithParamInterface<CameraCase> {};

}  // namespace

TEST_F(PlayField, ATimedCallRunsWhenDueOnceOrEveryPeriod) {
    ASSERT_EQ(AddTimedCall(50, 0, 0, Count), 0);
    ASSERT_EQ(AddTimedCall(0, TIMED_REPEAT, 0, Count), 1);
    RunTimedCalls();
    EXPECT_EQ(calls, 1);  // only the repeating one, due at once
    // At 1050 the one-shot's 50 ms are up and the repeating call runs again, so calls goes from 1
    // to 3.
    now_ms += 50;
    RunTimedCalls();
    EXPECT_EQ(calls, 3);
    now_ms += 50;
    RunTimedCalls();
    EXPECT_EQ(calls, 4);  // the one-shot is done
    EXPECT_EQ(timed_calls[0].active, 0);
    // Its record is the first free one again.
    EXPECT_EQ(AddTimedCall(10, 0, 0, Count), 0);
}

TEST_F(PlayField, AFullTimedCallTableRefusesMore) {
    // The returned index equals i only because SetUp emptied the table.
    for (int i = 0; i < NUM_TIMED_CALLS; i++) EXPECT_EQ(AddTimedCall(10, 0, 0, Count), i);
    EXPECT_EQ(AddTimedCall(10, 0, 0, Count), -1);
}

TEST_P(Camera, FollowsTheHeroWithinTheLevel) {
    const CameraCase c = GetParam();
    SetCameraLimits(c.level_width, c.level_height);
    InitSprite(sprite[ZELBO], c.hero_x, c.hero_y, 2, 28, nullptr, nullptr, 0, 0, 0);
    screen_xpos = c.camera_x_before;
    FollowHero();
    EXPECT_EQ(screen_xpos, c.camera_x);
    EXPECT_EQ(screen_ypos, c.camera_y);
}

INSTANTIATE_TEST_SUITE_P(
    PlayField, Camera,
    ::testing::Values(CameraCase{800, 460, 100, 380, 300, 0, 240},  // x clamped at 0, not -30; feet 140 down
                      CameraCase{800, 460, 400, 100, 0, 210, 0},    // 190 from the left edge
                      CameraCase{800, 460, 400, 100, 300, 270, 0},  // 130 from the left edge
                      CameraCase{800, 460, 790, 40, 0, 478, 0},     // stops at the level's ends
                      CameraCase{328, 200, 300, 100, 0, 6, 0},      // 6 px to scroll, none down
                      CameraCase{327, 200, 300, 100, 0, 0, 0}));    // too narrow to scroll

TEST_F(PlayField, TheCameraStaysWhileARestartIsPending) {
    SetCameraLimits(800, 460);
    InitSprite(sprite[ZELBO], 500, 100, 2, 28, nullptr, nullptr, 0, 0, 0);
    // Without the flag a hero at x 500 would pull the camera from 0 to 310, keeping him 190 px
    // from the left edge.
    restart_pending = 1;
    FollowHero();
    EXPECT_EQ(screen_xpos, 0);
}

TEST_F(PlayField, TheOutlineColourMovesOneStepEvery21Updates) {
    outline_cycle = {64, 64, 79, 20, 0, 1};
    for (int i = 0; i < 20; i++) StepOutlineColour();
    EXPECT_EQ(outline_cycle.current, 64);
    StepOutlineColour();
    EXPECT_EQ(outline_cycle.current, 65);
    // Fourteen more steps of 21 updates each take the colour from 65 to its upper end, 79.
    for (int i = 0; i < 21 * 14; i++) StepOutlineColour();
    EXPECT_EQ(outline_cycle.current, 79);
    // With this one, 22 updates pass before the check; 78 holds whether the step down falls on the
    // 21st or the 22nd.
    StepOutlineColour();
    for (int i = 0; i < 21; i++) StepOutlineColour();
    EXPECT_EQ(outline_cycle.current, 78);  // and back down
}
