#include <gtest/gtest.h>

#include <algorithm>

#include "platform/keys.h"
#include "playfield/salat.h"
#include "test_level.h"

namespace {

class Ground : public HeroLevel {};

struct WallCase {
    u8 colour;
    i32 key;
    bool passes;
};

class Walls : public HeroLevel, public ::testing::WithParamInterface<WallCase> {};

}  // namespace

TEST_P(Walls, StopTheWalkingHeroUnlessADoorWithTheKey) {
    const WallCase c = GetParam();
    map.Wall(300, 150, GROUND, c.colour);
    PlaceHero(250, GROUND);
    key_taken = c.key;
    Hold(SCAN_RIGHT);
    bool passed = false;
    for (int i = 0; i < 200; i++) {
        Frames(1);
        passed = passed || hero->fXPos >= 300;
    }
    EXPECT_EQ(passed, c.passes);
    if (!c.passes) {
        EXPECT_GT(hero->fXPos, 290);  // walked right up to it
    }
}

INSTANTIATE_TEST_SUITE_P(Ground, Walls,
                         ::testing::Values(WallCase{kWallColour, 0, false}, WallCase{kWallColour, 1, false},
                                           WallCase{kDoorWallColour, 0, false}, WallCase{kDoorWallColour, 1, true}));

TEST_F(Ground, AWallPushesBackExactlyToTheLastX) {
    map.Wall(300, 150, GROUND);
    map.Load();
    Sprite* s = sprite[20];
    s->fLastX = 299.6f;
    s->fXPos = 300.3f;
    s->fYPos = GROUND;
    s->XVel = 0.7f;
    EXPECT_EQ(TestWalls(s), 1);
    EXPECT_EQ(s->fXPos, 299.6f);
    EXPECT_EQ(s->XVel, 0);
}

TEST_F(Ground, AFallThroughTwoFloorsLandsOnTheFirstInListOrder) {
    map.Floor(100, 101, 150);
    map.Floor(100, 101, 160);
    map.Load();
    Sprite* s = sprite[20];
    const auto fall = [&] {
        s->StateFlag = STATE_AIRBORNE;
        s->Yvel = 12;
        s->fLastY = 140;
        s->fYPos = 170;
        s->fXPos = 100;
        TestFloor(s);
    };
    fall();
    EXPECT_EQ(s->fYPos, 150);
    EXPECT_EQ(s->StateFlag, STATE_STANDING);
    EXPECT_EQ(s->Yvel, 0);

    // The list order decides, not the height.
    u16* list = floor_lists + floor_lists[2 * 50];
    std::swap(list[0], list[1]);
    fall();
    EXPECT_EQ(s->fYPos, 160);
}

TEST_F(Ground, StandingStillStaysCaught) {
    PlaceHero(100, GROUND);
    Frames(300);
    EXPECT_EQ(hero->fYPos, GROUND);
    EXPECT_EQ(hero->StateFlag, STATE_STANDING);
    EXPECT_EQ(safe_y, GROUND);
}

TEST_F(Ground, WalkingOffALedgeFallsToTheFloorBelow) {
    map.Floor(50, 150, 120);
    PlaceHero(140, 120);
    ASSERT_EQ(hero->fYPos, 120);
    Hold(SCAN_RIGHT);
    while (hero->StateFlag == STATE_STANDING && hero->fXPos < 170) Frames(1);
    EXPECT_EQ(hero->StateFlag, STATE_AIRBORNE);
    EXPECT_GE(hero->fXPos, 150);
    EXPECT_EQ(hero->fYAccn, hero->fGravity);
    Hold(SCAN_RIGHT, false);
    Frames(200);
    EXPECT_EQ(hero->StateFlag, STATE_STANDING);
    EXPECT_EQ(hero->fYPos, GROUND);
}

TEST_F(Ground, TheWindUpIsNotCutShortByTheFloor) {
    PlaceHero(100, GROUND);
    Hold(SCAN_SPACE);
    Frames(1);
    Hold(SCAN_SPACE, false);
    ASSERT_EQ(hero->StateFlag, STATE_PREPARING_JUMP);
    while (jump_ticks < 8) {
        Frames(1);
        EXPECT_EQ(hero->StateFlag, STATE_PREPARING_JUMP) << "at tick " << jump_ticks;
        EXPECT_EQ(hero->fYPos, GROUND);
    }
    Frames(2);
    EXPECT_EQ(hero->StateFlag, STATE_AIRBORNE);
    EXPECT_LT(hero->fYPos, GROUND);
}

