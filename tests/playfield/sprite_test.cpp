/*
 * Checks the sprite engine on bare records, without a level: set-up, animation, motion, blinking,
 * invincibility, jitter and points, with the random and sine helpers. StepSprite ties most of it
 * together: it wakes a sleeping sprite, advances the animation, runs the routine and then moves,
 * in that order. The tests drive time through StepAt, and sequences count in ticks of 14 ms. An
 * is_active of 1 means shown, -1 hidden but still running, and 0 asleep.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/frame_timing.h"
#include "core/game_mode.h"
#include "core/play_state.h"
#include "core/random.h"
#include "core/state.h"
#include "platform/clock.h"
#include "playfield/level_parts.h"
#include "playfield/pickups.h"
#include "playfield/salat.h"
#include "playfield/sine_table.h"
#include "playfield/sprite.h"
#include "playfield/stones.h"

namespace {

// Being well above 0 matters twice: 0 stands for "no time set" in WakeTime, BlinkUntil and
// InvincibleUntil, and a blink dated back from now must not wrap below zero.
constexpr u32 T0 = 10000;

class Sprites : public ::testing::Test {
protected:
    void SetUp() override {
        UseVirtualClock(T0);
        now_ms = T0;
        speed_factor = 1.0f;
        power = 22000;
        level_score = 0;
        restart_pending = 0;
        ResetSprites();
        // Without random offsets the entry times in the tests are exact to the millisecond.
        SetFrameJitter(0, 0, 0);
    }
    void TearDown() override { UseRealClock(); }

    // Steps one sprite at the given time, as the frame does.
    static void StepAt(Sprite* s, u32 t) {
        // StartBlink counts from now_ms, so it has to agree with the time that StepSprite is
        // given.
        now_ms = t;
        StepSprite(s, t);
    }

    Sprite* s = nullptr;
};

// Entries are pairs of frame and ticks, so 25 shows for 12 * 14 = 168 ms, then 27 for as long.
// ANIM_WRAP stands alone, while ANIM_BLANK and ANIM_END below are followed by a duration.
constexpr i16 WALK[] = {25, 12, 27, 12, ANIM_WRAP};
constexpr i16 BLANK_THEN_FINISH[] = {5, 10, ANIM_BLANK, 50, 6, 10, ANIM_FINISH, 0};
constexpr i16 STOPS[] = {5, 10, ANIM_STOP};
constexpr i16 ENDS[] = {5, 10, ANIM_END, 20};

}  // namespace

TEST_F(Sprites, ResetMakesEveryRecordOnceAndClearsIt) {
    Sprite* first = sprite[0];
    ASSERT_NE(first, nullptr);
    sprite[200]->fXPos = 5;
    sprite[200]->TouchSound = 3;
    ResetSprites();
    EXPECT_EQ(sprite[0], first);  // reused, not made again
    EXPECT_EQ(sprite[200]->fXPos, 0);
    EXPECT_EQ(sprite[200]->TouchSound, -1);
}

// The final scene resets the table without a level set-up: the slots the
// last level recorded and its heat-seeking stones must not outlive it.
TEST_F(Sprites, ClearingThePlayFieldForgetsTheSlotsALevelRecorded) {
    spring_slot[0] = 34;
    piano_slot = 60;
    door_slot = 43;
    level_title_slot = 70;
    homing_stones = 36;
    ohdm_active = 1;
    sprite[200]->fXPos = 5;
    ClearPlayField();
    EXPECT_EQ(sprite[200]->fXPos, 0);
    EXPECT_EQ(ohdm_active, 0);  // a level start always ends One Hit Death Mode
    EXPECT_EQ(spring_slot[0], 0);
    EXPECT_EQ(piano_slot, 0);
    EXPECT_EQ(door_slot, 0);
    EXPECT_EQ(level_title_slot, 0);
    EXPECT_EQ(homing_stones, 0);
}

TEST_F(Sprites, InitSpriteSetsItsFieldsAndNegativeXSleeps) {
    s = sprite[3];
    s->HitPoints = 7;
    InitSprite(s, 10.75f, 20.5f, 2.0f, 16.0f, WALK, BobRoutine, SF_SCREEN, 2, 500);
    EXPECT_EQ(s->HitPoints, 0);
    EXPECT_EQ(s->is_active, 1);
    // The anchors are whole pixels cut from 10.75 and 20.5, while fLastX keeps the fraction.
    EXPECT_EQ(s->lXAnchor, 10);
    EXPECT_EQ(s->lYAnchor, 20);
    EXPECT_EQ(s->fLastX, 10.75f);
    EXPECT_EQ(s->max_x_vel, 2.0f);
    // The single vertical limit goes to both directions; a caller that wants them to differ
    // changes one afterwards.
    EXPECT_EQ(s->max_up_vel, 16.0f);
    EXPECT_EQ(s->max_down_vel, 16.0f);
    EXPECT_EQ(s->AnimFrame, 25);
    EXPECT_EQ(s->AnimTime, T0 + 12 * 14);
    EXPECT_EQ(s->Flags, SF_SCREEN | SF_PLACED);
    EXPECT_EQ(s->TouchSound, -1);
    EXPECT_EQ(s->fYAngleStep, 1.0f);
    EXPECT_EQ(s->fXAngleStep, 1.0f);

    InitSprite(s, -50, 400, 0, 0, nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(s->is_active, 0);
    InitSprite(nullptr, 0, 0, 0, 0, WALK, nullptr, 0, 0, 0);  // ignored

    InitStaticSprite(s, 30, 40, 5, 6, 164, nullptr, SF_SCREEN, -1, 4000);
    EXPECT_EQ(s->AnimFrame, 164);
    EXPECT_EQ(s->lXRange, 5);
    EXPECT_EQ(s->lYRange, 6);
    EXPECT_EQ(s->Flags, SF_SCREEN | 0x1Cu);
    EXPECT_EQ(s->AnimPtr, nullptr);
}

TEST_F(Sprites, AWrapShowsTheFirstFrameAgainWithNoGap) {
    s = sprite[0];
    InitSprite(s, 0, 0, 0, 0, WALK, nullptr, SF_NOMOVE, 0, 0);
    StepAt(s, T0 + 167);
    EXPECT_EQ(s->AnimFrame, 25);
    StepAt(s, T0 + 168);
    EXPECT_EQ(s->AnimFrame, 27);
    EXPECT_EQ(s->AnimTime, T0 + 336);
    // The wrap is taken within the step that reaches it: 25 shows at once and lasts until 336 +
    // 168 = 504 ms.
    StepAt(s, T0 + 336);
    EXPECT_EQ(s->AnimFrame, 25);  // never -1
    EXPECT_EQ(s->AnimLoops, 1);
    EXPECT_EQ(s->AnimTime, T0 + 504);
    StepAt(s, T0 + 504);
    StepAt(s, T0 + 672);
    EXPECT_EQ(s->AnimFrame, 25);
    EXPECT_EQ(s->AnimLoops, 2);
}

TEST_F(Sprites, ABlankEntryHidesForItsDurationAndFinishEndsTheSprite) {
    s = sprite[0];
    InitSprite(s, 0, 0, 0, 0, BLANK_THEN_FINISH, nullptr, SF_NOMOVE, 0, 0);
    StepAt(s, T0 + 140);
    EXPECT_EQ(s->AnimFrame, ANIM_BLANK);
    // -1 hides the sprite but keeps it stepping, so the blank can end by itself after 50 * 14 =
    // 700 ms; a sprite at 0 would need a WakeTime.
    EXPECT_EQ(s->is_active, -1);
    StepAt(s, T0 + 140 + 699);
    EXPECT_EQ(s->is_active, -1);
    StepAt(s, T0 + 140 + 700);  // 50 ticks later
    EXPECT_EQ(s->AnimFrame, 6);
    EXPECT_EQ(s->is_active, 1);
    s->BlinkUntil = T0 + 100000;  // finishing also ends blinking
    // Dated to the moment of the next step (840 + 140 = 980), so that no blink toggle falls into
    // it and is_active shows the finish alone.
    s->LastBlink = T0 + 980;
    StepAt(s, T0 + 840 + 140);
    EXPECT_EQ(s->AnimFrame, ANIM_FINISH);
    EXPECT_EQ(s->is_active, 0);
    EXPECT_EQ(s->BlinkUntil, 0u);
}

TEST_F(Sprites, StopAndEndEntriesAndFrozenSprites) {
    s = sprite[0];
    InitSprite(s, 0, 0, 0, 0, STOPS, nullptr, SF_NOMOVE, 0, 0);
    StepAt(s, T0 + 140);
    EXPECT_EQ(s->AnimFrame, ANIM_STOP);
    const i16* stopped_at = s->AnimPtr;
    StepAt(s, T0 + 100000);
    EXPECT_EQ(s->AnimFrame, ANIM_STOP);
    EXPECT_EQ(s->AnimPtr, stopped_at);
    EXPECT_EQ(s->is_active, 1);

    InitSprite(s, 0, 0, 0, 0, ENDS, nullptr, SF_NOMOVE, 0, 0);
    StepAt(s, T0 + 140);
    EXPECT_EQ(s->AnimFrame, ANIM_END);
    EXPECT_EQ(s->NumFrames, 20);
    EXPECT_EQ(s->AnimTime, T0 + 140 + 280);

    InitSprite(s, 0, 0, 0, 0, WALK, nullptr, SF_NOMOVE | SF_FROZEN, 0, 0);
    // Long past the 168 ms of the first entry, so it is SF_FROZEN that holds the frame;
    // SetAnimation then lifts the flag.
    StepAt(s, T0 + 1000);
    EXPECT_EQ(s->AnimFrame, 25);
    SetAnimation(s, WALK);
    EXPECT_EQ(s->Flags & SF_FROZEN, 0u);
}

namespace {

// What the routines saw, kept in a global because they are plain function pointers; assigning
// Seen{} resets all of it at once.
struct Seen {
    int routine_calls = 0;
    int wake_calls = 0;
    i16 frame_in_routine = 0;
    f32 x_in_routine = 0;
} seen;

void RecordRoutine(Sprite* s) {
    seen.routine_calls++;
    seen.frame_in_routine = s->AnimFrame;
    seen.x_in_routine = s->fXPos;
    s->XVel = 2.0f;  // moves in the same step
}

void RecordWake(Sprite*) { seen.wake_calls++; }

}  // namespace

TEST_F(Sprites, StepWakesThenAnimatesThenRunsTheRoutineThenMoves) {
    seen = Seen{};
    s = sprite[0];
    InitSprite(s, -10, 0, 4, 4, WALK, RecordRoutine, 0, 0, 0);
    s->WakeTime = T0 + 500;
    s->on_wake = RecordWake;
    StepAt(s, T0 + 499);
    EXPECT_EQ(seen.routine_calls, 0);
    EXPECT_EQ(s->is_active, 0);
    s->fXPos = 7;
    // One step does it all: the wake is due at exactly 500, the first animation entry (168 ms) is
    // over, the routine still sees x = 7, and the XVel of 2 it sets moves the sprite to 9.
    StepAt(s, T0 + 500);
    EXPECT_EQ(s->fLastX, 7);
    EXPECT_EQ(seen.wake_calls, 1);
    EXPECT_EQ(s->WakeTime, 0u);
    EXPECT_EQ(s->is_active, 1);
    EXPECT_EQ(seen.routine_calls, 1);
    EXPECT_EQ(seen.frame_in_routine, 27);  // the animation ran first
    EXPECT_EQ(seen.x_in_routine, 7);
    EXPECT_EQ(s->fXPos, 9);  // then the motion
    EXPECT_EQ(s->last_x_movement, 2);

    // A sprite that never had a WakeTime sleeps for good.
    s->is_active = 0;
    // The wake put WakeTime back to 0. Read as a time that would be long past, so 0 has to mean
    // that no wake is set.
    StepAt(s, T0 + 900000);
    EXPECT_EQ(seen.routine_calls, 1);
    StepSprite(nullptr, T0);
}

TEST_F(Sprites, AccelerationIsClampedAndVelocityScaledByTheTimeStep) {
    s = sprite[0];
    InitSprite(s, 100, 100, 2.0f, 3.0f, nullptr, nullptr, 0, 0, 0);
    speed_factor = 2.0f;
    s->fXAccn = -0.75f;
    s->fYAccn = 4.0f;
    s->fYCarry = 0.5f;
    s->DirFlag = DIR_RIGHT;
    // The time step scales acceleration: -0.75 * 2 gives -1.5, while 4 * 2 = 8 is cut to the limit
    // of 3. The next call would reach -3 and is cut to -2.
    ApplyAcceleration(s);
    EXPECT_EQ(s->XVel, -1.5f);
    EXPECT_EQ(s->DirFlag, DIR_LEFT);
    EXPECT_EQ(s->Yvel, 3.0f);  // max_down_vel
    ApplyAcceleration(s);
    EXPECT_EQ(s->XVel, -2.0f);  // -max_x_vel
    // The time step scales velocity as well, so x moves by -2 * 2 = -4. fYCarry is added after the
    // clamp, which lets the sprite fall at 3.5 although its own limit is 3.
    ApplyVelocity(s);
    EXPECT_EQ(s->fXPos, 96.0f);
    EXPECT_EQ(s->last_x_movement, -4.0f);
    EXPECT_EQ(s->fYPos, 107.0f);  // (3 + 0.5) * 2
    EXPECT_EQ(s->last_y_movemnt, 7.0f);

    s->fYAccn = -10;
    ApplyAcceleration(s);
    EXPECT_EQ(s->Yvel, -3.0f);  // -max_up_vel
    s->fXAccn = 0;
    s->XVel = 0;
    ApplyAcceleration(s);
    EXPECT_EQ(s->DirFlag, DIR_LEFT);  // unchanged at rest

    StopMotion(s);
    EXPECT_EQ(s->Yvel, 0);
    EXPECT_EQ(s->fYCarry, 0);
    EXPECT_EQ(s->last_y_movemnt, 0);
    EXPECT_EQ(s->XVel, 0);

    s->Flags |= SF_NOMOVE;
    s->XVel = 1;
    StepAt(s, T0);
    EXPECT_EQ(s->fXPos, 96.0f);
}

TEST_F(Sprites, BlinkingToggles200msApartAndProtectsUntilItEnds) {
    Sprite* hero = sprite[ZELBO];
    InitSprite(hero, 100, 100, 0, 0, nullptr, nullptr, SF_NOMOVE, 0, 0);
    Sprite* enemy = sprite[20];
    InitSprite(enemy, 100, 100, 0, 0, nullptr, nullptr, SF_NOMOVE, 0, 0);
    enemy->causes_trouble = 3000;

    HurtHero(enemy);
    EXPECT_EQ(power, 19000);
    EXPECT_EQ(hero->is_protected, 1);
    EXPECT_EQ(hero->BlinkUntil, T0 + 1500);
    HurtHero(enemy);  // protected: costs nothing
    EXPECT_EQ(power, 19000);

    std::vector<u32> toggles;
    i32 last = hero->is_active;
    for (u32 t = T0; t <= T0 + 1600; t += 10) {
        StepAt(hero, t);
        // The end of the blink may also set is_active, so toggles are counted only before 1500 ms.
        // More than 200 ms must pass between two, which 10 ms steps first reach at 210.
        if (hero->is_active != last && t < T0 + 1500) toggles.push_back(t - T0);
        last = hero->is_active;
        if (t < T0 + 1500) {
            EXPECT_EQ(hero->is_protected, 1);
        }
    }
    // The first toggle is at once (the last blink is dated 375 ms back),
    // then one every 210 ms of 10 ms frames.
    EXPECT_EQ(toggles, (std::vector<u32>{0, 210, 420, 630, 840, 1050, 1260, 1470}));
    EXPECT_EQ(hero->is_active, 1);
    EXPECT_EQ(hero->is_protected, 0);
    EXPECT_EQ(hero->BlinkUntil, 0u);

    enemy->causes_trouble = 0;  // harmless
    HurtHero(enemy);
    EXPECT_EQ(power, 19000);
    EXPECT_EQ(hero->is_protected, 0);

    StartBlink(enemy, 800);
    EXPECT_EQ(enemy->BlinkUntil, T0 + 1600 + 800);
    EXPECT_EQ(enemy->LastBlink, T0 + 1600 - 800);
    EXPECT_EQ(enemy->is_protected, 1);
}

TEST_F(Sprites, InvincibilityCancelsBlinkingAndItsEndClearsTheHerosOutline) {
    Sprite* hero = sprite[ZELBO];
    InitSprite(hero, 100, 100, 0, 0, nullptr, nullptr, SF_NOMOVE | SF_OUTLINE, 0, 0);
    hero->InvincibleUntil = T0 + 3000;
    // Both kinds of protection are on at once; the next step drops the blink and keeps
    // is_protected, so the hero does not flicker while invincible.
    StartBlink(hero, 1500);
    invincibility_notice = 1;
    StepAt(hero, T0 + 10);
    EXPECT_EQ(hero->is_protected, 1);
    EXPECT_EQ(hero->BlinkUntil, 0u);
    EXPECT_EQ(hero->is_active, 1);
    // Hidden by hand, to show that the end of the invincibility brings him back into view.
    hero->is_active = -1;
    StepAt(hero, T0 + 3000);
    EXPECT_EQ(hero->is_protected, 0);
    EXPECT_EQ(hero->is_active, 1);
    EXPECT_EQ(hero->InvincibleUntil, 0u);
    EXPECT_EQ(hero->Flags & SF_OUTLINE, 0u);
    EXPECT_EQ(invincibility_notice, 0);

    // Anyone else keeps its outline flag.
    Sprite* other = sprite[30];
    InitSprite(other, 0, 0, 0, 0, nullptr, nullptr, SF_NOMOVE | SF_OUTLINE, 0, 0);
    other->InvincibleUntil = T0 + 1;
    StepAt(other, T0 + 5000);
    EXPECT_EQ(other->Flags & SF_OUTLINE, SF_OUTLINE);
}

TEST(Random, IsTheGamesOwnGenerator) {
    RandomSeed(1);
    EXPECT_EQ(RandomNext(), 41);
    EXPECT_EQ(RandomNext(), 18467);
    EXPECT_EQ(RandomNext(), 6334);
    RandomSeed(1);
    EXPECT_EQ(RandomBelow(32767), 41);
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(-5), 0);
    for (int i = 0; i < 1000; i++) {
        const i16 r = RandomBelow(3);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 2);
    }
    // The largest draw is clamped into range: 32767 * n / 32767 = n.
    RandomSeed(0);
    // For 10 the results run from 0 to 9; the top draw of 32767 would scale to 10 and is pulled
    // back to 9.
    bool saw_top = false;
    for (int i = 0; i < 200000 && !saw_top; i++) saw_top = RandomBelow(10) == 9;
    EXPECT_TRUE(saw_top);
}

TEST_F(Sprites, JitterOffsetsEntriesAndTheBoundedFormKeepsAWrappedDriftNegative) {
    // Entries of 100 and 200 ticks with a fixed 10 % offset.
    static constexpr i16 UNEVEN[] = {1, 100, 2, 200, ANIM_WRAP};
    SetFrameJitter(10, 10, 0);
    s = sprite[0];
    InitSprite(s, 0, 0, 0, 0, UNEVEN, nullptr, SF_NOMOVE | SF_JITTER | SF_JITTER_BOUNDED, 0, 0);
    u32 t = s->AnimTime;
    StepAt(s, t);  // 200 ticks: drift 0 is within the limit, so longer
    EXPECT_EQ(s->AnimTime, t + 2800 + 280);
    EXPECT_EQ(s->TimeDrift, 280u);
    t = s->AnimTime;
    StepAt(s, t);  // 100 ticks: drift 280 is past the limit, so shorter
    EXPECT_EQ(s->AnimTime, t + 1400 - 140);
    EXPECT_EQ(s->TimeDrift, 140u);
    // 10 % of 200 ticks is 280 ms, so a drift of 140 falls to -140, which the unsigned field holds
    // as 4294967156. That counts as past the limit, so the next entry is shortened too.
    t = s->AnimTime;
    StepAt(s, t);
    EXPECT_EQ(s->TimeDrift, static_cast<u32>(-140));  // wrapped below zero
    t = s->AnimTime;
    StepAt(s, t);  // reads as huge: shorter again
    EXPECT_EQ(s->AnimTime, t + 1400 - 140);

    // Unbounded: the sign is chance, the size is fixed.
    SetFrameJitter(150, 150, 9999);  // clamped to 100 %
    InitSprite(s, 0, 0, 0, 0, UNEVEN, nullptr, SF_NOMOVE | SF_JITTER, 0, 0);
    int longer = 0, shorter = 0;
    for (int i = 0; i < 40; i++) {
        t = s->AnimTime;
        StepAt(s, t);
        // At 100 % the offset is as long as the entry itself, which then lasts twice its time or
        // ends at once: AnimTime becomes t + 2 * d or stays at t.
        const u32 d = static_cast<u32>(s->NumFrames) * 14;
        if (s->AnimTime == t + 2 * d)
            longer++;
        else if (s->AnimTime == t)
            shorter++;
    }
    EXPECT_GT(longer, 5);
    EXPECT_GT(shorter, 5);
    EXPECT_EQ(longer + shorter, 40);
}

TEST_F(Sprites, AwardPointsShowsThePictureOfTheValueAndScoresIt) {
    Sprite* at = sprite[40];
    InitSprite(at, 300, 20, 0, 0, nullptr, nullptr, 0, 0, 0);
    Sprite* popup = sprite[FLOATING_SCORE_SLOT];
    // AwardPoints leaves the angle alone, so a new award carries on the bobbing from where the
    // last one had it.
    popup->fYAngle = 123;
    struct Case {
        i32 points;
        i16 frame;
        i32 added;
        f32 x;
    };
    // 750 is scored as 500 and 9000 as 6000; -1 scores nothing and puts its picture at x = 320
    // instead of over the sprite.
    for (const Case c : {Case{750, 177, 500, 300}, Case{9000, 188, 6000, 300}, Case{1500, 179, 1500, 300},
                         Case{0, 177, 500, 300}, Case{-1, 189, 0, 320}}) {
        level_score = 100;
        AwardPoints(at, c.points);
        EXPECT_EQ(popup->AnimFrame, c.frame) << c.points;
        EXPECT_EQ(level_score, 100 + c.added) << c.points;
        EXPECT_EQ(popup->fXPos, c.x);
    }
    EXPECT_EQ(popup->fYPos, 50);  // never higher up than 50
    EXPECT_EQ(popup->lXAnchor, 320);
    EXPECT_EQ(popup->lYAnchor, 50);
    EXPECT_EQ(popup->lYRange, 20);
    EXPECT_EQ(popup->fYAngle, 123);
    EXPECT_EQ(popup->routine, BobRoutine);
    EXPECT_EQ(popup->Plane, -1);
    EXPECT_EQ(popup->is_active, 1);
    EXPECT_EQ(popup->NumFrames, 240);

    BuildSineTable();
    // At 90 degrees the sine is 1, so y is the anchor 50 plus the range 20. BobRoutine reads the
    // sine table, which must be built first.
    popup->fYAngle = 90;
    BobRoutine(popup);
    EXPECT_FLOAT_EQ(popup->fYPos, 70);
    EXPECT_EQ(popup->fYAngle, 91);
    // One step on would be 360.5; the angle goes back to exactly 0, not to 0.5.
    popup->fYAngle = 359.5f;
    BobRoutine(popup);
    EXPECT_EQ(popup->fYAngle, 0);
}

TEST(SineTable, HoldsWholeDegrees) {
    BuildSineTable();
    EXPECT_FLOAT_EQ(sine[0], 0);
    EXPECT_FLOAT_EQ(sine[30], 0.5f);
    EXPECT_NEAR(sine[270], -1.0f, 1e-6);
    // 390.7 loses its fraction and one full turn to give 30, and -90 gains a turn to give 270.
    EXPECT_EQ(SineOfDegrees(390.7f), sine[30]);
    EXPECT_EQ(SineOfDegrees(-90), sine[270]);
}
