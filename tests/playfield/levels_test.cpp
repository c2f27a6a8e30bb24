/*
 * Starts real levels through the shared fixture and checks what the set-up leaves in the sprite
 * table. Other code finds things by fixed slot number or through globals such as piano_slot and
 * level_title_slot, so both kinds of lookup are pinned here. The last test calls the pillar
 * builder directly, with no level started.
 */
#include "level_fixture.h"
#include "playfield/ground.h"
#include "playfield/salat.h"

namespace {

struct LevelCase {
    i32 level;
    i32 enemies;
    bool has_key;
};
constexpr LevelCase LEVELS[] = {
    {LEVEL_WAREHOUSE, 4, true},
    {LEVEL_SOUK, 8, true},
    {LEVEL_VAULTS, 6, false},
};

}  // namespace

TEST_F(LevelTest, EachLevelCountsItsEnemiesAndKeepsTheSlotConventions) {
    for (const LevelCase& c : LEVELS) {
        SCOPED_TRACE(c.level);
        // The levels start one after another without a reset between them. The vaults follow the
        // souk, so an inactive slot 10 there also shows that the souk's key was cleared.
        Start(c.level);
        EXPECT_EQ(EnemiesLeft, c.enemies);
        EXPECT_EQ(power, 22000);

        EXPECT_EQ(Hero()->is_active, 1);
        EXPECT_EQ(Hero()->CollMode, 3);
        EXPECT_EQ(Hero()->Plane, 0);
        for (int lift : {0, 1}) EXPECT_EQ(sprite[lift]->routine, LiftRoutine);
        EXPECT_EQ(sprite[9]->on_touch, TakeBucket);
        if (c.has_key)
            EXPECT_EQ(sprite[10]->on_touch, TakeKey);
        else
            EXPECT_EQ(sprite[10]->is_active, 0);

        for (int i = 0; i < NUM_COINS; i++) {
            const Sprite* coin = sprite[FIRST_COIN_SLOT + i];
            EXPECT_EQ(coin->on_touch, TouchCoin);
            // The table holds a coin's place and the sprite stands 8 right of it and 16 above: an
            // entry of 100, 200 gives a sprite at 108, 184.
            EXPECT_EQ(coin->fXPos, level_coins[i][0] + 8);
            EXPECT_EQ(coin->fYPos, level_coins[i][1] - 16);
            EXPECT_TRUE(coin->Flags & SF_PICKUP);
        }
        const Sprite* icon = sprite[COIN_ICON_SLOT];
        EXPECT_EQ(icon->routine, CoinCounterRoutine);
        EXPECT_EQ(icon->is_active, 0);
        EXPECT_TRUE(icon->Flags & SF_SCREEN);
    }
}

TEST_F(LevelTest, HeroStartsAndLevelSpecificSlots) {
    Start(LEVEL_WAREHOUSE);
    // num_sprites does not bound the slots in use: the door below sits in slot 43.
    EXPECT_EQ(num_sprites, 11);
    EXPECT_EQ(Hero()->fXPos, 170);
    EXPECT_EQ(Hero()->max_x_vel, 2.0f);
    EXPECT_EQ(Hero()->max_up_vel, 28);
    EXPECT_EQ(Hero()->max_down_vel, 16);
    EXPECT_EQ(sprite[43]->on_touch, OpenDoor);
    EXPECT_EQ(sprite[34]->is_active, 0);  // the spring waits for its balloon
    EXPECT_EQ(sprite[34]->fXPos, 80);     // where the balloon puts it

    Start(LEVEL_SOUK);
    EXPECT_EQ(sprite[PROBE_SLOT]->routine, ThiefRoutine);
    EXPECT_EQ(sprite[PROBE_SLOT]->on_touch, ThiefSteal);
    EXPECT_EQ(Hero()->DirFlag, DIR_LEFT);
    // Slot 0 belongs to the first lift, so a piano_slot of 0 would make the next check look at the
    // wrong sprite.
    ASSERT_GT(piano_slot, 0);
    EXPECT_EQ(sprite[piano_slot]->is_active, 0);  // the piano is hidden
    EXPECT_GT(num_sprites, 60);
    EXPECT_EQ(sprite[num_sprites - 1]->on_touch, TouchBook);
    EXPECT_EQ(sprite[num_sprites]->is_active, 0);

    Start(LEVEL_VAULTS);
    EXPECT_EQ(Hero()->fXPos, 1984);
    EXPECT_EQ(critters.count, 50);
    EXPECT_EQ(sprite[num_sprites - 1]->on_touch, ShieldBalloon);
    // The 30 letters spread across the level, right to left.
    i32 letters = 0;
    for (i32 slot = 0; slot < num_sprites; slot++)
        if (sprite[slot]->on_touch == TakeLetter) {
            // Param 0 puts a letter at 1984 and Param 29 at 128, in steps of 64.
            EXPECT_EQ(sprite[slot]->fXPos, 2048 - 64 * (sprite[slot]->Param + 1));
            letters++;
        }
    EXPECT_EQ(letters, 30);
}

TEST_F(LevelTest, PreparedSlotsGetDefaultBoundsAndSoAHangingWeightCanFall) {
    Start(LEVEL_SOUK);
    const Sprite* weight = sprite[5];  // placed with no bounds
    EXPECT_EQ(weight->max_x_vel, 24);
    EXPECT_EQ(weight->max_up_vel, 32);
    EXPECT_EQ(weight->max_down_vel, 32);
}

TEST_F(LevelTest, TheBannerFliesInOnlyOnAFirstAttempt) {
    Start(LEVEL_WAREHOUSE);
    ASSERT_GT(level_title_slot, 0);
    EXPECT_EQ(sprite[level_title_slot]->is_active, 1);
    EXPECT_EQ(sprite[level_title_slot]->AnimFrame, 171);

    // Has to be set before Start, since the set-up decides whether the banner shows. On a retry it
    // keeps its slot but stays inactive.
    attempt = 1;
    Start(LEVEL_WAREHOUSE);
    ASSERT_GT(level_title_slot, 0);
    EXPECT_EQ(sprite[level_title_slot]->is_active, 0);
}

// Blocks go up from y = 373 in steps of 32, one slot each, and the result is the next free slot.
// Slots 40 to 44 reach 245; the sixth would land at 213, only 7 below the top at 206, so it is
// held at 206 + 32 = 238. With the top at 0, twelve steps from 373 reach 21, hence 12.
TEST_F(LevelTest, PillarsStackDownFromTheBottomAndTheTopBlockStaysBelowTheTop) {
    ResetSprites();
    EXPECT_EQ(MakePillar(696, 206, 373, 40), 46);
    EXPECT_EQ(sprite[40]->fYPos, 373);
    EXPECT_EQ(sprite[44]->fYPos, 245);
    EXPECT_EQ(sprite[45]->fYPos, 238);  // 213 would be too close to the top
    EXPECT_EQ(sprite[45]->AnimFrame, 160);
    EXPECT_EQ(MakePillar(536, 0, 373, 0), 12);
}
