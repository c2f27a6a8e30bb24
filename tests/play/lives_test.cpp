#include <gtest/gtest.h>

#include <cstdint>

#include "../graphics/bank_fixture.h"
#include "../playfield/test_level.h"
#include "platform/keys.h"
#include "play/lives.h"
#include "play/score.h"
#include "playfield/enemies.h"
#include "playfield/pickups.h"

namespace {

class Lives : public HeroLevel {
protected:
    void SetUp() override {
        HeroLevel::SetUp();
        for (int i = 0; i < 12; i++) power_marks[i] = 4000 * i;
        power_marks[0] = 2000;
        lives = 2;
        ohdm_active = 0;
        infinite_lives = 0;
        invincibility_notice = 0;
        level_score = 0;
        dying_phrase_time = 0;
        dying_phrase_done = 0;
        ResetPickupState();
    }

    // One frame as the frame function runs it: the play field, then the
    // life check. Returns the check's result.
    i32 Frame() {
        AdvanceVirtualClock(FRAME_MS);
        UpdatePlayField();
        return CheckHeroAlive();
    }
    // Frames until the dying sequence has ended (at most `ms` of game time).
    bool DieToTheEnd(u32 ms) {
        for (u32 t = 0; t < ms; t += FRAME_MS)
            if (Frame() == 0) return true;
        return false;
    }
};

// The life check lays out the inventory row first: the thief's catch
// leaves no gap, and the thief can only steal what the row holds.
TEST_F(Lives, AStolenItemLeavesNoGapInTheRow) {
    PlaceHero(100, GROUND);
    Sprite* items[3] = {sprite[40], sprite[41], sprite[42]};
    const i32 widths[3] = {10, 16, 12};
    for (int i = 0; i < 3; i++) {
        InitStaticSprite(items[i], 50, GROUND, 0, 0, 164, nullptr, 0, 2, 0);
        items[i]->ScreenBox = ScreenRect{0, 0, static_cast<i16>(widths[i]), 12};
        CollectItem(items[i]);
    }
    EXPECT_EQ(CheckHeroAlive(), 1);
    ASSERT_EQ(inventory_count, 3);
    const f32 first_x = items[0]->fXPos;

    // The thief takes one (any of the three; try until the middle one goes).
    for (int tries = 0; tries < 50 && items[1]->is_active; tries++) {
        now_ms += THEFT_INTERVAL_MS + 1;
        ThiefSteal(sprite[13]);
        if (items[1]->is_active) {
            for (Sprite* item : items) {
                item->is_active = 1;
                item->Flags = (item->Flags & ~SF_STOLEN) | SF_INVENTORY;
            }
        }
    }
    ASSERT_EQ(items[1]->is_active, 0);
    EXPECT_EQ(CheckHeroAlive(), 1);
    EXPECT_EQ(inventory_count, 2);
    EXPECT_EQ(items[0]->fXPos, first_x);
    // The third moves up beside the first: half of each width and 2 px apart.
    EXPECT_EQ(items[2]->fXPos, first_x - static_cast<f32>((widths[0] + widths[2]) / 2 + 2));
}

TEST_F(Lives, PowerAtZeroKillsAndOneDoesNot) {
    PlaceHero(100, GROUND);
    for (const auto& [value, dies] : {std::pair{1, false}, std::pair{0, true}, std::pair{-500, true}}) {
        SCOPED_TRACE(value);
        hero->routine = nullptr;
        power = value;
        EXPECT_EQ(CheckHeroAlive(), 1);
        EXPECT_EQ(hero->routine == DyingRoutine, dies);
    }
}

TEST_F(Lives, DyingFloatsUpTakesALifeAndAsksForARestart) {
    PlaceHero(100, GROUND);
    // An item in the inventory row goes while the hero dies.
    Sprite* item = sprite[40];
    InitStaticSprite(item, 300, 10, 0, 0, 164, nullptr, SF_SCREEN | SF_INVENTORY, -3, 0);
    power = 0;
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(hero->routine, DyingRoutine);
    EXPECT_EQ(hero->CollMode, 0);
    EXPECT_EQ(hero->is_protected, 1);
    EXPECT_FLOAT_EQ(hero->fYAccn, -0.06f);
    EXPECT_EQ(item->is_active, 0);

    const f32 start_y = hero->fYPos;
    ASSERT_TRUE(DieToTheEnd(30000));
    EXPECT_LT(hero->fYPos, start_y - 150);  // rose through the floor above
    EXPECT_EQ(restart_pending, 1);
    EXPECT_EQ(lives, 1);
    EXPECT_EQ(Frame(), 0);  // until the level restarts
}

TEST_F(Lives, InfiniteLivesKeepTheCount) {
    PlaceHero(100, GROUND);
    infinite_lives = 1;
    power = 0;
    ASSERT_TRUE(DieToTheEnd(30000));
    EXPECT_EQ(lives, 2);
    infinite_lives = 0;
}

TEST_F(Lives, FallingOutBelowTheLevelKillsEvenTheInvincible) {
    PlaceHero(100, GROUND);
    hero->InvincibleUntil = now_ms + 60000;
    hero->is_protected = 1;
    for (const auto& [below, dies] : {std::pair{35, false}, std::pair{36, true}}) {
        SCOPED_TRACE(below);
        hero->routine = nullptr;
        power = 22000;
        hero->fYPos = static_cast<f32>(map.height + below);
        EXPECT_EQ(CheckHeroAlive(), 1);
        EXPECT_EQ(hero->routine == DyingRoutine, dies);
        EXPECT_EQ(power, dies ? -1 : 22000);
    }
}

TEST_F(Lives, F1HoldsBackDeathUntilReleased) {
    PlaceHero(100, GROUND);
    power = 0;
    Hold(SCAN_F1);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Frame(), 0);
    EXPECT_NE(hero->routine, DyingRoutine);
    Hold(SCAN_F1, false);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(hero->routine, DyingRoutine);
}

