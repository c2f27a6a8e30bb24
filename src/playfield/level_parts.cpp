/*
 * Fills records of the shared sprite table from a few coordinates and numbers, so that a level
 * set-up reads as a list of placements. A set-up has to call BeginLevel first: it clears the table
 * and the recorded slots, and would wipe out objects placed before it. Each helper then picks the
 * record of its slot, initialises it, directly or through a Make function, and writes the fields
 * the initialiser takes no argument for. The caller picks the slots, except for the hero, key,
 * bucket and watcher, whose slots are fixed here. Springs, the door and the banner also leave
 * their slot in a global.
 */
#include "playfield/level_parts.h"

#include <cstring>

#include "core/play_state.h"
#include "playfield/enemies.h"
#include "playfield/frame_numbers.h"
#include "playfield/ground.h"
#include "playfield/hero_sequences.h"
#include "playfield/object_sequences.h"
#include "playfield/pickups.h"
#include "playfield/salat.h"
#include "playfield/sprite.h"
#include "playfield/stones.h"
#include "sound/sound.h"

namespace {

constexpr f32 HERO_GRAVITY = 0.04f;
constexpr i32 HERO_COLL_MODE = 3;  // walls and ground

// The null argument leaves the hero without a routine at first, on plane 0 and worth no points.
// Nothing derives facing from the sequence, so the caller must pass a pair that agrees.
void PlaceHero(f32 x, f32 y, f32 max_x, f32 max_y, const i16* sequence, i32 facing) {
    Sprite* hero = sprite[ZELBO];
    InitSprite(hero, x, y, max_x, max_y, sequence, nullptr, 0, 0, 0);
    hero->fGravity = HERO_GRAVITY;
    hero->fYAccn = HERO_GRAVITY;
    hero->DirFlag = facing;
    hero->CollMode = HERO_COLL_MODE;
}

// The sound may be null; TouchSound then keeps what InitStaticSprite left there. Both ranges, the
// routine and the flags are fixed at zero.
void PlaceStatic(i32 slot, f32 x, f32 y, i16 frame, i32 plane, i32 points, SpriteRoutine on_touch,
                 const char* sound) {
    Sprite* s = sprite[slot];
    InitStaticSprite(s, x, y, 0, 0, frame, nullptr, 0, plane, points);
    s->on_touch = on_touch;
    if (sound) s->TouchSound = FindSoundIndex(sound);
}

// The key and the bucket: frozen sequences, collected into the row.
void PlaceCarried(i32 slot, f32 x, f32 y, const i16* sequence, i32 points, SpriteRoutine on_touch, const char* sound) {
    Sprite* s = sprite[slot];
    InitSprite(s, x, y, 0, 0, sequence, nullptr, SF_PICKUP | SF_NOMOVE | SF_FROZEN, 2, points);
    s->on_touch = on_touch;
    s->TouchSound = FindSoundIndex(sound);
}

}  // namespace

// The parameter type makes the compiler refuse a coin table that isn't 16 by 4. The copy is sized
// by level_coins, which must not be larger than that table's 128 bytes.
void BeginLevel(const i16 (&coins)[16][4]) {
    std::memcpy(level_coins, coins, sizeof level_coins);
    ClearPlayField();
}

void ClearPlayField() {
    ResetSprites();
    // Slots a level recorded would point into the next level's objects.
    ForgetPickupSlots();
    // Stays 0 until PlaceBanner records the new level's slot.
    level_title_slot = 0;
    ForgetStonePools();
    ResetEnemyState();
    ohdm_active = 0;  // a level start always ends One Hit Death Mode
}

// Slots 10 and 9 are fixed, so a second key or bucket in one level would overwrite the first.
void PlaceKey(f32 x, f32 y) { PlaceCarried(10, x, y, SEQ_KEY, 4000, TakeKey, "Keychime"); }
void PlaceBucket(f32 x, f32 y) { PlaceCarried(9, x, y, SEQ_BUCKET, 5000, TakeBucket, "XYL02"); }

// InitSprite takes one vertical bound, used here for the way up, so the different downward bound
// is written after it.
void PlaceHeroRight(f32 x, f32 y, f32 max_x, f32 max_up, f32 max_down) {
    PlaceHero(x, y, max_x, max_up, SEQ_WALK_RIGHT, DIR_RIGHT);
    sprite[ZELBO]->max_down_vel = max_down;
}

void PlaceHeroLeft(f32 x, f32 y) { PlaceHero(x, y, 32, 32, SEQ_WALK_LEFT, DIR_LEFT); }

// The sign of yvel sets the way the lift starts. The callers keep bound at or above the size of
// yvel, such as 0.6 for -0.36.
void PlaceLift(i32 slot, f32 x, f32 y, i32 y_range, f32 yvel, f32 bound, i32 plane) {
    Sprite* s = sprite[slot];
    InitSprite(s, x, y, 0, bound, SEQ_LIFT, LiftRoutine, 0, plane, 0);
    s->lYRange = y_range;
    s->Yvel = yvel;
}

// A level can hold one watcher, since its slot is always 6.
void PlaceWatcher(f32 x, f32 y, i32 plane) {
    Sprite* s = sprite[6];
    InitSprite(s, x, y, 0, 0, SEQ_WATCH_IDLE, WatcherRoutine, 0, plane, 4000);
    s->on_touch = StompOrHurt;
    s->TouchSound = FindSoundIndex("Hit01");
    s->on_shot = WatcherShot;
    s->HitPoints = 5000;
    s->causes_trouble = 5000;
    CountEnemy(s);
}

