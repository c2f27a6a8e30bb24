// THE VAULTS: the third level, with lava, the blast, the critters and the
// thirty letters.
#include <initializer_list>

#include "core/random.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "playfield/enemies.h"
#include "playfield/frame_numbers.h"
#include "playfield/level_parts.h"
#include "playfield/levels.h"
#include "playfield/object_sequences.h"
#include "playfield/pickups.h"
#include "playfield/sprite.h"
#include "playfield/stones.h"

namespace {

constexpr i16 COINS[16][4] = {
    {1520, 190, 0, 0}, {1520, 158, 0, 0}, {1550, 190, 0, 0}, {1550, 158, 0, 0}, {1580, 190, 0, 0}, {1580, 158, 0, 0},
    {1020, 84, 0, 0},  {1020, 106, 0, 0}, {1050, 84, 0, 0},  {1050, 106, 0, 0}, {1080, 84, 0, 0},  {1080, 106, 0, 0},
    {320, 42, 0, 0},   {320, 74, 0, 0},   {350, 42, 0, 0},   {350, 74, 0, 0},
};

constexpr int NUM_LETTERS = 30;
// The first jump comes 3000 ms after the set-up plus a random part below 4000 ms, so the wait
// differs from one start to the next.
constexpr u32 BLAST_FIRST_JUMP_MS = 3000;
constexpr i32 BLAST_FIRST_JUMP_SPREAD_MS = 4000;

struct Point {
    i32 x;
    i32 y;
};

// Uses six slots, in pairs of spring and balloon, and returns the slot after them. Indexes 0, 1
// and 2 keep the three springs apart in spring_slot.
i32 PlaceSpringBalloons(i32 slot) {
    // Each spring first, hidden; its balloon then rebuilds it in its place.
    PlaceHiddenSpring(slot++, 1125, 188, 0);
    MakeGreenBalloon3(sprite[slot++]);
    PlaceHiddenSpring(slot++, 1887, 309, 1);
    MakeGreenBalloon4(sprite[slot++]);
    PlaceHiddenSpring(slot++, 400, 280, 2);
    MakeGreenBalloon5(sprite[slot++]);
    return slot;
}

void PlaceBlast(i32 slot) {
    Sprite* s = sprite[slot];
    InitSprite(s, 1252, 261, 0.5f, 0.5f, SEQ_BLAST, BlastRoutine, SF_NOMOVE, 2, 0);
    s->lXRange = 1454;
    s->lYRange = 226;
    s->causes_trouble = 6000;
    s->on_touch = HurtHero;
    // InvincibleUntil holds the time of the first jump here. It is an absolute time, so now_ms
    // must be up to date when the level is set up.
    s->InvincibleUntil = now_ms + BLAST_FIRST_JUMP_MS + static_cast<u32>(RandomBelow(BLAST_FIRST_JUMP_SPREAD_MS));
}

// Slots 2 and 7 are fixed and lie below the running slot. The two differ in period, 4 against 1,
// and the second gives half the points.
void PlaceSwoopers() {
    PlaceSwooper({2, 699, 213, 200, 70, 8, 4.0f, 480, 5000, 5000, StompOrHurt, -1});
    PlaceSwooper({7, 1243, 107, 280, 50, 8, 1.0f, 480, 5000, 2500, StompOrHurt, -1});
}

// PlaceBlock leaves the touch handler null, so it is filled in afterwards. slot advances in the
// second statement of each pair, not the first, so that both reach the same record. Five slots are
// used: one crumbling piece and four that break.
i32 PlaceFloorPieces(i32 slot) {
    PlaceBlock(slot, 1801, 334, FRAME_FLOOR_PIECE, 2);
    sprite[slot++]->on_touch = CrumbleFloor;
    for (Point p : {Point{733, 138}, Point{738, 340}, Point{115, 289}, Point{850, 138}}) {
        PlaceBlock(slot, static_cast<f32>(p.x), static_cast<f32>(p.y), FRAME_FLOOR_PIECE, 2);
        sprite[slot++]->on_touch = BreakBlock;
    }
    return slot;
}

// Six goods share three specs, so a change to one spec alters both places that use it. They are
// sold through BuyItem with a retry time of 0, unlike the grouped goods of the souk.
i32 PlaceShop(i32 slot) {
    const ShopSpec big_food = {166, 2, 2, 12000, 2500, "Twirly", SF_SILENT_TOUCH, BuyItem, 0};
    const ShopSpec food = {193, 2, 2, 8000, 500, "Xyl01", 0, BuyItem, 0};
    const ShopSpec small_food = {161, 2, 2, 5000, 2000, "Whistleup", SF_SILENT_TOUCH, BuyItem, 0};
    PlaceShopItem(slot++, 1461, 367, big_food);
    PlaceShopItem(slot++, 1328, 62, big_food);
    PlaceShopItem(slot++, 611, 319, food);
    PlaceShopItem(slot++, 1344, 78, food);
    PlaceShopItem(slot++, 1088, 326, small_food);
    PlaceShopItem(slot++, 1262, 264, small_food);
    return slot;
}

// Spreads the letters from right to left, one step of a 32nd of the world's width apart. With a
// width of 2048 the step is 64: letter 0 lands at 1984 and letter 29 at 2048 - 64 * 30 = 128. The
// height is 128 plus a random part below 64. world_width must already be this level's width.
i32 PlaceLetters(i32 slot) {
    const i32 w = world_width;
    for (i32 i = 0; i < NUM_LETTERS; i++) PlaceLetter(w - (w / 32) * (i + 1), 128 + RandomBelow(64), i, slot++);
    return slot;
}

}  // namespace

