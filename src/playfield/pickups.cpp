// Items, the key and the bucket, targets, boosts, springs, the balloons
// that release them, the door, the letters and the piano.
#include "playfield/pickups.h"

#include "core/play_state.h"
#include "core/random.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "input/input.h"
#include "platform/keys.h"
#include "playfield/boxes.h"
#include "playfield/enemies.h"
#include "playfield/frame_numbers.h"
#include "playfield/ground.h"
#include "playfield/hero_moves.h"
#include "playfield/sprite.h"
#include "playfield/stones.h"
#include "sound/sound.h"

i32 CoinsHeld = 0;
i32 bucket_taken = 0;

i32 spring_slot[NUM_SPRINGS] = {};
i32 piano_slot = 0;
i32 door_slot = 0;
i32 door_open_frame = 0;

namespace {

// The sleep is 4 s longer than the shield, so one balloon cannot keep the hero shielded without a
// break.
constexpr u32 SHIELD_BALLOON_SLEEP_MS = 16000;
constexpr u32 SHIELD_MS = 12000;
constexpr u32 LIFT_BALLOON_SLEEP_MS = 8000;
constexpr u32 LIFT_0_SOLID_MS = 5000;
constexpr u32 LIFT_1_SOLID_MS = 6000;
constexpr i32 BONUS_POPUP = -1;
constexpr f32 PIANO_X = 900;
constexpr i32 PIANO_ABOVE_THIEF = 100;


// The green balloons and where they put their springs.
struct GreenBalloon {
    i32 x;
    i32 y;
    i32 amplitude;
    f32 angle_step;
    int spring;  // index into spring_slot
    i32 spring_x;
    i32 spring_y;
};
// The makers pass the row number: MakeGreenBalloon4 reads row 3. A row's spring index must match
// the touch handler its maker passes (row 3 has spring 1, and SpringBalloon2 releases spring 1),
// or the pop would release another balloon's spring. The three rows of THE VAULTS need different
// indexes because they share one level.
constexpr GreenBalloon GREEN_BALLOONS[5] = {
    {164, 100, 80, 0.6f, 0, 80, 225},     // THE WAREHOUSE
    {178, 224, 80, 0.6f, 0, 124, 379},    // THE SOUK
    {1054, 58, 95, 0.6f, 0, 1125, 188},   // THE VAULTS
    {1844, 205, 90, 0.6f, 1, 1887, 309},
    {343, 160, 90, 0.9f, 2, 400, 280},
};

// Builds the balloon and its spring together. The maker is stored as on_wake, so the pair is set
// up again when the balloon wakes. The level must have recorded spring_slot beforehand; with a
// slot of 0 the balloon is made without a spring.
void MakeGreenBalloon(Sprite* s, int variant, SpriteRoutine maker, SpriteRoutine on_touch) {
    const GreenBalloon& b = GREEN_BALLOONS[variant];
    InitStaticSprite(s, static_cast<f32>(b.x), static_cast<f32>(b.y), 0, b.amplitude, FRAME_GREEN_BALLOON, BobRoutine,
                     0, 2, 2000);
    s->fYAngleStep = b.angle_step;
    s->on_touch = on_touch;
    s->TouchSound = FindSoundIndex("BalloonPop01");
    s->on_wake = maker;

    // The spring comes back hidden with the balloon; one not taken in time is gone.
    const i32 slot = spring_slot[b.spring];
    if (slot <= 0 || slot >= MAX_SPRITES) return;
    Sprite* spring = sprite[slot];
    InitStaticSprite(spring, static_cast<f32>(b.spring_x), static_cast<f32>(b.spring_y), 0, 80, FRAME_SPRING, nullptr,
                     0, -1, 200);
    // The spring is complete but hidden, so SpringBalloon has nothing to do but set is_active.
    spring->is_active = 0;
    spring->on_touch = TakeSpring;
    spring->TouchSound = FindSoundIndex("bounce");
}

void SpringBalloon(Sprite* balloon, int spring) {
    Pop(balloon);
    AwardPoints(balloon, BONUS_POPUP);
    const i32 slot = spring_slot[spring];
    if (slot > 0 && slot < MAX_SPRITES && sprite[slot]) sprite[slot]->is_active = 1;
    // This is also how long the spring can be taken. Popped at 10000, the balloon wakes at 14000
    // and its maker hides the spring again; a spring taken at 13000 still sets spring_until to
    // 18000.
    balloon->WakeTime = now_ms + SPRING_BALLOON_SLEEP_MS;
}

// A balloon built on its own anchors, so that it can rebuild itself.
void RemakeBalloon(Sprite* s, i16 frame, f32 angle_step, SpriteRoutine on_touch, SpriteRoutine maker) {
    // The anchors are used rather than the current position, so a balloon that has moved comes
    // back where it was placed. The level has to set them and lYRange before the first call.
    const i32 x = s->lXAnchor;
    const i32 y = s->lYAnchor;
    const i32 amplitude = s->lYRange;
    InitStaticSprite(s, static_cast<f32>(x), static_cast<f32>(y), 0, amplitude, frame, BobRoutine, 0, 2, 2000);
    s->fYAngleStep = angle_step;
    s->on_touch = on_touch;
    s->TouchSound = FindSoundIndex("BalloonPop01");
    s->on_wake = maker;
}

}  // namespace

