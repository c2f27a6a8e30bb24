// THE WAREHOUSE: the first level.
#include "graphics/backdrop.h"
#include "playfield/enemies.h"
#include "playfield/level_parts.h"
#include "playfield/levels.h"
#include "playfield/object_sequences.h"
#include "playfield/pickups.h"
#include "playfield/sprite.h"
#include "playfield/stones.h"
#include "sound/sound.h"

namespace {

constexpr i16 COINS[16][4] = {
    {144, 100, 0, 0}, {168, 100, 0, 0}, {192, 100, 0, 0}, {64, 283, 0, 0},  {88, 283, 0, 0},  {112, 283, 0, 0},
    {208, 300, 0, 0}, {232, 300, 0, 0}, {352, 233, 0, 0}, {368, 233, 0, 0}, {384, 233, 0, 0}, {400, 233, 0, 0},
    {640, 70, 0, 0},  {656, 70, 0, 0},  {736, 70, 0, 0},  {752, 70, 0, 0},
};

// Takes in slots 0 to 10, the key's being the last of them. The goods and balloons from slot 33 up
// lie outside this count.
constexpr i16 NUM_PREPARED = 11;

void PlaceGuards() {
    Sprite* patroller = sprite[3];
    InitSprite(patroller, 30, 390, 0.6f, 0, SEQ_PATROL_WALK, PatrolRoutine, 0, 1, 0);
    patroller->lXRange = 110;
    patroller->XVel = 0.6f;
    patroller->causes_trouble = 960;
    patroller->HitPoints = 6000;
    patroller->on_touch = HurtUnlessStoodOn;
    CountEnemy(patroller);

    PlaceWatcher(448, 296, -1);

    // There is no sequence, so the picture comes from AnimFrame. The weight starts at y -50, above
    // the world's top edge.
    Sprite* weight = sprite[4];
    InitSprite(weight, 200, -50, 0, 32, nullptr, DropRoutine, 0, -1, 0);
    weight->AnimFrame = 37;
    weight->causes_trouble = 2000;
    weight->on_touch = HurtUnlessStoodOn;
    weight->TouchSound = FindSoundIndex("e_bang");

    MakeDropper(sprite[5], 450);
}

// The lifts get speeds of opposite sign, 0.3 and -0.4, so they set off in different directions.
void PlaceFliersAndLifts() {
    Sprite* swooper = PlaceSwooper({2, 653, 110, 120, 50, 8, 3.0f, 300, 5000, 5000, StompOrHurt, 2});
    swooper->MoveCount = 100;

    PlaceLift(0, 72, 320, 40, 0.3f, 0.5f, 1);
    PlaceLift(1, 750, 300, 120, -0.4f, 0.5f, 1);

    // PlaceSwooper gives both axes the bound of 8, so the sideways part has to be cancelled after
    // it returns. The starting angles are set here for the same reason: the spec has no fields for
    // them.
    swooper = PlaceSwooper({7, 193, 144, 60, 70, 8, 4.0f, 240, 3000, 2500, StompOrHurt, 2});
    swooper->max_x_vel = 0;  // bounds up and down only
    swooper->fYAngle = 90;
    swooper->fXAngle = 38;
}

// Slots are written out here, 33 to 44, and SetUpWarehouse carries on at 45. An object added at
// the end needs that starting number raised as well, or the first pillar would overwrite it.
void PlaceBalloonsAndGoods() {
    PlacePointsBalloon(33, 32, 100, 80, 146, 0.7f, 2000);
    PlaceHiddenSpring(34, 258, 138, 0);
    // The spring in slot 34 has to be placed first, because this call moves it from (258, 138).
    MakeGreenBalloon1(sprite[35]);  // puts its spring at (80, 225)
    PlaceShieldBalloon(36, 100, 100, 80);
    PlacePointsBalloon(37, 134, 100, 80, 148, 0.4f, 500);
    PlaceShopItem(38, 763, 154, {166, -1, 2, 12000, 2500, "Twirly", SF_SILENT_TOUCH, BuyItem, 0});
    PlaceShopItem(39, 190, 226, {161, 2, 2, 8000, 2000, "Whistleup", SF_SILENT_TOUCH, BuyItem, 0});
    PlaceItem(40, 78, 83, -1);
    PlaceBoost(41, 116, 28);
    PlaceBoost(42, 140, 128);
    PlaceDoor(43, 603, 380, 174, 175);
    PlaceBook(44, 340, 144);
}

}  // namespace

// BeginLevel must come before the placements, which it would otherwise clear.
i32 SetUpWarehouse() {
    num_sprites = NUM_PREPARED;
    BeginLevel(COINS);

    PlaceKey(100, 77);
    PlaceBucket(690, 374);
    PlaceHeroRight(170, 380, 2.0f, 28, 16);
    screen_xpos = 0;
    // With the view starting at y 200, the hero at y 380 appears 180 below its top.
    screen_ypos = 200;
    PlaceGuards();
    PlaceFliersAndLifts();
    PlaceBalloonsAndGoods();

    i32 slot = 45;
    // Iron posts standing on the main floor, the first clear of the bucket.
    slot = MakePillar(720, 206, 380, slot);
    slot = MakePillar(536, 0, 380, slot);
    // Pillars, flames and stone pools each take as many slots as they need and return the next
    // free one, so dropping a returned value would make the next object overwrite them.
    slot = MakeFlames(584, 291, slot);
    PlaceBanner(slot++, LEVEL_WAREHOUSE);
    slot = MakeStonePools(slot);
    PlaceTarget(slot++, 732, 39);
    PlaceTarget(slot++, 291, 37);
    // A second dropper, at x 550; it takes a counted slot because slot 5 already holds the one
    // from PlaceGuards.
    MakeDropper(sprite[slot++], 550);
    return slot;
}