// The order of the calls decides the slot numbers: inserting an object moves those counted after
// it. The lifts, watcher, bucket and swoopers have fixed slots and can be placed at any point
// after BeginLevel.
i32 SetUpVaults() {
    BeginLevel(COINS);

    PlaceHeroLeft(1984, 322);
    PlaceLift(0, 1322, 185, 96, 0.3f, 0.5f, 1);
    // The negative speed starts this lift the opposite way from the first.
    PlaceLift(1, 1382, 155, 80, -0.36f, 0.6f, 1);

    // 33 is the first counted slot; the row returns the next free one, which the objects below
    // carry on from.
    i32 slot = MakeLavaRow(1608, 379, 440, 33);
    PlaceMadeTarget(slot++, 1807, 78);
    PlaceItem(slot++, 1746, 83, -1);
    PlaceBoost(slot++, 1990, 40);
    slot = PlaceSpringBalloons(slot);
    PlaceBlast(slot++);
    PlaceWatcher(680, 126, 1);
    slot = SpawnCritters(50, 5, slot, 1800);
    PlaceBook(slot++, 38, 275);
    PlaceBucket(44, 102);
    PlaceBoost(slot++, 1550, 143);
    PlaceSwoopers();
    slot = MakeStonePools(slot);
    PlaceBoost(slot++, 1148, 246);
    PlaceShopItem(slot++, 1451, 226, {193, 2, 2, 8000, 500, "Xyl01", 0, BuyItem, 0});
    PlaceMadeTarget(slot++, 647, 328);
    PlaceBanner(slot++, LEVEL_VAULTS);
    slot = PlaceFloorPieces(slot);
    slot = PlaceShop(slot);
    PlaceItem(slot++, 656, 62, -1);
    PlaceItem(slot++, 1298, 313, -1);
    slot = PlaceLetters(slot);
    MakePacer(sprite[slot++], 1732, 325, 60);
    MakePacer(sprite[slot++], 1110, 194, 28);
    MakePacer(sprite[slot++], 225, 105, 160);
    PlaceShieldBalloon(slot++, 1565, 152, 72);

    // Every slot in use is made ready.
    num_sprites = static_cast<i16>(slot);
    return slot;
}