// --- Items ----------------------------------------------------------------

// Moves the item into the inventory row, left of the last one.
void CollectItem(Sprite* item) {
    const i32 w = item->ScreenBox.x2 - item->ScreenBox.x1;
    // The step is half of both widths plus a 2 px gap. From inv_x 640 with no item yet, a 20 px
    // item goes to 628, and a 30 px item after it to 628 - 25 - 2 = 601.
    inv_x -= (inv_last_width + w) / 2 + 2;
    inv_last_width = w;
    item->fXPos = static_cast<f32>(inv_x);
    item->fYPos = static_cast<f32>(inv_y);
    // Without a handler the item cannot be collected a second time from the row.
    item->on_touch = nullptr;
    StopMotion(item);
    item->Plane = -3;
    // LayoutInventory finds the row's items by SF_INVENTORY, and BuyItem uses it to refuse what is
    // already held.
    item->Flags = (item->Flags & ~SF_PICKUP) | SF_SCREEN | SF_INVENTORY;
    item->routine = nullptr;
    // The value is negative, so subtracting it raises power: -300 adds 300.
    if (item->causes_trouble < 0) power -= item->causes_trouble;  // food
    if (item->TouchSound >= 0 && !(item->Flags & SF_SILENT_COLLECT)) PlayTableSound(item, item->TouchSound);
    AwardPoints(sprite[ZELBO], item->Points);
}

void TakeKey(Sprite* key) {
    // OpenDoor tests this flag, not the inventory row.
    key_taken = 1;
    CollectItem(key);
}

void TakeBucket(Sprite* bucket) {
    // TouchBook ignores the hero until this is set.
    bucket_taken = 1;
    CollectItem(bucket);
}

void TakeTarget(Sprite* target) {
    // The count is set, not added to, so a second target refills the stones instead of stacking
    // them.
    homing_stones = HOMING_STONES_PER_TARGET;
    CollectItem(target);
    // WakeTime is meant for on_wake, which is MakeTarget: it sets this same sprite up again at its
    // anchors.
    target->WakeTime = now_ms + PICKUP_WAKE_MS;
}

// A boost is hidden rather than moved to the inventory row. Taken at 20000, it lasts until 25000
// and the sprite is due back at 26500.
void TakeBoost(Sprite* boost) {
    boost->is_active = 0;
    AwardPoints(sprite[ZELBO], boost->Points);
    air_boost_until = now_ms + BOOST_MS;
    boost->WakeTime = now_ms + PICKUP_WAKE_MS;
}

// No WakeTime is set: the spring comes back through its balloon, whose maker rebuilds it and whose
// next pop shows it.
void TakeSpring(Sprite* spring) {
    spring->is_active = 0;
    AwardPoints(sprite[ZELBO], spring->Points);
    spring_until = now_ms + SPRING_MS;
}

// --- Balloons -------------------------------------------------------------

void PointsBalloon(Sprite* balloon) { PopAndScore(balloon); }

void SpringBalloon1(Sprite* balloon) { SpringBalloon(balloon, 0); }
void SpringBalloon2(Sprite* balloon) { SpringBalloon(balloon, 1); }
void SpringBalloon3(Sprite* balloon) { SpringBalloon(balloon, 2); }

