// The final scene after THE VAULTS: a congregation, larger the higher the
// score, walks into the mosque, each prays two rak'ahs on arrival and sits;
// the imam walks to the front, the others stand, the imam's column closes
// up, a latecomer joins, and all pray together. Then the title comes back.
#include <cstddef>
#include <initializer_list>

#include "core/game_mode.h"
#include "core/play_state.h"
#include "core/random.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "playfield/enemies.h"
#include "playfield/hero_sequences.h"
#include "playfield/level_parts.h"
#include "playfield/salat.h"
#include "playfield/sprite.h"
#include "playfield/title_pictures.h"

// Drives the scene as a chain of sprite routines: each waits for a position, a time or a cue in
// NumFrames, then starts the next sequence and hands the sprite to the next routine.
// PlaceCongregation has to run first, because it resets the shared record that the routines count
// in. There, arrived reaching total releases the imam, and closed_up reaching must_close_up lets
// him begin the joint prayer. The imam's routines start the others directly, while the latecomer
// watches the first worshipper and copies his position in the sequence.
FinalScene final_scene;

namespace {

constexpr i32 FINAL_SCENE_FIRST_SLOT = 100;
constexpr i32 FINAL_SCENE_ROWS = 5;
constexpr i64 FULL_HOUSE_SCORE = 420000;
constexpr i32 MOST_WORSHIPPERS = 110;
constexpr i32 FEWEST_WORSHIPPERS = 3;

constexpr i32 BACK_PLANE = 13;
constexpr i32 FRONT_PLANE = -3;
// The middle of planes 13 to -3, leaving eight places on each side of the imam in a full row.
constexpr i32 IMAM_PLANE_OF_A_CROWD = 5;
constexpr i32 SMALL_CROWD = 10;

constexpr i32 FIRST_ROW_X = 60;
constexpr i32 ROW_STEP_X = 35;
constexpr i32 ROW_Y = 100;
constexpr i32 PLACE_STEP_X = 11;
constexpr i32 PLACE_STEP_Y = 4;
constexpr i32 ENTRY_DISTANCE = 300;
constexpr f32 WORSHIPPER_BOUND = 32;
constexpr f32 LATECOMER_SPEED = -0.9f;

constexpr i32 IMAM_FORWARD = 40;
// Equal to ROW_STEP_X, so closing up brings each one in the column to the place of the row ahead;
// change the two together.
constexpr i32 CLOSE_UP_DISTANCE = 35;
constexpr f32 SLOW_WALK = -0.2f;
constexpr u32 FRONT_WAIT_MS = 2500;
constexpr u32 FOLLOW_IMAM_MS = 600;

constexpr u32 JITTER_MIN_PERCENT = 30;
constexpr u32 JITTER_MAX_PERCENT = 70;
constexpr u32 JITTER_DRIFT_MS = 500;
constexpr u32 JITTER_FLAGS = SF_JITTER | SF_JITTER_BOUNDED;

FinalScene& scene = final_scene;

// A set whose copies could not be made falls back to the hero's own.
const i16* const* AnimSetOf(i32 which) {
    // A null salat entry marks a set that was not made. The range is tested first because which is
    // the index.
    if (which < 0 || which >= NUM_ANIM_SETS || !anim_sets[which][ANIM_SALAT]) return anim_sets[0];
    return anim_sets[which];
}

// The congregation is other people: a draw of the hero's own set (0) is
// given one of the three worshipper looks instead, by the slot, so the
// draws (and the random numbers after them) stay as they were.
const i16* const* CrowdSet(i32 draw, i32 slot) {
    // The result for a draw of 0 runs from 1 to NUM_ANIM_SETS - 1, never back to 0; with four
    // sets, slot 100 gives 1 + 100 % 3 = 2.
    return AnimSetOf(draw != 0 ? draw : 1 + slot % (NUM_ANIM_SETS - 1));
}

const i16* Seq(const Sprite* s, AnimSetEntry entry) { return (s->AnimSet ? s->AnimSet : anim_sets[0])[entry]; }

void Start(Sprite* s, AnimSetEntry entry) { SetAnimation(s, Seq(s, entry)); }

// Index i follows the order of placing, row by row from the back plane; a slot outside the table
// gives null, so callers test for it.
Sprite* Worshipper(i32 i) {
    const i32 slot = scene.first_slot + i;
    return slot >= 0 && slot < MAX_SPRITES ? sprite[slot] : nullptr;
}

bool IsImam(const Sprite* s) { return s == scene.imam; }

void StartGroupPrayer(Sprite* s) {
    StopMotion(s);
    Start(s, ANIM_SALAT);
    // Jitter was switched on for sitting; left on, it would pull the joint prayer out of step.
    s->Flags &= ~JITTER_FLAGS;
    s->routine = IsImam(s) ? ImamPrayerRoutine : GroupPrayerRoutine;
}

// The last entry of the salat ends the scene.
void EndSceneAtLastEntry(const Sprite* s) {
    // NumFrames holds the second value of the current sequence pair, so a special value there
    // doubles as a cue. Whoever reaches this one first ends the scene.
    if (s->NumFrames != SALAT_LAST_CUE) return;
    scene.ended = 1;
    game_mode = MODE_TITLE;
    for (const i32 slot : {banner_slot, title_start_slot, title_quit_slot, title_options_slot})
        if (Sprite* picture = PlacedSprite(slot)) picture->is_active = 1;
}

void ImamWaitsToStand(Sprite* imam) {
    if (imam->NumFrames != STOOD_UP_CUE) return;
    Start(imam, ANIM_WALK_LEFT_36);
    imam->XVel = SLOW_WALK;
    imam->routine = ImamWalkRoutine;
}

}  // namespace

