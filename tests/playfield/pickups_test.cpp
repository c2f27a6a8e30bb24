/*
 * Checks what a touch does to shop goods, food, balloons, springs, the target, the key, a letter
 * and coins. The level tests start a real level, take a sprite by slot or by its handler, call
 * on_touch, BuyItem or a routine directly instead of running the collision pass, then read the
 * globals and the sprite's own fields. Times are counted from now_ms, so it is set before a call
 * whose result depends on it. Slot numbers and prices belong to the level data, so a change to a
 * level can break tests here.
 */
#include <cstring>

#include "graphics/display.h"
#include "level_fixture.h"
#include "play/hero_control.h"
#include "play/play_field.h"
#include "playfield/ground.h"
#include "playfield/hero_moves.h"
#include "playfield/object_sequences.h"
#include "playfield/stones.h"

// The cases sit on the edges of the wording: 1 takes the singular "coin", 10 is the last price in
// words and 11 the first in digits.
TEST(Shop, SaysThePriceInWordsUpToTen) {
    struct Case {
        i32 price;
        const char* text;
    };
    const Case cases[] = {
        {0, "zero coins needed!"}, {1, "one coin needed!"}, {2, "two coins needed!"},
        {10, "ten coins needed!"}, {11, "11 coins needed!"},
    };
    for (const Case& c : cases) {
        char text[64];
        FormatCoinsNeeded(c.price, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(LevelTest, AShopGroupIgnoresTouchesUntilItsRetryTimeHasPassed) {
    Start(LEVEL_SOUK);
    // The first item of group 1 (price 2, 8000 power, retry 5000 ms).
    Sprite* item = nullptr;
    // The goods are found by their handler; the test on item in the loop condition stops at the
    // first match, the one whose price and power are expected below.
    for (i32 slot = 0; slot < num_sprites && !item; slot++)
        if (sprite[slot]->on_touch == ShopGroup1) item = sprite[slot];
    ASSERT_NE(item, nullptr);
    shop_retry_time[0] = 0;
    coins_message_time = 0;

    now_ms = T0 + 10;
    item->on_touch(item);  // no coins: the message, and the wait starts
    EXPECT_EQ(coins_message_time, now_ms + 1000);
    EXPECT_EQ(shop_retry_time[0], now_ms + 5000);

    CoinsHeld = 2;
    // This is T0 + 5010, exactly the stored retry time. The touch is still ignored although two
    // coins are now enough, so the time must be strictly past; one millisecond later the same
    // touch buys.
    now_ms = T0 + 10 + 5000;
    item->on_touch(item);
    EXPECT_FALSE(item->Flags & SF_INVENTORY);

    now_ms = T0 + 10 + 5001;
    item->on_touch(item);
    EXPECT_TRUE(item->Flags & SF_INVENTORY);
    EXPECT_EQ(CoinsHeld, 0);
    EXPECT_EQ(power, 22000 + 8000);
}

TEST_F(LevelTest, TheCoinsMessageComesAtMostOncePerSecond) {
    Start(LEVEL_WAREHOUSE);
    Sprite* item = sprite[38];  // price 2
    coins_message_time = 0;
    now_ms = T0;
    BuyItem(item);
    EXPECT_EQ(coins_message_time, T0 + 1000);
    now_ms = T0 + 999;
    BuyItem(item);
    EXPECT_EQ(coins_message_time, T0 + 1000);
    // Equality goes the other way here than in the shop group: at exactly the stored time a new
    // message is already due, and moves it to T0 + 2000.
    now_ms = T0 + 1000;
    BuyItem(item);
    EXPECT_EQ(coins_message_time, T0 + 2000);
    EXPECT_FALSE(item->Flags & SF_INVENTORY);
}

TEST_F(LevelTest, FoodAddsItsMagnitudeToPowerAndJoinsTheRow) {
    Start(LEVEL_WAREHOUSE);
    Sprite* food = sprite[38];  // 12000 power for two coins
    // A negative causes_trouble is a gain: -12000 takes power from 22000 to 34000.
    ASSERT_EQ(food->causes_trouble, -12000);
    food->ScreenBox = ScreenRect{0, 0, 12, 10};
    CoinsHeld = 3;
    BuyItem(food);
    EXPECT_EQ(power, 22000 + 12000);
    EXPECT_EQ(CoinsHeld, 1);
    // SF_SCREEN changes what the position means: fXPos and fYPos are now screen pixels, and the
    // camera no longer shifts the food.
    EXPECT_TRUE(food->Flags & SF_SCREEN);
    EXPECT_EQ(food->Plane, -3);
    EXPECT_EQ(food->fXPos, screen_width - 8);
    EXPECT_EQ(food->fYPos, screen_height - 1);
    EXPECT_EQ(food->on_touch, nullptr);
    BuyItem(food);  // already in the row: nothing more
    EXPECT_EQ(CoinsHeld, 1);
}

TEST_F(LevelTest, ASpringBalloonSleeps4sAndComesBackWithItsSpringHidden) {
    Start(LEVEL_WAREHOUSE);
    Sprite* balloon = sprite[35];
    Sprite* spring = sprite[34];
    ASSERT_EQ(balloon->on_touch, SpringBalloon1);

    balloon->on_touch(balloon);
    EXPECT_EQ(spring->is_active, 1);
    EXPECT_EQ(balloon->on_touch, nullptr);  // cannot pop twice
    EXPECT_EQ(balloon->WakeTime, T0 + 4000);

    // The last of these steps is at T0 + 3990, so the popping can play out and leave the balloon
    // asleep without reaching its WakeTime.
    for (u32 t = T0 + 10; t < T0 + 4000; t += 10) StepAt(balloon, t);
    EXPECT_EQ(balloon->is_active, 0);  // popped, and asleep
    StepAt(balloon, T0 + 4000);
    EXPECT_EQ(balloon->is_active, 1);
    EXPECT_EQ(balloon->on_touch, SpringBalloon1);
    EXPECT_EQ(balloon->AnimFrame, 145);
    EXPECT_EQ(spring->is_active, 0);
    EXPECT_EQ(spring->Points, 200);
}

TEST_F(LevelTest, TakingASpringOrABoostStartsItsFiveSeconds) {
    Start(LEVEL_WAREHOUSE);
    Sprite* boost = sprite[41];
    boost->on_touch(boost);
    EXPECT_EQ(air_boost_until, T0 + 5000);
    EXPECT_EQ(boost->is_active, 0);
    StepAt(boost, T0 + 6500);
    EXPECT_EQ(boost->is_active, 1);
    EXPECT_EQ(boost->on_touch, TakeBoost);

    Sprite* spring = sprite[34];
    spring->is_active = 1;
    spring->on_touch(spring);
    EXPECT_EQ(spring_until, now_ms + 5000);
    EXPECT_EQ(spring->is_active, 0);
}

TEST_F(LevelTest, ATargetSets36HomingStonesWhateverWasLeft) {
    Start(LEVEL_WAREHOUSE);
    Sprite* target = nullptr;
    for (i32 slot = 0; slot < MAX_SPRITES && !target; slot++)
        if (sprite[slot]->on_touch == TakeTarget) target = sprite[slot];
    ASSERT_NE(target, nullptr);
    // Five are left over so that setting and adding differ: adding 36 would give 41.
    homing_stones = 5;
    target->on_touch(target);
    EXPECT_EQ(homing_stones, 36);
    EXPECT_TRUE(target->Flags & SF_INVENTORY);
    EXPECT_EQ(target->WakeTime, T0 + 6500);
}

TEST_F(LevelTest, AShieldBalloonMakesTheHeroInvincibleFor12s) {
    Start(LEVEL_WAREHOUSE);
    Sprite* balloon = sprite[36];
    balloon->on_touch(balloon);
    EXPECT_EQ(Hero()->InvincibleUntil, T0 + 12000);
    EXPECT_TRUE(Hero()->Flags & SF_OUTLINE);
    // The balloon wakes 4000 ms after the invincibility has run out, so the same balloon cannot
    // renew it without a gap.
    EXPECT_EQ(balloon->WakeTime, T0 + 16000);
}

TEST_F(LevelTest, TheKeyOpensTheDoor) {
    Start(LEVEL_WAREHOUSE);
    Sprite* door = sprite[43];
    door->on_touch(door);
    EXPECT_EQ(door->AnimFrame, 174);  // no key yet
    sprite[10]->on_touch(sprite[10]);
    EXPECT_EQ(key_taken, 1);
    door->on_touch(door);
    EXPECT_EQ(door->AnimFrame, 175);
    EXPECT_EQ(door->on_touch, nullptr);
    EXPECT_EQ(door->fXPos, 603);
}

TEST_F(LevelTest, StompingALetterBouncesTheHeroAndStillCollectsIt) {
    Start(LEVEL_VAULTS);
    Sprite* letter = nullptr;
    for (i32 slot = 0; slot < num_sprites && !letter; slot++)
        if (sprite[slot]->on_touch == TakeLetter) letter = sprite[slot];
    ASSERT_NE(letter, nullptr);
    HeroFallsOnto(letter);
    letter->on_touch(letter);
    EXPECT_EQ(Hero()->Yvel, -2);
    EXPECT_EQ(letter->is_active, 0);
    EXPECT_EQ(level_score, 1500);
}

// A touched coin flies from where it was seen to the counter icon in 100
// ticks and counts there.
TEST_F(LevelTest, ACoinFliesToTheCounterIn100TicksAndCounts) {
    Start(LEVEL_WAREHOUSE);
    // With the camera at (0, 200) the coin at (64, 283) is seen at (72, 67): its level position
    // moved by (8, -16), less the camera. From the touch on it flies in screen pixels, so
    // scrolling does not bend its path.
    screen_xpos = 0;
    screen_ypos = 200;
    Sprite* coin = sprite[FIRST_COIN_SLOT + 3];  // (64, 283) in the level
    const Sprite* icon = sprite[COIN_ICON_SLOT];

    coin->on_touch(coin);
    EXPECT_EQ(coin->fXPos, 72);
    EXPECT_EQ(coin->fYPos, 267 - 200);
    EXPECT_TRUE(coin->Flags & SF_SCREEN);
    EXPECT_EQ(coin->on_touch, nullptr);

    // Halfway after 50 ticks, at the icon after 100.
    u32 t = T0;
    for (int tick = 0; tick < 50; tick++) StepAt(coin, t += 10);
    EXPECT_NEAR(coin->fXPos, (72 + icon->fXPos) / 2, 0.01);
    EXPECT_NEAR(coin->fYPos, (67 + icon->fYPos) / 2, 0.01);
    EXPECT_EQ(CoinsHeld, 0);
    for (int tick = 50; tick < 100; tick++) StepAt(coin, t += 10);
    EXPECT_EQ(coin->is_active, 0);
    EXPECT_EQ(CoinsHeld, 1);
    EXPECT_EQ(level_score, 500);
    EXPECT_EQ(icon->is_active, 1);

    // The first touch cleared the handler, so it is put back to reach TouchCoin's own check; a
    // null routine shows that no second flight began.
    coin->on_touch = TouchCoin;  // a coin no longer waiting is not taken again
    coin->on_touch(coin);
    EXPECT_EQ(coin->routine, nullptr);
}

TEST_F(LevelTest, TheCoinCounterHidesOutsidePlay) {
    Start(LEVEL_WAREHOUSE);
    Sprite* icon = sprite[COIN_ICON_SLOT];
    icon->is_active = 1;
    game_mode = MODE_TITLE;
    CoinCounterRoutine(icon);
    EXPECT_EQ(icon->is_active, 0);
}