void ShieldBalloon(Sprite* balloon) {
    Pop(balloon);
    AwardPoints(balloon, BONUS_POPUP);
    balloon->WakeTime = now_ms + SHIELD_BALLOON_SLEEP_MS;
    Sprite* hero = sprite[ZELBO];
    if (!hero) return;
    hero->is_protected = 1;
    // A second shield restarts the 12 s; it does not add to what is left.
    hero->InvincibleUntil = now_ms + SHIELD_MS;
    hero->Flags |= SF_OUTLINE;
    SetShieldLoop(1);
}

// Keeps both lifts solid for a while.
void LiftBalloon(Sprite* balloon) {
    Pop(balloon);
    AwardPoints(balloon, BONUS_POPUP);
    balloon->WakeTime = now_ms + LIFT_BALLOON_SLEEP_MS;
    // The lifts are taken to be in sprite slots 0 and 1, so a level with this balloon must place
    // them there. Popped at 10000, it keeps them solid until 15000 and 16000, and is due back
    // itself at 18000.
    const u32 solid_ms[2] = {LIFT_0_SOLID_MS, LIFT_1_SOLID_MS};
    for (int i = 0; i < 2; i++) {
        if (!sprite[i]) continue;
        sprite[i]->is_protected = 1;
        sprite[i]->InvincibleUntil = now_ms + solid_ms[i];
    }
}

void PianoBalloon(Sprite* balloon) {
    Pop(balloon);
    AwardPoints(balloon, BONUS_POPUP);
    // ReleasePiano does not look at what the piano is doing, so a further pop sets it up above the
    // thief again, even in mid-fall.
    ReleasePiano();
    balloon->WakeTime = now_ms + SPRING_BALLOON_SLEEP_MS;
}

void MakeGreenBalloon1(Sprite* s) { MakeGreenBalloon(s, 0, MakeGreenBalloon1, SpringBalloon1); }
void MakeGreenBalloon2(Sprite* s) { MakeGreenBalloon(s, 1, MakeGreenBalloon2, SpringBalloon1); }
void MakeGreenBalloon3(Sprite* s) { MakeGreenBalloon(s, 2, MakeGreenBalloon3, SpringBalloon1); }
void MakeGreenBalloon4(Sprite* s) { MakeGreenBalloon(s, 3, MakeGreenBalloon4, SpringBalloon2); }
void MakeGreenBalloon5(Sprite* s) { MakeGreenBalloon(s, 4, MakeGreenBalloon5, SpringBalloon3); }

void MakeShieldBalloon(Sprite* s) {
    RemakeBalloon(s, FRAME_BLUE_BALLOON, 0.5f, ShieldBalloon, MakeShieldBalloon);
}

void MakeLiftBalloon(Sprite* s) {
    RemakeBalloon(s, FRAME_SMALL_BALLOON, 0.4f, LiftBalloon, MakeLiftBalloon);
    // This has to follow RemakeBalloon, which sets the whole sprite up afresh.
    s->Points = 500;
}

void MakePianoBalloon(Sprite* s) {
    // The place is fixed, so unlike the shield and lift balloons this one needs no anchors set
    // first.
    InitStaticSprite(s, 810, 240, 0, 110, FRAME_RED_BALLOON, BobRoutine, 0, 2, 2000);
    s->fYAngleStep = 0.6f;
    s->on_touch = PianoBalloon;
    s->TouchSound = FindSoundIndex("BalloonPop01");
    s->on_wake = MakePianoBalloon;
}

void MakeTarget(Sprite* s) {
    InitStaticSprite(s, static_cast<f32>(s->lXAnchor), static_cast<f32>(s->lYAnchor), 20, 20, FRAME_TARGET, nullptr, 0,
                     -1, 0);
    s->fYAngleStep = 0.2f;
    // CollectItem cleared the handler when the target was taken, so the maker has to put it back.
    s->on_touch = TakeTarget;
    s->TouchSound = FindSoundIndex("WhistleUp");
    s->on_wake = MakeTarget;
}

void MakeBoost(Sprite* s) {
    InitStaticSprite(s, static_cast<f32>(s->lXAnchor), static_cast<f32>(s->lYAnchor), 20, 20, FRAME_BOOST, BobRoutine,
                     0, 3, 1500);
    s->fYAngleStep = 0.2f;
    s->on_touch = TakeBoost;
    s->TouchSound = FindSoundIndex("Pingwobble");
    s->on_wake = MakeBoost;
}

// --- The piano ------------------------------------------------------------

