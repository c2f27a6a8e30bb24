#include <gtest/gtest.h>

#include "platform/keys.h"
#include "playfield/enemies.h"
#include "playfield/pickups.h"
#include "test_level.h"

namespace {

constexpr i32 FIRST_STONE = 40;

class Stones : public HeroLevel {
protected:
    void SetUp() override {
        HeroLevel::SetUp();
        PlaceHero(100, GROUND);
        MakeStonePools(FIRST_STONE);
        EnemiesLeft = 0;
        piano_slot = 0;
    }

    // An enemy standing at (x, y) with a 20 x 30 box on screen.
    Sprite* Enemy(i32 slot, f32 x, f32 y, i32 hit_points = 5000) {
        Sprite* e = sprite[slot];
        InitStaticSprite(e, x, y, 0, 0, 57, nullptr, 0, -1, 4000);
        CountEnemy(e);
        e->causes_trouble = 500;
        e->HitPoints = hit_points;
        e->ScreenBox = Box(x, y);
        return e;
    }

    static ScreenRect Box(f32 x, f32 y) {
        const i16 left = static_cast<i16>(x - 10 - static_cast<f32>(screen_xpos));
        const i16 bottom = static_cast<i16>(y - static_cast<f32>(screen_ypos));
        return ScreenRect{left, static_cast<i16>(bottom - 30), static_cast<i16>(left + 20), bottom};
    }

    // The stone thrown `ms` after the last throw, or null when none was.
    Sprite* ThrowAfter(u32 ms) {
        i32 was_active[8];
        for (int i = 0; i < 8; i++) was_active[i] = sprite[FIRST_STONE + i]->is_active;
        now_ms += ms;
        ThrowStone();
        for (int i = 0; i < 8; i++)
            if (!was_active[i] && sprite[FIRST_STONE + i]->is_active) return sprite[FIRST_STONE + i];
        return nullptr;
    }

    // Flies a stone by itself, drawing its box as the frame would.
    void Fly(Sprite* stone, int steps) {
        for (int i = 0; i < steps && stone->is_active && stone->routine; i++) {
            stone->ScreenBox = ScreenRect{static_cast<i16>(stone->fXPos - 4), static_cast<i16>(stone->fYPos - 8),
                                          static_cast<i16>(stone->fXPos + 4), static_cast<i16>(stone->fYPos)};
            stone->fLastX = stone->fXPos;
            stone->routine(stone);
            ApplyAcceleration(stone);
            ApplyVelocity(stone);
        }
    }
};

struct AimCase {
    f32 ahead;
    f32 higher;
    bool low_floor;
    bool aimed;
};

class Aim : public Stones, public ::testing::WithParamInterface<AimCase> {};

}  // namespace

TEST_F(Stones, HoldingFireThrowsOneStoneEvery200ms) {
    Hold(SCAN_RIGHT_CTRL);
    const i32 before = power;
    Frames(100);  // one second
    const i32 throws = (before - power) / 220;
    EXPECT_EQ((before - power) % 220, 0);
    EXPECT_GE(throws, 4);
    EXPECT_LE(throws, 5);
}

TEST_F(Stones, APoolHasFourStonesAtMost) {
    for (int i = 0; i < 4; i++) EXPECT_NE(ThrowAfter(200), nullptr) << "throw " << i;
    EXPECT_EQ(ThrowAfter(200), nullptr);
    EXPECT_EQ(ThrowAfter(199), nullptr);
}

TEST_F(Stones, ThirtySixHomingStonesThenPlainOnes) {
    homing_stones = HOMING_STONES_PER_TARGET;
    for (int i = 0; i < HOMING_STONES_PER_TARGET; i++) {
        Sprite* stone = ThrowAfter(200);
        ASSERT_NE(stone, nullptr);
        EXPECT_EQ(stone->AnimBase, SEQ_HOMING_STONE);
        EXPECT_EQ(stone->routine, HomingFlight);
        stone->is_active = 0;  // caught at once, so the pool never runs dry
    }
    EXPECT_EQ(homing_stones, 0);
    Sprite* stone = ThrowAfter(200);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->AnimBase, SEQ_STONE);
    EXPECT_EQ(stone->routine, StoneFlight);
}