TEST_F(Ground, ALiftCarriesItsRiderAndDropsHimWhenItVanishes) {
    Sprite* lift = sprite[0];
    InitSprite(lift, 100, 180, 0.5f, 0.5f, SEQ_LIFT, LiftRoutine, 0, 1, 0);
    lift->Yvel = 0.3f;
    lift->lYRange = 20;
    PlaceHero(120, 100);  // lands on the lift's surface at 172
    ASSERT_EQ(hero->StateFlag, STATE_RIDING);

    f32 lowest = hero->fYPos, highest = hero->fYPos;
    for (;;) {
        Frames(1);
        if (lift->AnimFrame == ANIM_BLANK) break;
        ASSERT_EQ(hero->StateFlag, STATE_RIDING);
        EXPECT_NEAR(hero->fYPos, lift->fYPos - 8, 1.0f);
        lowest = std::max(lowest, hero->fYPos);
        highest = std::min(highest, hero->fYPos);
    }
    EXPECT_GT(lowest - highest, 30);  // rode it down and up again
    EXPECT_EQ(lift_records[0].active, 0);
    EXPECT_EQ(hero->StateFlag, STATE_AIRBORNE);
    Frames(200);
    EXPECT_EQ(hero->fYPos, GROUND);
}

TEST_F(Ground, ARiderWhoWalksOffTheLiftFalls) {
    Sprite* lift = sprite[0];
    InitSprite(lift, 100, 180, 0.5f, 0.5f, SEQ_LIFT, LiftRoutine, 0, 1, 0);
    lift->InvincibleUntil = T0 + 100000;  // held solid
    PlaceHero(140, 100);
    ASSERT_EQ(hero->StateFlag, STATE_RIDING);
    Hold(SCAN_RIGHT);
    while (hero->StateFlag == STATE_RIDING && hero->fXPos < 160) Frames(1);
    EXPECT_EQ(hero->StateFlag, STATE_AIRBORNE);
    EXPECT_GT(hero->fXPos, 148);
}

TEST_F(Ground, ARemovedLineNoLongerCatches) {
    map.Floor(80, 160, 150);
    map.Floor(80, 160, 170, kLowFloorColour);
    PlaceHero(120, 150);
    screen_xpos = 60;
    screen_ypos = 20;
    // The box of a sprite over the platform, in screen pixels.
    RemoveFloorLines(ScreenRect{80 - 60, 140 - 20, 161 - 60, 172 - 20});
    Frames(1);
    EXPECT_EQ(hero->StateFlag, STATE_AIRBORNE);
    Frames(100);
    // Flagged lines stay.
    EXPECT_EQ(hero->fYPos, 170);
    EXPECT_EQ(surface_low, 1);
}

TEST_F(Ground, AHeadHitsACeilingAndFalls) {
    map.Ceiling(0, 639, 130);
    PlaceHero(100, GROUND);
    Hold(SCAN_SPACE);
    Frames(1);
    Hold(SCAN_SPACE, false);
    bool bumped = false;
    f32 top = GROUND;
    for (int i = 0; i < 150; i++) {
        Frames(1);
        top = std::min(top, hero->fYPos);
        if (hero->CollFlag == CONTACT_CEILING) bumped = true;
        if (bumped) {
            EXPECT_GE(hero->Yvel, 0) << "no second take-off after the bump";
        }
    }
    EXPECT_TRUE(bumped);
    EXPECT_GE(top, 130 + 28 - 5);  // the head never went through
    EXPECT_EQ(hero->fYPos, GROUND);
    EXPECT_EQ(hero->StateFlag, STATE_STANDING);
}

TEST_F(Ground, TheDyingHeroSaysThePhraseAndThenLosesALife) {
    PlaceHero(100, GROUND);
    lives = 3;
    infinite_lives = 0;
    const i32 deaths = death_count;
    hero->routine = DyingRoutine;
    hero->CollMode = 0;
    hero->fYPos = 19;
    level_title_slot = 40;
    Frames(1);
    EXPECT_TRUE(DyingPhraseRunning());
    EXPECT_EQ(death_count, deaths + 1);
    // Subhan on even deaths, the takbir on odd ones.
    EXPECT_EQ(sprite[40]->AnimFrame, deaths % 2 == 0 ? 199 : 170);
    EXPECT_EQ(sprite[40]->is_active, 1);
    Frames(250);
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(restart_pending, 0);
    Frames(2);
    EXPECT_EQ(lives, 2);
    EXPECT_EQ(restart_pending, 1);
    EXPECT_FALSE(DyingPhraseRunning());
}

// In a level of odd width the last column still has its floor list, and a
// sprite just past the edge reads no list at all.
TEST_F(Ground, FloorsReachTheLastColumnOfAnOddWidthLevel) {
    TestMap odd(641, 240);
    odd.Floor(636, 640, 150);
    odd.Load();
    Sprite* s = sprite[20];
    for (const f32 x : {640.5f, 641.0f, 700.0f}) {
        s->StateFlag = STATE_AIRBORNE;
        s->Yvel = 4;
        s->fLastY = 148;
        s->fYPos = 152;
        s->fXPos = x;
        TestFloor(s);
        EXPECT_EQ(s->fYPos, x < 641 ? 150 : 152) << x;
    }
}