// The piano appears above the thief, and falls once the hero lands on it.
void ReleasePiano() {
    Sprite* thief = sprite[PROBE_SLOT];
    if (piano_slot <= 0 || piano_slot >= MAX_SPRITES || !sprite[piano_slot] || !thief) return;
    // No piano appears once the thief has reached the right edge of the world.
    if (static_cast<i32>(thief->fXPos) >= world_width) return;
    Sprite* piano = sprite[piano_slot];
    // The level's set-up chose this sound; it is kept aside while the sprite is set up again and
    // then put back.
    const i32 crash_sound = piano->TouchSound;
    // The height alone follows the thief: with him at y 300 the piano hangs at 200, while x stays
    // 900.
    InitStaticSprite(piano, PIANO_X, thief->fYPos - PIANO_ABOVE_THIEF, 0, 0, FRAME_PIANO, WeightHoldRoutine, 0, -2, 0);
    piano->TouchSound = crash_sound;
    piano->on_hit = CrushThief;
    piano->on_touch = DropOnLanding;
    piano->Flags &= ~SF_NOMOVE;
}

// Serves both as the piano's touch handler and as the test WeightHoldRoutine makes. Nothing
// changes unless HeroLandsOn agrees, so brushing the piano from the side does not drop it.
void DropOnLanding(Sprite* piano) {
    Sprite* hero = sprite[ZELBO];
    if (!hero || !HeroLandsOn(piano)) return;
    hero->Yvel = -hero->Yvel;  // he bounces off
    // Twice the default bound of 32, so the piano may fall faster than ordinary sprites. The zero
    // sideways bound holds because StartSprites, which would turn it into 24, has run before play.
    piano->max_up_vel = 64;
    piano->max_down_vel = 64;
    piano->max_x_vel = 0;
    piano->routine = WeightRoutine;
}

// With End held the piano drops as the hero's feet pass its upper half.
void WeightHoldRoutine(Sprite* piano) {
    if (KeyDown(SCAN_END)) DropOnLanding(piano);
}

// --- Door, letters, floor pieces ------------------------------------------

void OpenDoor(Sprite*) {
    if (door_slot <= 0 || door_slot >= MAX_SPRITES || !key_taken) return;
    Sprite* door = sprite[door_slot];
    if (!door) return;
    // Same place, new frame: the door is set up again as a still picture with no routine.
    InitStaticSprite(door, door->fXPos, door->fYPos, 0, 80, static_cast<i16>(door_open_frame), nullptr, 0, -1, 0);
}

void TakeLetter(Sprite* letter) {
    Sprite* hero = sprite[ZELBO];
    if (hero && HeroLandsOn(letter)) {
        hero->Yvel = -hero->Yvel;
        letter->max_up_vel = 64;
        letter->max_down_vel = 64;
        letter->max_x_vel = 0;
    }
    // The letter is taken however the hero touches it; landing on it merely adds the bounce.
    letter->is_active = 0;
    AwardPoints(hero, letter->Points);
    SayLetter(letter, letter->Param);
}

void PlaceLetter(i32 x, i32 y, i32 number, i32 slot) {
    Sprite* s = sprite[slot];
    InitStaticSprite(s, static_cast<f32>(x), static_cast<f32>(y), 0, 32, static_cast<i16>(FRAME_FIRST_LETTER + number),
                     BobRoutine, 0, -1, 1500);
    // TakeLetter passes this number to SayLetter, so it must match the frame chosen above.
    s->Param = number;
    // A random phase and starting height, within about 32 px of the anchor, keep the letters from
    // bobbing in step.
    s->fYAngle = static_cast<f32>(RandomBelow(360));
    s->fYPos = static_cast<f32>(s->lYAnchor + RandomBelow(64) - 32);
    s->on_touch = TakeLetter;
}

void CrumbleFloor(Sprite* piece) {
    // The piece's floor lines must go too, or the hero would go on standing where it was.
    RemoveFloorLines(piece->ScreenBox);
    Pop(piece);
}

void BreakBlock(Sprite* block) {
    // Touching the block from below or from the side leaves it whole.
    if (!HeroLandsOn(block)) return;
    RemoveCeilingLines(block->ScreenBox);
    Pop(block);
}

// Slot numbers are good for one level. A stale one would make a balloon rebuild its spring over
// some other sprite, so this belongs before a set-up records its own slots, not after.
void ForgetPickupSlots() {
    for (i32& slot : spring_slot) slot = 0;
    piano_slot = 0;
    door_slot = 0;
    door_open_frame = 0;
    homing_stones = 0;
}