i32 StartFinalScene() {
    // Widened before multiplying so a high score cannot overflow; a score of 100000 gives 11000000
    // / 420000 = 26 worshippers.
    i64 count = static_cast<i64>(score) * MOST_WORSHIPPERS / FULL_HOUSE_SCORE;
    if (count > MOST_WORSHIPPERS) count = MOST_WORSHIPPERS;
    if (count < FEWEST_WORSHIPPERS) count = FEWEST_WORSHIPPERS;
    EnemiesLeft = 0;
    ClearPlayField();
    far_planes_on = 1;
    return PlaceCongregation(FINAL_SCENE_FIRST_SLOT, FINAL_SCENE_ROWS, static_cast<i32>(count));
}

// Returns the first slot left unused. Five rows of 17 planes hold 85, so a larger count just fills
// them; scene.total counts those really placed, and the later waits rely on it.
i32 PlaceCongregation(i32 first_slot, i32 rows, i32 count) {
    RandomSeed(now_ms);
    SetFrameJitter(JITTER_MIN_PERCENT, JITTER_MAX_PERCENT, JITTER_DRIFT_MS);
    scene = FinalScene{};
    scene.first_slot = first_slot;
    // A small crowd fills only the back planes of the first row, and the imam takes its middle: 3
    // people stand on planes 13, 12 and 11, and 13 - 3 / 2 = 12.
    scene.imam_plane = count < SMALL_CROWD ? BACK_PLANE - count / 2 : IMAM_PLANE_OF_A_CROWD;

    i32 slot = first_slot;
    for (i32 row = 0; row < rows && scene.total < count; row++) {
        i32 x = FIRST_ROW_X + ROW_STEP_X * row;
        i32 y = ROW_Y;
        for (i32 plane = BACK_PLANE; plane >= FRONT_PLANE && scene.total < count; plane--) {
            if (slot >= MAX_SPRITES) return slot;
            const i16* const* set = CrowdSet(RandomBelow(NUM_ANIM_SETS), slot);
            Sprite* s = sprite[slot++];
            const i32 pace = RandomBelow(20) + 20;
            const f32 start_x = static_cast<f32>(x + ENTRY_DISTANCE + RandomBelow(100));
            InitSprite(s, start_x, static_cast<f32>(y), WORSHIPPER_BOUND, WORSHIPPER_BOUND, set[ANIM_WALK_LEFT_36],
                       WalkInRoutine, 0, plane, 0);
            s->AnimSet = set;
            // The anchor is the place to walk to, not the starting point. For the imam on plane 5
            // it is 60 + 8 * 11 = 148 across and 100 + 8 * 4 = 132 down.
            s->lXAnchor = x;
            s->lYAnchor = y;
            // Speeds run from 0.6 to 1.17 leftwards, so the crowd arrives spread out.
            s->XVel = -(static_cast<f32>(pace) / 100) * 3;
            if (row == 0 && plane == scene.imam_plane) scene.imam = s;
            y += PLACE_STEP_Y;
            x += PLACE_STEP_X;
            scene.total++;
        }
    }

    if (slot >= MAX_SPRITES || !scene.imam) return slot;
    Sprite* late = sprite[slot++];
    const Sprite* imam = scene.imam;
    // slot has already moved on, so slot - 1 is the latecomer's own.
    const i16* const* set = CrowdSet(RandomBelow(NUM_ANIM_SETS), slot - 1);
    InitSprite(late, imam->fXPos, imam->fYPos, WORSHIPPER_BOUND, WORSHIPPER_BOUND, set[ANIM_WALK_LEFT_12],
               WalkInRoutine, 0, scene.imam_plane, 0);
    late->AnimSet = set;
    // Copied before ImamStandUp takes 40 off the imam's anchor, so this is his first place. The
    // latecomer is not in scene.total, and nobody waits for him.
    late->lXAnchor = imam->lXAnchor;
    late->lYAnchor = imam->lYAnchor;
    late->XVel = LATECOMER_SPEED;
    late->is_active = 0;
    scene.latecomer = late;
    return slot;
}

void WalkInRoutine(Sprite* s) {
    if (static_cast<i32>(s->fXPos) > s->lXAnchor) return;
    StopMotion(s);
    if (s == scene.latecomer) {
        s->Flags &= ~JITTER_FLAGS;
        s->routine = LatecomerRoutine;
        return;
    }
    Start(s, ANIM_SALAT);
    s->routine = ArrivalPrayerRoutine;
}

