/*
 * Drives the hero's controls by setting held keys and running frames, then reads the hero sprite
 * and the play globals to see what happened. Tests that need the whole frame call Frames; those
 * that check a single rule call ControlHero or LookMode directly, so the rest of the frame does
 * not run in between. The last tests load the hero's sprite bank and check that the sequences of
 * each animation set use frames the bank holds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../graphics/bank_fixture.h"
#include "../playfield/test_level.h"
#include "core/state.h"
#include "graphics/sprite_bank.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace {

class HeroControl : public HeroLevel {
protected:
    // Take-off times while Space is held for `ms`.
    std::vector<u32> HoldSpaceFor(u32 ms) {
        std::vector<u32> take_offs;
        Hold(SCAN_SPACE);
        // A take-off shows as a changed jump time, so at most one is counted per frame. The loop
        // starts at 0, so at least one frame runs for any ms above 0.
        for (u32 t = 0; t < ms; t += FRAME_MS) {
            const u32 before = last_jump_time;
            Frames(1);
            if (last_jump_time != before) take_offs.push_back(last_jump_time);
        }
        Hold(SCAN_SPACE, false);
        return take_offs;
    }
};

}  // namespace

TEST_F(HeroControl, HoldingSpaceJumpsAtMostOncePerSecond) {
    PlaceHero(100, GROUND);
    const std::vector<u32> take_offs = HoldSpaceFor(5000);
    // Without several take-offs the loop below would compare nothing and pass.
    ASSERT_GE(take_offs.size(), 3u);
    for (size_t i = 1; i < take_offs.size(); i++) EXPECT_GT(take_offs[i] - take_offs[i - 1], 1000u);
}

TEST_F(HeroControl, NoJumpFromALowFloor) {
    map.Floor(0, map.width - 1, GROUND, kLowFloorColour);
    PlaceHero(100, GROUND);
    EXPECT_TRUE(HoldSpaceFor(3000).empty());
    EXPECT_EQ(hero->fYPos, GROUND);
}

TEST_F(HeroControl, AJumpSetsTheRestartPoint) {
    map.Floor(0, 300, 150);
    PlaceHero(100, 150);
    HoldSpaceFor(10);
    EXPECT_EQ(safe_x, hero->fXPos);
    EXPECT_EQ(safe_y, 150);
    EXPECT_EQ(run_speed, 12.0f);
}

struct BurstCase {
    i32 power;
    bool space_too;
    i32 power_after;
    i16 burst_after;
};

// HeroLevel already is a gtest fixture, so only the parameter interface is mixed in; TestWithParam
// would bring in a second Test base.
class Burst : public HeroLevel, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(Burst, ZBuysABurstWithPowerAboveTwoThousand) {
    const BurstCase c = GetParam();
    PlaceHero(100, GROUND);
    last_jump_time = now_ms;  // Space, if held, cannot jump
    power = c.power;
    Hold(SCAN_Z);
    Hold(SCAN_SPACE, c.space_too);
    ControlHero();
    EXPECT_EQ(power, c.power_after);
    EXPECT_EQ(burst, c.burst_after);
}

// The burst needs more than 2000 and costs 960: 2001 leaves 1041, while 2000 buys nothing. With
// Space held as well, even 22000 buys nothing.
INSTANTIATE_TEST_SUITE_P(HeroControl, Burst,
                         ::testing::Values(BurstCase{2000, false, 2000, 0}, BurstCase{2001, false, 1041, 350},
                                           BurstCase{22000, true, 22000, 0}));

TEST_F(HeroControl, ABurstRaisesTheTopSpeedAndRunsDownOnePerTick) {
    PlaceHero(100, GROUND);
    Hold(SCAN_Z);
    Frames(1);
    Hold(SCAN_Z, false);
    ASSERT_EQ(burst, 350);
    // This frame takes burst from 350 to 349; the next 100 leave 249, and 249 more bring it to 0.
    Frames(1);
    EXPECT_EQ(hero->max_x_vel, 2.0f + 10);  // 350 / 32
    Frames(100);
    EXPECT_EQ(burst, 249);
    Frames(249);
    EXPECT_EQ(burst, 0);
    EXPECT_EQ(hero->max_x_vel, 2.0f);
    // Spent: Z buys the next one.
    Hold(SCAN_Z);
    Frames(1);
    EXPECT_EQ(burst, 350);
}

TEST_F(HeroControl, ReleasingTheKeysInTheAirStopsSidewaysAtOnce) {
    PlaceHero(100, GROUND);
    Hold(SCAN_RIGHT);
    Hold(SCAN_SPACE);
    Frames(40);
    Hold(SCAN_SPACE, false);
    ASSERT_EQ(hero->StateFlag, STATE_AIRBORNE);
    EXPECT_GT(hero->XVel, 0);
    Hold(SCAN_RIGHT, false);
    // One frame for the release to take effect; his x is compared only from then on.
    Frames(1);
    const f32 x = hero->fXPos;
    Frames(5);
    EXPECT_EQ(hero->fXPos, x);
}

struct BoundsCase {
    f32 x, y;
    f32 x_after, y_after;
};

class Bounds : public HeroLevel, public ::testing::WithParamInterface<BoundsCase> {};

// The upper bounds follow from the level's size: 640 - 20 = 620 and 240 + 50 = 290. The last case
// sits exactly on the lower bounds and stays put, so they are inclusive.
TEST_P(Bounds, KeepTheHeroInTheLevel) {
    const BoundsCase c = GetParam();
    PlaceHero(100, GROUND);
    hero->fXPos = c.x;
    hero->fYPos = c.y;
    ControlHero();
    EXPECT_EQ(hero->fXPos, c.x_after);
    EXPECT_EQ(hero->fYPos, c.y_after);
}

// The test level is 640 x 240: bounds x 16 .. 620, y -10 .. 290.
INSTANTIATE_TEST_SUITE_P(HeroControl, Bounds,
                         ::testing::Values(BoundsCase{10, 100, 16, 100}, BoundsCase{700, 100, 620, 100},
                                           BoundsCase{300, -50, 300, -10}, BoundsCase{300, 400, 300, 290},
                                           BoundsCase{16, -10, 16, -10}));

TEST_F(HeroControl, NothingMovesHimOutsidePlayOrWhilePraying) {
    PlaceHero(100, GROUND);
    Hold(SCAN_RIGHT);
    game_mode = MODE_TITLE;
    Frames(50);
    EXPECT_EQ(hero->fXPos, 100);
    game_mode = MODE_PLAY;
    // Right is still held and play is on again, so Param alone has to keep him still.
    hero->Param = 3;
    Frames(50);
    EXPECT_EQ(hero->fXPos, 100);
}

struct LookCase {
    std::vector<i32> keys;
    f32 dx, dy;
};

class Look : public HeroLevel, public ::testing::WithParamInterface<LookCase> {};

// One step of the look mode at 1.5 ticks per frame: the first held key of
// Left, Right, Up, Down moves the hero 3 px, and nothing else moves him.
TEST_P(Look, TheFirstHeldKeyMovesTheHeroTwoPixelsATick) {
    const LookCase c = GetParam();
    PlaceHero(100, GROUND);
    // Leftover speeds, which the step must clear rather than add to his position.
    hero->XVel = 1.5f;
    hero->Yvel = 0.5f;
    speed_factor = 1.5f;
    for (i32 scan : c.keys) Hold(scan);
    LookMode();
    EXPECT_EQ(hero->fXPos, 100 + c.dx);
    EXPECT_EQ(hero->fYPos, GROUND + c.dy);
    EXPECT_EQ(hero->XVel, 0);
    EXPECT_EQ(hero->Yvel, 0);
}

// Where two keys are held, the one that loses is pressed first, so the outcome follows the fixed
// order of the checks and not the order of pressing.
INSTANTIATE_TEST_SUITE_P(HeroControl, Look,
                         ::testing::Values(LookCase{{}, 0, 0}, LookCase{{SCAN_LEFT}, -3, 0},
                                           LookCase{{SCAN_RIGHT}, 3, 0}, LookCase{{SCAN_UP}, 0, -3},
                                           LookCase{{SCAN_DOWN}, 0, 3}, LookCase{{SCAN_RIGHT, SCAN_LEFT}, -3, 0},
                                           LookCase{{SCAN_DOWN, SCAN_RIGHT}, 3, 0},
                                           LookCase{{SCAN_DOWN, SCAN_UP}, 0, -3},
                                           LookCase{{SCAN_SPACE, SCAN_Z, SCAN_RIGHT_CTRL}, 0, 0}));

// The position goes straight into the window title, which keeps it: no
// status time is set that would clear it at the end of the frame.
TEST_F(HeroControl, LookModeShowsWhereTheHeroIsInTheTitle) {
    ASSERT_TRUE(StartPlatform(true));
    ASSERT_TRUE(CreateGameWindow(" ", 640, 400, true));
    PlaceHero(100, GROUND);
    Hold(SCAN_UP);
    for (const i32 full : {0, 1}) {
        fullscreen = full;
        // Cleared before each call, so whatever LookMode stores in either of the two shows in the
        // checks below.
        title_restore_time = 0;
        top_message[0] = 0;
        LookMode();
        EXPECT_EQ(title_restore_time, 0u);
        EXPECT_STREQ(top_message, "");
    }
    fullscreen = 0;
    EXPECT_STREQ(GameWindowTitle(), "x:100.000000 y:196.000000");
    DestroyGameWindow();
}

TEST_F(HeroControl, LookModeTakesTheControlsPlaceInTheFrame) {
    PlaceHero(100, GROUND);
    look_mode = 1;
    Hold(SCAN_RIGHT);
    Hold(SCAN_SPACE);
    Hold(SCAN_RIGHT_CTRL);
    // Ten frames of one tick at 2 pixels each take him from 100 to 120.
    Frames(10);
    look_mode = 0;
    // He glides along without walking, jumping or throwing.
    EXPECT_EQ(hero->fXPos, 120);
    EXPECT_EQ(hero->AnimBase, SEQ_STAND_RIGHT);
    EXPECT_EQ(hero->StateFlag, STATE_STANDING);
    EXPECT_EQ(last_jump_time, 0u);
    EXPECT_EQ(last_throw, 0u);
}

namespace {

// Every frame number a sequence shows.
std::vector<i16> FramesOf(const i16* sequence) {
    std::vector<i16> frames;
    // A sequence is a row of pairs, a frame number and the number that goes with it, hence the
    // steps of two. Wrap and finish codes end the walk like the stop code; other negative codes
    // are passed over together with their second number.
    for (const i16* s = sequence; s[0] != ANIM_STOP; s += 2) {
        if (s[0] == ANIM_WRAP || s[0] == ANIM_FINISH || s[0] == ANIM_FINISH_2) break;
        if (s[0] >= 0) frames.push_back(s[0]);
    }
    return frames;
}

}  // namespace

TEST(LoadHero, LoadsTheHeroBankAndFourLooksThatItHolds) {
    SetDataDir(ZELBO_TEST_DATA_DIR);
    const i32 frames = LoadHero();
    ASSERT_GT(frames, 0);
    EXPECT_EQ(sprite_bank.frame_count, frames);
    for (int set = 0; set < NUM_ANIM_SETS; set++) {
        for (int i = 0; i < ANIM_SET_SIZE; i++) {
            // Must stop the test on null, because FramesOf reads through the pointer on the next
            // line.
            ASSERT_NE(anim_sets[set][i], nullptr) << "set " << set << " sequence " << i;
            const std::vector<i16> shown = FramesOf(anim_sets[set][i]);
            EXPECT_FALSE(shown.empty());
            for (i16 frame : shown)
                EXPECT_TRUE(IsSpriteFrame(static_cast<u32>(frame))) << "set " << set << " sequence " << i << " frame " << frame;
        }
    }
    // Set 1 walks like the hero, in the first other look.
    EXPECT_EQ(FramesOf(anim_sets[1][ANIM_WALK_RIGHT_36]), (std::vector<i16>{25 + 327, 27 + 327}));
    EXPECT_EQ(anim_sets[1][ANIM_WALK_RIGHT_36][1], 36);
    FreeAnimSets();
    FreeSpriteBank();
}

// No bank is written into the temporary data directory, so both the result and the bank's own
// frame count must be 0.
TEST(LoadHero, AMissingBankLoadsNothing) {
    TempDataDir dir("load_hero_missing");
    EXPECT_EQ(LoadHero(), 0);
    EXPECT_EQ(sprite_bank.frame_count, 0);
    FreeAnimSets();
}