// One bound serves both axes. The record is returned so that a set-up can still adjust a single
// swooper, for instance to take away its sideways speed.
Sprite* PlaceSwooper(const SwooperSpec& def) {
    Sprite* s = sprite[def.slot];
    InitSprite(s, static_cast<f32>(def.x), static_cast<f32>(def.y), def.bound, def.bound, SEQ_FLY_LEFT,
               SwoopRoutine, 0, def.plane, def.points);
    s->lXRange = def.x_range;
    s->lYRange = def.y_range;
    s->fDivPeriod = def.div_period;
    s->causes_trouble = def.causes_trouble;
    s->HitPoints = def.hit_points;
    s->on_touch = def.on_touch;
    CountEnemy(s);
    return s;
}

void PlacePointsBalloon(i32 slot, f32 x, f32 y, i32 amplitude, i16 frame, f32 angle_step, i32 points) {
    Sprite* s = sprite[slot];
    InitStaticSprite(s, x, y, 0, amplitude, frame, BobRoutine, 0, 2, points);
    s->fYAngleStep = angle_step;
    s->on_touch = PointsBalloon;
    s->TouchSound = FindSoundIndex("BalloonPop01");
}

// The record is completely set up but inactive. Its slot goes into spring_slot, so each spring of
// a level needs an index of its own within that array.
void PlaceHiddenSpring(i32 slot, f32 x, f32 y, int spring) {
    Sprite* s = sprite[slot];
    InitStaticSprite(s, x, y, 0, 80, FRAME_SPRING, nullptr, 0, -1, 500);
    s->is_active = 0;
    s->on_touch = TakeSpring;
    s->TouchSound = FindSoundIndex("bounce");
    spring_slot[spring] = slot;
}

// MakeShieldBalloon is handed nothing but the sprite, so the anchor and range must be in the
// record before the call. The lift balloon, boost and made target below follow the same order.
void PlaceShieldBalloon(i32 slot, i32 x, i32 y, i32 amplitude) {
    Sprite* s = sprite[slot];
    s->lXAnchor = x;
    s->lYAnchor = y;
    s->lYRange = amplitude;
    MakeShieldBalloon(s);
}

void PlaceLiftBalloon(i32 slot, i32 x, i32 y, i32 amplitude) {
    Sprite* s = sprite[slot];
    s->lXAnchor = x;
    s->lYAnchor = y;
    s->lYRange = amplitude;
    MakeLiftBalloon(s);
}

void PlaceBoost(i32 slot, i32 x, i32 y) {
    Sprite* s = sprite[slot];
    s->lXAnchor = x;
    s->lYAnchor = y;
    MakeBoost(s);
}

void PlaceMadeTarget(i32 slot, i32 x, i32 y) {
    Sprite* s = sprite[slot];
    s->lXAnchor = x;
    s->lYAnchor = y;
    MakeTarget(s);
}

void PlaceTarget(i32 slot, f32 x, f32 y) { PlaceStatic(slot, x, y, FRAME_TARGET, -1, 0, TakeTarget, nullptr); }

void PlaceItem(i32 slot, f32 x, f32 y, i32 plane) {
    PlaceStatic(slot, x, y, FRAME_PLAIN_ITEM, plane, 4000, CollectItem, "Whoopup");
}

void PlaceShopItem(i32 slot, f32 x, f32 y, const ShopSpec& def) {
    Sprite* s = sprite[slot];
    InitStaticSprite(s, x, y, 0, 0, def.frame, nullptr, def.flags, def.plane, def.points);
    s->Price = def.price;
    // Food shares the field that holds an enemy's harm, with the sign turned: 12000 of food is
    // stored as -12000.
    s->causes_trouble = -def.food;
    s->on_touch = def.handler;
    s->Param = def.retry_ms;
    if (def.sound) s->TouchSound = FindSoundIndex(def.sound);
}

// The open frame is kept in a global beside the slot, not in the sprite. There is one such pair,
// so a second door would replace the first.
void PlaceDoor(i32 slot, f32 x, f32 y, i16 closed_frame, i16 open_frame) {
    PlaceStatic(slot, x, y, closed_frame, -1, 0, OpenDoor, nullptr);
    door_slot = slot;
    door_open_frame = open_frame;
}

void PlaceBook(i32 slot, f32 x, f32 y) { PlaceStatic(slot, x, y, FRAME_BOOK, 2, 6000, TouchBook, nullptr); }

void PlaceBanner(i32 slot, i32 level_index) {
    level_title_slot = slot;
    // The slot is already recorded at this point, so later attempts keep it too. The range check
    // guards the index into SEQ_LEVEL_BANNERS.
    if (attempt != 0 || level_index < 0 || level_index >= NUM_LEVELS) return;
    Sprite* s = sprite[slot];
    InitSprite(s, 240, -40, 0, 0, SEQ_LEVEL_BANNERS[level_index], BannerRoutine, SF_SCREEN, -2, 0);
    s->lYRange = 80;
    s->is_active = 1;
}

void PlaceBlock(i32 slot, f32 x, f32 y, i16 frame, i32 plane) { PlaceStatic(slot, x, y, frame, plane, 0, nullptr, nullptr); }