// Frames of 20 ms, 200 ms and of 340 and 360 ms, longer than the launch
// window of 24 ticks: the hero winds up and takes off all the same, and
// lands again, though at these lengths the last step of his fall ends
// below the map's bottom edge, 40 px under the floor.
class JumpFrames : public HeroLevel, public ::testing::WithParamInterface<f32> {};

TEST_P(JumpFrames, TheHeroTakesOffWhateverTheFrameLength) {
    PlaceHero(100, GROUND);
    speed_scale = 2 * GetParam();  // a fixed step of this many ticks a frame
    Frames(1);
    Hold(SCAN_SPACE);
    Frames(1);
    Hold(SCAN_SPACE, false);
    f32 top = GROUND;
    for (int i = 0; i < 200 && !(top < GROUND && hero->StateFlag == STATE_STANDING); i++) {
        Frames(1);
        top = std::min(top, hero->fYPos);
    }
    EXPECT_LT(top, GROUND - 10);
    EXPECT_EQ(hero->StateFlag, STATE_STANDING);
    EXPECT_EQ(hero->fYPos, GROUND);
}

INSTANTIATE_TEST_SUITE_P(Ground, JumpFrames, ::testing::Values(2.0f, 20.0f, 34.0f, 36.0f));

// Something dropped from the top of the map onto a floor 4 px above its
// bottom edge, with frames of 10, 200 and 400 ms: the step that passes
// the floor also leaves the map, and still ends on the floor.
TEST_F(Ground, ALongStepOfAFallStillLandsOnTheBottomFloor) {
    map = TestMap(640, 240);
    map.Floor(0, map.width - 1, 236);
    PlaceHero(100, 236);
    for (const f32 ticks : {1.0f, 20.0f, 40.0f}) {
        speed_scale = 2 * ticks;
        Sprite* crate = sprite[20];
        InitSprite(crate, 300, 10, 0, 16, nullptr, nullptr, 0, 0, 0);
        crate->fYAccn = 0.04f;
        crate->CollMode = COLL_GROUND;
        bool left_map = false;
        for (int i = 0; i < 400 && crate->StateFlag != STATE_STANDING; i++) {
            Frames(1);
            left_map = left_map || crate->fYPos > 240;
        }
        EXPECT_EQ(crate->StateFlag, STATE_STANDING) << ticks << " ticks a frame";
        EXPECT_EQ(crate->fYPos, 236) << ticks << " ticks a frame";
        EXPECT_FALSE(left_map) << ticks << " ticks a frame";
    }
}

// Floors catch only a sprite coming down onto them: walking on, the hero
// does not step up onto a floor even a few pixels above his feet, but
// walks on beneath it and drops to what lies below.
TEST_F(Ground, TheHeroDoesNotWalkUpOntoAHigherFloor) {
    for (const i32 rise : {2, 4, 10}) {
        TestMap room(640, 240);
        room.Floor(0, 120, GROUND);
        room.Floor(122, 639, GROUND - rise);
        room.Floor(122, 639, GROUND + 30);
        map = room;
        PlaceHero(100, GROUND);
        Hold(SCAN_RIGHT);
        Frames(60);
        Hold(SCAN_RIGHT, false);
        Frames(100);
        EXPECT_GT(hero->fXPos, 122) << rise;
        EXPECT_EQ(hero->fYPos, GROUND + 30) << rise;
        EXPECT_EQ(hero->StateFlag, STATE_STANDING) << rise;
    }
}

// Slot 0 is the first lift: a level without a title slot (0) must not
// have the dying phrase's picture written over it.
TEST_F(Ground, TheDyingPhraseLeavesSlotZeroAlone) {
    PlaceHero(100, GROUND);
    Sprite* lift = sprite[0];
    InitSprite(lift, 300, 180, 0.5f, 0.5f, SEQ_LIFT, LiftRoutine, 0, 1, 0);
    level_title_slot = 0;
    lives = 3;
    hero->routine = DyingRoutine;
    hero->CollMode = 0;
    hero->fYPos = 19;
    Frames(1);
    EXPECT_TRUE(DyingPhraseRunning());
    EXPECT_EQ(lift->routine, LiftRoutine);
    EXPECT_EQ(lift->Flags & SF_SCREEN, 0u);
    EXPECT_NE(lift->AnimFrame, 199);
    EXPECT_NE(lift->AnimFrame, 170);
    Frames(260);  // let the phrase end, so the next test starts clean
}
