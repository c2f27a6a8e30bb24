// Everything the hero collects: items for the inventory row, the key and
// the bucket, targets, boosts, springs and the balloons that release them,
// the door, the letters, the shop and the coins with their counter.
#pragma once

#include "platform/types.h"

struct Sprite;

constexpr int INVENTORY_SIZE = 32;
constexpr int NUM_COINS = 16;
constexpr int FIRST_COIN_SLOT = 15;
constexpr u32 PICKUP_WAKE_MS = 6500;
constexpr u32 SPRING_BALLOON_SLEEP_MS = 4000;
constexpr u32 BOOST_MS = 5000;
constexpr u32 SPRING_MS = 5000;
constexpr i32 COIN_FLIGHT_TICKS = 100;
constexpr int NUM_SHOP_GROUPS = 3;
constexpr int NUM_SPRINGS = 3;

extern i32 CoinsHeld;
extern i32 bucket_taken;

// The inventory row at the bottom of the screen, filled right to left.
extern i32 inventory[INVENTORY_SIZE];
extern i32 inventory_count;
extern i32 inv_x;
extern i32 inv_y;
extern i32 inv_last_width;

// Slots the level set-ups record (0 = none).
extern i32 spring_slot[NUM_SPRINGS];  // springs of green balloons 1, 2, 3
extern i32 piano_slot;                // the piano a piano balloon lets fall
extern i32 door_slot;
extern i32 door_open_frame;

extern u32 shop_retry_time[NUM_SHOP_GROUPS];
extern u32 coins_message_time;

// The coin positions of the current level, copied by its set-up.
extern i16 level_coins[NUM_COINS][4];

// Touch handlers.
void CollectItem(Sprite* item);
void TakeKey(Sprite* key);
void TakeBucket(Sprite* bucket);
void TakeTarget(Sprite* target);
void TakeBoost(Sprite* boost);
void TakeSpring(Sprite* spring);
void PointsBalloon(Sprite* balloon);
void SpringBalloon1(Sprite* balloon);
void SpringBalloon2(Sprite* balloon);
void SpringBalloon3(Sprite* balloon);
void ShieldBalloon(Sprite* balloon);
void LiftBalloon(Sprite* balloon);
void PianoBalloon(Sprite* balloon);
void OpenDoor(Sprite* door);
void TakeLetter(Sprite* letter);
void BuyItem(Sprite* item);
void ShopGroup1(Sprite* item);
void ShopGroup2(Sprite* item);
void ShopGroup3(Sprite* item);
void TouchCoin(Sprite* coin);
void DropOnLanding(Sprite* piano);
void CrumbleFloor(Sprite* piece);
void BreakBlock(Sprite* block);

// Routines.
void CoinFlyRoutine(Sprite* coin);
void CoinArrives(Sprite* coin);
void CoinCounterRoutine(Sprite* icon);
void WeightHoldRoutine(Sprite* piano);

// Makers; each is also the sprite's on_wake, so it rebuilds itself.
void MakeGreenBalloon1(Sprite* s);  // THE WAREHOUSE
void MakeGreenBalloon2(Sprite* s);  // THE SOUK
void MakeGreenBalloon3(Sprite* s);  // THE VAULTS, three of them
void MakeGreenBalloon4(Sprite* s);
void MakeGreenBalloon5(Sprite* s);
void MakeShieldBalloon(Sprite* s);  // anchors and lYRange set first
void MakePianoBalloon(Sprite* s);
void MakeLiftBalloon(Sprite* s);    // anchors and lYRange set first
void MakeTarget(Sprite* s);         // anchors set first
void MakeBoost(Sprite* s);          // anchors set first
// The 16 coins of level_coins from first_slot, and the counter icon.
void PlaceCoins(i32 first_slot);
void PlaceLetter(i32 x, i32 y, i32 number, i32 slot);
// Lets the piano appear above the thief, ready to fall.
void ReleasePiano();

// Rebuilds the inventory row from the sprites that sit in it.
void LayoutInventory();
// Empties the row and forgets the key, the bucket and the coins.
void ResetPickupState();
// Forgets the slots a level recorded, and the heat-seeking stones.
void ForgetPickupSlots();

// "two coins needed!": the price as a word up to ten, in digits above.
void FormatCoinsNeeded(i32 price, char* text, int size);