void ArrivalPrayerRoutine(Sprite* s) {
    if (s->NumFrames != SALAT_LEVEL_DONE_CUE) return;
    s->Flags |= JITTER_FLAGS;
    if (++scene.arrived == scene.total) scene.last_to_arrive = s;
    Start(s, ANIM_SIT);
    s->routine = SitRoutine;
}

void SitRoutine(Sprite* s) {
    // Everyone sits in this routine, but only the imam acts in it, and only once the whole
    // congregation has finished the arrival prayer.
    if (!IsImam(s) || scene.phase != 0 || s->Param != 0 || scene.arrived < scene.total) return;
    s->Param = 1;
    ImamStandUp(s);
}

void ImamStandUp(Sprite* imam) {
    imam->lXAnchor -= IMAM_FORWARD;
    Start(imam, ANIM_STAND_UP);
    imam->routine = ImamWaitsToStand;
    if (scene.latecomer) scene.latecomer->is_active = 1;
}

void ImamWalkRoutine(Sprite* imam) {
    // Phase 0 is the walk to the front, and its end gets the rows up; phase 1 is the wait there,
    // until both the pause is over and the column has closed up.
    if (scene.phase == 0) {
        if (imam->fXPos > static_cast<f32>(imam->lXAnchor)) return;
        StopMotion(imam);
        for (i32 i = 0; i < scene.total; i++) {
            Sprite* s = Worshipper(i);
            if (!s || IsImam(s)) continue;
            Start(s, ANIM_STAND_UP);
            s->routine = RowStandUpRoutine;
            // Counted now, so the imam waits for the whole column.
            if (s->Plane == scene.imam_plane) scene.must_close_up++;
        }
        scene.phase = 1;
        scene.front_time = now_ms + FRONT_WAIT_MS;
        Start(imam, ANIM_STAND_LEFT);
        return;
    }
    const bool praying = imam->AnimBase == Seq(imam, ANIM_SALAT);
    if (!praying && now_ms >= scene.front_time && scene.closed_up >= scene.must_close_up) StartGroupPrayer(imam);
}

void RowStandUpRoutine(Sprite* s) {
    if (s->NumFrames != STOOD_UP_CUE) return;
    if (s->Plane != scene.imam_plane) {
        Start(s, ANIM_STAND_LEFT);
        // Nothing more to do until ImamPrayerRoutine starts the joint prayer for this sprite.
        s->routine = nullptr;
        return;
    }
    s->lXAnchor -= CLOSE_UP_DISTANCE;
    Start(s, ANIM_WALK_LEFT_36);
    s->XVel = SLOW_WALK;
    s->routine = CloseUpRoutine;
}

void CloseUpRoutine(Sprite* s) {
    if (s->fXPos >= static_cast<f32>(s->lXAnchor)) return;
    StopMotion(s);
    // Counted once for each sprite, since the routine is dropped just below; the imam's wait
    // depends on that.
    scene.closed_up++;
    Start(s, ANIM_STAND_LEFT);
    s->routine = nullptr;
}

void GroupPrayerRoutine(Sprite* s) { EndSceneAtLastEntry(s); }

void ImamPrayerRoutine(Sprite* imam) {
    // Measured from the end of the imam's pause, not from his first movement. The all_praying flag
    // keeps the others from being restarted on every step.
    if (!scene.all_praying && now_ms >= scene.front_time + FOLLOW_IMAM_MS) {
        scene.all_praying = 1;
        for (i32 i = 0; i < scene.total; i++) {
            Sprite* s = Worshipper(i);
            if (s && !IsImam(s)) StartGroupPrayer(s);
        }
    }
    EndSceneAtLastEntry(imam);
}

// Stands facing the front until the first of the congregation prays, then
// joins in at the same place in the prayer.
void LatecomerRoutine(Sprite* late) {
    StopMotion(late);
    const Sprite* first = Worshipper(0);
    // The first worshipper is himself the imam when the count is 1, as 13 - 1 / 2 is plane 13, so
    // both prayer routines are accepted.
    const bool first_prays = first && (first->routine == GroupPrayerRoutine || first->routine == ImamPrayerRoutine);
    if (!first_prays) {
        // Restarting the sequence on each step would hold it at its first entry.
        if (late->AnimBase != Seq(late, ANIM_STAND_LEFT)) Start(late, ANIM_STAND_LEFT);
        return;
    }
    StartGroupPrayer(late);
    // Carried over as an offset because the two may use different sets, whose salat sequences must
    // therefore share one layout. AnimPtr stands just past the current pair: at offset 6 the frame
    // is entry 4 and its duration entry 5.
    const std::ptrdiff_t offset = first->AnimPtr - first->AnimBase;
    // No pair has been read yet, and offset - 2 would point before the sequence.
    if (offset < 2) return;
    const i16* own = Seq(late, ANIM_SALAT);
    late->AnimPtr = own + offset;
    late->AnimFrame = own[offset - 2];
    late->NumFrames = own[offset - 1];
    late->AnimTime = first->AnimTime;
}
