// THE SOUK: the second level, with the thief, the shop and the piano.
#include <initializer_list>

#include "playfield/enemies.h"
#include "playfield/level_parts.h"
#include "playfield/levels.h"
#include "playfield/object_sequences.h"
#include "playfield/pickups.h"
#include "playfield/sprite.h"
#include "playfield/stones.h"
#include "sound/sound.h"

namespace {

// Each row begins with x and y; the two zeros are copied along into level_coins.
constexpr i16 COINS[16][4] = {
    {320, 48, 0, 0},  {350, 48, 0, 0},  {320, 68, 0, 0},  {350, 68, 0, 0},  {320, 88, 0, 0},  {350, 88, 0, 0},
    {720, 68, 0, 0},  {750, 68, 0, 0},  {720, 88, 0, 0},  {750, 88, 0, 0},  {850, 30, 0, 0},  {880, 30, 0, 0},
    {790, 350, 0, 0}, {820, 350, 0, 0}, {310, 260, 0, 0}, {360, 260, 0, 0},
};

struct Pacer {
    i32 x;
    i32 y;
    i32 range;
};
constexpr Pacer PACERS[4] = {{957, 233, 60}, {465, 119, 48}, {205, 383, 82}, {634, 289, 70}};

// Apart from the hero, these objects sit in fixed slots from 0 to 13. The counted slots start at
// 33, so the two groups can't collide; a new object here needs a free number below 33.
void PlaceEnemies() {
    Sprite* patroller = sprite[3];
    InitSprite(patroller, 936, 62, 0.6f, 0, SEQ_PATROL_WALK, PatrolRoutine, 0, 1, 4000);
    // The anchor lies 2 above the starting y of 62, so it is written separately after InitSprite.
    patroller->lYAnchor = 60;
    patroller->lXRange = 70;
    patroller->XVel = 0.6f;
    patroller->causes_trouble = 960;
    patroller->HitPoints = 10000;
    patroller->on_touch = HurtUnlessStoodOn;
    CountEnemy(patroller);

    PlaceHeroLeft(932, 375);
    PlaceWatcher(650, 413, -1);

    // Neither weight has a sequence to supply a picture, so AnimFrame is set by hand. The variable
    // is reused for the second weight and points to slot 5 from then on.
    Sprite* weight = sprite[4];
    InitSprite(weight, 230, -50, 0, 32, nullptr, DropRangeRoutine, 0, -1, 0);
    weight->lYRange = 430;
    weight->AnimFrame = 37;
    weight->causes_trouble = 480;
    weight->on_touch = HurtUnlessStoodOn;

    weight = sprite[5];
    InitSprite(weight, 373, -50, 0, 0, nullptr, DropRoutine, 0, -1, 0);
    weight->AnimFrame = 39;
    weight->causes_trouble = 480;

    // In field order: slot 2 at (230, 60), ranges 120 by 50, bound 0 for the defaults, period 4,
    // trouble 480, 5000 hit points, 5000 points, no touch handler, plane 2.
    PlaceSwooper({2, 230, 60, 120, 50, 0, 4.0f, 480, 5000, 5000, nullptr, 2});

    Sprite* thief = sprite[13];
    InitSprite(thief, 769, 488, 1, 1, nullptr, ThiefRoutine, 0, 2, 7000);
    thief->lXRange = 300;
    thief->causes_trouble = 50;
    thief->HitPoints = 5500;
    thief->on_touch = ThiefSteal;
    CountEnemy(thief);

    PlaceLift(0, 769, 200, 120, 0.3f, 0.5f, 1);
    PlaceLift(1, 141, 246, 110, 0.5f, 0.5f, 2);

    // The flier starts at (320, 70) but is anchored at (200, 40), so the anchor can't be taken
    // from its position.
    Sprite* flier = sprite[7];
    InitSprite(flier, 320, 70, 0, 8, SEQ_FLY_RIGHT, WrapFlyRoutine, 0, 1, 5000);
    flier->lXAnchor = 200;
    flier->lYAnchor = 40;
    flier->XVel = 1.0f;
    flier->fYAccn = 8.0f;
    flier->causes_trouble = 480;
    flier->HitPoints = 4000;
    flier->fDivPeriod = 3.0f;
}

// Takes 18 slots: nine blocks, from x 338 to 850 in steps of 64, then three groups of three goods.
// Starting at 33 it returns 51. Each group has its own handler, and the last value of its spec is
// the retry time, 5000 or 1000 ms.
i32 PlaceShop(i32 slot) {
    for (i32 x = 338; x <= 850; x += 64) PlaceBlock(slot++, static_cast<f32>(x), 498, 191, -2);
    for (i32 x : {605, 613, 621})
        PlaceShopItem(slot++, static_cast<f32>(x), 470, {193, 3, 2, 8000, 500, "Xyl01", SF_SILENT_TOUCH, ShopGroup1, 5000});
    for (i32 x : {547, 559, 571})
        PlaceShopItem(slot++, static_cast<f32>(x), 472, {194, 3, 1, 4000, 2500, nullptr, 0, ShopGroup2, 5000});
    for (i32 x : {414, 426, 438})
        PlaceShopItem(slot++, static_cast<f32>(x), 472,
                      {161, 3, 1, 4000, 2000, "Whistleup", SF_SILENT_TOUCH, ShopGroup3, 1000});
    return slot;
}

// Takes two slots, the balloon and then the piano. piano_slot must hold the second one, so slot
// isn't advanced again until the return.
i32 PlacePiano(i32 slot) {
    MakePianoBalloon(sprite[slot++]);
    Sprite* piano = sprite[slot];
    InitStaticSprite(piano, -50, 400, 0, 0, 200, nullptr, 0, -2, 2000);  // hidden until a balloon lets it go
    piano->TouchSound = FindSoundIndex("E_Bang");  // its crash on the thief, the warehouse weight's thud
    piano_slot = slot;
    return slot + 1;
}

}  // namespace

// The running slot is always the next free one: helpers that fill several records take it and
// return the new value. The key and bucket have fixed slots and don't advance it.
i32 SetUpSouk() {
    BeginLevel(COINS);
    PlaceEnemies();

    i32 slot = 33;
    slot = PlaceShop(slot);
    slot = PlacePiano(slot);
    for (const Pacer& p : PACERS) MakePacer(sprite[slot++], static_cast<f32>(p.x), static_cast<f32>(p.y), p.range);
    PlaceKey(241, 163);
    PlaceBucket(1012, 61);
    slot = MakeStonePools(slot);
    MakeGreenBalloon2(sprite[slot++]);  // its spring comes later in the list
    PlaceLiftBalloon(slot++, 307, 224, 80);
    PlaceShopItem(slot++, 960, 499, {166, -1, 2, 12000, 2500, "Twirly", SF_SILENT_TOUCH, BuyItem, 0});
    PlaceBanner(slot++, LEVEL_SOUK);
    // The closed frame comes first, so 202 is the shut door and 201 the open one.
    PlaceDoor(slot++, 271, 498, 202, 201);
    PlaceHiddenSpring(slot++, 124, 382, 0);
    PlaceTarget(slot++, 57, 194);
    PlaceBook(slot++, 81, 483);

    // slot is one past the last record used, which makes it the number of sprites; it has to fit
    // in an i16.
    num_sprites = static_cast<i16>(slot);
    return slot;
}