TEST_P(Aim, OnlyTargetsWithin45DegreesAreAimedAt) {
    const AimCase c = GetParam();
    surface_low = c.low_floor;
    Sprite* target = Enemy(20, hero->fXPos + c.ahead, hero->fYPos - c.higher);
    Sprite* stone = ThrowAfter(200);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->Target, 20);
    if (c.aimed) {
        EXPECT_LT(stone->Yvel, 0);
        Fly(stone, 60);
        EXPECT_LT(target->HitPoints, 5000);  // it got there
    } else {
        EXPECT_EQ(stone->Yvel, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Stones, Aim,
                         ::testing::Values(AimCase{60, 50, false, true}, AimCase{50, 60, false, false},
                                           AimCase{60, 50, true, false},
                                           // Straight above the stone's start: no direction, flies level.
                                           AimCase{8, 60, false, false}));

TEST_F(Stones, TargetsBehindOrOutOfReachAreNotChosen) {
    Enemy(20, hero->fXPos - 50, hero->fYPos);     // behind
    Enemy(21, hero->fXPos + 250, hero->fYPos);    // too far
    Enemy(22, hero->fXPos + 50, hero->fYPos + 20);  // too far below
    EXPECT_EQ(FindTarget(hero, 200, 100), -1);
    hero->DirFlag = DIR_LEFT;
    EXPECT_EQ(FindTarget(hero, 200, 100), 20);
}

TEST_F(Stones, AStoneHitsOnlyItsTarget) {
    Sprite* near = Enemy(20, hero->fXPos + 60, hero->fYPos);
    Sprite* far = Enemy(21, hero->fXPos + 120, hero->fYPos);
    Sprite* stone = ThrowAfter(200);
    ASSERT_NE(stone, nullptr);
    stone->Target = 21;  // aimed past the near one
    Fly(stone, 20);
    EXPECT_EQ(near->HitPoints, 5000);
    Fly(stone, 20);
    EXPECT_EQ(far->HitPoints, 4000);
    EXPECT_EQ(stone->AnimBase, SEQ_QUICK_POP);
    EXPECT_EQ(stone->routine, nullptr);
    EXPECT_NE(far->BlinkUntil, 0u);  // a survivor blinks
}

TEST_F(Stones, AKilledEnemyDiesOnceAndCounts) {
    Sprite* enemy = Enemy(20, hero->fXPos + 60, hero->fYPos, 1000);
    EnemiesLeft = 2;
    Sprite* stone = ThrowAfter(200);
    Fly(stone, 30);
    EXPECT_EQ(enemy->AnimBase, SEQ_DEATH);
    EXPECT_EQ(enemy->Param, 9999);
    EXPECT_EQ(enemy->on_touch, nullptr);
    EXPECT_EQ(EnemiesLeft, 1);
    // A second stone still in the air cannot kill it again.
    stone = ThrowAfter(200);
    stone->Target = 20;
    Fly(stone, 30);
    EXPECT_EQ(EnemiesLeft, 1);
}

TEST_F(Stones, AStoneWithNothingToHitFliesLevelFor200px) {
    Sprite* stone = ThrowAfter(200);
    ASSERT_EQ(stone->Target, -1);
    const f32 y = stone->fYPos;
    Fly(stone, 49);
    EXPECT_TRUE(stone->is_active);
    EXPECT_EQ(stone->fYPos, y);
    Fly(stone, 3);
    EXPECT_FALSE(stone->is_active);
}

TEST_F(Stones, AHomingStoneSteersAndCopesWithATargetStraightAhead) {
    homing_stones = 1;
    Sprite* target = Enemy(20, hero->fXPos + 100, hero->fYPos);
    Sprite* stone = ThrowAfter(200);
    target->fYPos -= 40;  // it moved up after the throw
    target->ScreenBox = Box(target->fXPos, target->fYPos);
    Fly(stone, 5);
    EXPECT_LT(stone->Yvel, 0);
    stone->fXPos = target->fXPos;  // no x distance: level, no division
    Fly(stone, 1);
    EXPECT_EQ(stone->Yvel, 0);
}

TEST_F(Stones, AStoneAtAnEnemyUnderThePianoDropsThePianoInstead) {
    Sprite* enemy = Enemy(20, hero->fXPos + 60, hero->fYPos);
    piano_slot = 30;
    Sprite* piano = sprite[30];
    InitStaticSprite(piano, enemy->fXPos, enemy->fYPos - 100, 0, 0, 200, nullptr, 0, -2, 0);
    piano->ScreenBox = ScreenRect{static_cast<i16>(enemy->fXPos - 30), 40, static_cast<i16>(enemy->fXPos + 30), 100};
    const i32 before = power;
    now_ms += 200;
    ThrowStone();
    EXPECT_EQ(power, before);
    EXPECT_EQ(piano->routine, WeightRoutine);
    EXPECT_EQ(piano->max_down_vel, 64);
    for (i32 slot = FIRST_STONE; slot < FIRST_STONE + 8; slot++) EXPECT_EQ(sprite[slot]->is_active, 0);
}

// At 20, 30 and 50 ms a frame a stone moves 8, 12 and 20 px between two
// drawings, more than its own width: wherever the target stands, the way
// the stone swept still finds its centre.
class FrameRate : public Stones, public ::testing::WithParamInterface<f32> {};

TEST_P(FrameRate, AStoneHitsItsTargetWhateverTheFrameLength) {
    speed_factor = GetParam();
    for (f32 ahead = 40; ahead < 64; ahead += 1) {
        Sprite* target = Enemy(20, hero->fXPos + ahead, hero->fYPos);
        Sprite* stone = ThrowAfter(200);
        ASSERT_NE(stone, nullptr);
        Fly(stone, 40);
        EXPECT_EQ(target->HitPoints, 4000) << "target " << ahead << " px ahead";
        EXPECT_EQ(stone->AnimBase, SEQ_QUICK_POP) << "target " << ahead << " px ahead";
        stone->is_active = 0;
    }
}

INSTANTIATE_TEST_SUITE_P(Stones, FrameRate, ::testing::Values(2.0f, 3.0f, 5.0f));

// A long step along a diagonal: the box that slid from its last place to
// this one holds the centres it passed over, and none beside its path, even
// inside the rectangle around both places.
TEST_F(Stones, ADiagonalStepHitsOnlyWhatItsPathCrossed) {
    struct Case {
        i16 cx, cy;
        bool hit;
    };
    const Case cases[] = {
        {104, 104, true},  // in the box as drawn
        {94, 94, true},    // between the two boxes, on the path
        {84, 84, true},    // in the box a step ago
        {102, 84, false},  // corners of the rectangle around both boxes,
        {84, 102, false},  // which the stone never covered
        {112, 104, false}, // ahead of it
    };
    for (const Case& c : cases) {
        Sprite* target = Enemy(20, 300, 200);
        target->ScreenBox = ScreenRect{static_cast<i16>(c.cx - 10), static_cast<i16>(c.cy - 15),
                                       static_cast<i16>(c.cx + 10), static_cast<i16>(c.cy + 15)};
        Sprite* stone = ThrowAfter(200);
        ASSERT_NE(stone, nullptr);
        stone->Target = 20;
        stone->ScreenBox = ScreenRect{100, 100, 108, 108};
        stone->last_x_movement = 20;
        stone->last_y_movemnt = 20;
        StoneFlight(stone);
        EXPECT_EQ(target->HitPoints < 5000, c.hit) << c.cx << ", " << c.cy;
        stone->is_active = 0;
    }
}

// Only enemies the level counted come off the count when they die, and
// each only once, however it dies.
TEST_F(Stones, OnlyCountedEnemiesComeOffTheCount) {
    struct Case {
        bool counted;
        i32 left_after;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        EnemiesLeft = 0;
        Sprite* enemy = Enemy(20, hero->fXPos + 60, hero->fYPos, 1000);  // counted
        CountEnemy(enemy);  // counted once only
        ASSERT_EQ(EnemiesLeft, 1);
        if (!c.counted) enemy->Flags &= ~SF_COUNTED;
        Sprite* stone = ThrowAfter(200);
        Fly(stone, 30);
        EXPECT_EQ(enemy->Param, 9999);
        EXPECT_EQ(EnemiesLeft, c.left_after) << (c.counted ? "counted" : "uncounted");
        UncountEnemy(enemy);  // a second death takes nothing more
        EXPECT_EQ(EnemiesLeft, c.left_after);
        stone->is_active = 0;
    }
}