TEST_F(Lives, GaugePictureByPower) {
    const std::pair<i32, i32> cases[] = {
        {-1, -1},    {2000, -1},  {2001, 75},  {4001, 72},  {8001, 76},  {12001, 73},  {16001, 77},
        {22000, 74}, {24000, 74}, {24001, 209}, {28001, 208}, {32001, 207}, {36001, 206}, {40001, 205},
        {44000, 205}, {44001, 204}, {1000000, 204},
    };
    for (const auto& [value, frame] : cases) EXPECT_EQ(PowerGaugeFrame(value), frame) << value;
}

TEST_F(Lives, OneHitDeathModeStartsInvincibleAtTheRestartPoint) {
    PlaceHero(300, GROUND);
    safe_x = 120;
    safe_y = GROUND;
    level_score = 600;
    lives = 1;
    power = 1;
    ohdm_active = 1;
    StartOneHitDeathMode();
    EXPECT_FLOAT_EQ(hero->fXPos, 120);
    EXPECT_FLOAT_EQ(hero->fYPos, GROUND - 10);
    EXPECT_EQ(hero->DirFlag, DIR_LEFT);
    EXPECT_EQ(hero->CollMode, COLL_WALLS | COLL_GROUND);
    EXPECT_EQ(hero->InvincibleUntil, now_ms + 3000);
    EXPECT_TRUE(hero->Flags & SF_OUTLINE);
    EXPECT_EQ(invincibility_notice, 1);
    EXPECT_EQ(level_score, 0);  // 1000 taken, but not below 0

    // A hit while invincible costs nothing; once the 3000 ms are over the
    // next one kills.
    Sprite* enemy = sprite[3];
    InitStaticSprite(enemy, 0, 0, 0, 0, 57, nullptr, 0, 0, 0);
    enemy->causes_trouble = 960;
    for (int i = 0; i < 100; i++) Frame();
    HurtHero(enemy);
    EXPECT_EQ(power, 1);
    for (int i = 0; i < 250; i++) Frame();
    EXPECT_EQ(invincibility_notice, 0);
    EXPECT_FALSE(hero->Flags & SF_OUTLINE);
    HurtHero(enemy);
    EXPECT_LE(power, 0);
    Frame();
    EXPECT_EQ(hero->routine, DyingRoutine);
}

TEST_F(Lives, OneHitDeathModeIsSurvivedAbove100) {
    ohdm_active = 1;
    power = 100;
    DrawPowerGauge();
    EXPECT_EQ(ohdm_active, 1);
    power = 101;
    DrawPowerGauge();
    EXPECT_EQ(ohdm_active, 0);
}

TEST_F(Lives, HeadsBlinkEvery500MsInOneHitDeathMode) {
    ohdm_active = 1;
    lives_blink_on = 1;
    lives_blink_time = now_ms;
    power = 1;
    std::vector<i32> phases;
    for (u32 t = 0; t <= 1200; t += 100) {
        now_ms = T0 + t;
        DrawLives();
        phases.push_back(lives_blink_on);
    }
    EXPECT_EQ(phases, (std::vector<i32>{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1}));
    ohdm_active = 0;
}

// The life heads on a bank whose head (frame 305) is a 6-pixel block:
// however many lives a game holds, a screenful of heads is drawn, no more.
TEST(LifeHeads, AScreenfulAtMost) {
    TempDataDir dir("life_heads");
    Sheet sheet(16, 10);
    sheet.Fill(0, 0, 5, 5, 77);
    dir.WriteSheet("heads.lbm", sheet.pixels, sheet.width, sheet.height);
    std::string off;
    for (int f = 0; f < 305; f++) off += "8,7,8,7\n";  // empty frames
    off += "0,0,5,5\n";
    dir.WriteText("heads.off", off);
    ASSERT_EQ(LoadSpriteBank("heads", 15), 306) << SpriteBankError();
    TestBackBuffer back;
    ResetPlayState();
    power = 22000;
    for (const i32 count : {3, 40, 41, 1000, 129000000, INT32_MAX}) {
        std::fill(back.pixels.begin(), back.pixels.end(), TestBackBuffer::BACKGROUND);
        lives = count;
        DrawLives();
        // Heads are centred every 8 pixels from x 2, 6 wide: the 41st shows
        // its first column at the right edge, 319.
        int heads = 0, right = -1;
        for (int y = 0; y < TestBackBuffer::ROWS; y++)
            for (int x = 0; x < TestBackBuffer::PITCH; x++)
                if (back.at(x, y) == 77) {
                    if ((x == 0 || back.at(x - 1, y) != 77) && (y == 0 || back.at(x, y - 1) != 77)) heads++;
                    right = std::max(right, x);
                }
        EXPECT_EQ(heads, std::min(count, 41)) << count;
        EXPECT_EQ(right, count >= 41 ? 319 : 2 + 8 * (count - 1) + 2) << count;
    }
    FreeSpriteBank();
    ResetPlayState();
}

}  // namespace
