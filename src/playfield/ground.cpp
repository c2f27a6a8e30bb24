// Walls stop a sprite's x, floors and lifts catch it falling, ceilings
// stop it rising. The map is three tables of line lists (one list per pair
// of columns or rows) built from the level's collision picture.
#include "playfield/ground.h"

#include "core/frame_timing.h"
#include "graphics/backdrop.h"
#include "graphics/collision_map.h"
#include "playfield/hero_moves.h"
#include "playfield/sprite.h"

i32 key_taken = 0;
i32 surface_low = 0;
i32 surface_heavy = 0;
f32 safe_x = 0;
f32 safe_y = 0;
u32 spring_until = 0;
f32 jump_ticks = 0;

LiftRecord lift_records[NUM_LIFTS];
i16 num_temp_colls = NUM_LIFTS;
i32 riding_lift = 0;

const i16 SEQ_LIFT[] = {34, 120, 34, 120, 34, 120, 41, 8, 42, 8, 43, 8, 44, 8, ANIM_BLANK, 50,
                        44, 8,   43, 8,   42, 8,   41, 8, ANIM_WRAP, 0};

namespace {

constexpr i32 WALL_ROWS = 4;         // the feet and three rows above them
constexpr i32 WALL_ROW_STEP = 6;
constexpr i32 HEAD_HEIGHT = 28;      // head above the feet, for ceilings
constexpr f32 CEILING_DROP = 34;     // feet below a ceiling the head hit
constexpr i32 LIFT_WIDTH = 48;
constexpr f32 LIFT_SURFACE = 8;      // standing surface above the lift's bottom

// A map coordinate inside [0, limit): negative ones read as huge.
bool InMap(i32 v, i32 limit) { return static_cast<u32>(v) < static_cast<u32>(limit); }

i32 MapWidth() { return world_width; }
i32 MapHeight() { return world_height; }

struct LineList {
    u16* values;
    i32 count;
};

// The list that serves coordinate v (lists cover pairs of coordinates);
// empty without a table.
LineList ListFor(u16* table, i32 v) {
    if (!table) return {nullptr, 0};
    const i32 k = v / 2;
    return {table + table[2 * k], table[2 * k + 1]};
}

bool IsHero(const Sprite* s) { return s == sprite[ZELBO]; }

}  // namespace

i32 TestWalls(Sprite* s) {
    if (s->fXPos == s->fLastX) return 0;
    const f32 lo = s->fXPos < s->fLastX ? s->fXPos : s->fLastX;
    const f32 hi = s->fXPos < s->fLastX ? s->fLastX : s->fXPos;
    i32 row = static_cast<i32>(s->fYPos);
    for (int n = 0; n < WALL_ROWS && InMap(row, MapHeight()); n++, row -= WALL_ROW_STEP) {
        const LineList list = ListFor(wall_lists, row);
        for (i32 i = 0; i < list.count; i++) {
            const u16 v = list.values[i];
            if ((v & LINE_DOOR) && key_taken) continue;
            const f32 x = static_cast<f32>(v & LINE_POSITION_MASK);
            if (lo <= x && x <= hi) {
                StopHorizontal(s);
                s->fXPos = s->fLastX;
                return 1;
            }
        }
    }
    return 0;
}

namespace {

void LandOn(Sprite* s, u16 v) {
    StopVertical(s);
    s->fYPos = static_cast<f32>(v & LINE_POSITION_MASK);
    if (s->StateFlag != STATE_PREPARING_JUMP) s->StateFlag = STATE_STANDING;
    s->CollFlag = CONTACT_FLOOR;
    if (IsHero(s)) {
        surface_low = (v & LINE_LOW) ? 1 : 0;
        surface_heavy = (v & LINE_HEAVY) ? 1 : 0;
    }
}

}  // namespace

void TestFloor(Sprite* s) {
    const i32 x = static_cast<i32>(s->fXPos);
    // A step that began above the map's bottom can still end on a floor
    // in it, however far below the step carried the sprite.
    if (s->Yvel < 0 || !InMap(x, MapWidth()) || static_cast<i32>(s->fLastY) > MapHeight()) return;
    const LineList list = ListFor(floor_lists, x);
    for (i32 i = 0; i < list.count; i++) {
        const u16 v = list.values[i];
        if (v == LINE_REMOVED) continue;
        const f32 y = static_cast<f32>(v & LINE_POSITION_MASK);
        if (s->fLastY <= y && y <= s->fYPos) {
            LandOn(s, v);
            return;
        }
    }
    if (s->StateFlag == STATE_STANDING) {
        // Walked off a ledge.
        if (IsHero(s)) StartFall(s);
        s->fYAccn = s->fGravity;
        s->StateFlag = STATE_AIRBORNE;
    }
}

namespace {

// The record is written before the lift moves in its step: by the time the
// hero is tested the lift has gone on by its own speed.
f32 LiftTopNow(const LiftRecord& lift) { return lift.top + lift.yvel * speed_factor; }

// A hero coming down lands on a lift whose top lies within his next step
// below his feet, or whose top his feet crossed during this frame: above
// it where it was, at or below it where it is now. Comparing the top with
// the hero's own step alone lets a rising lift slip past his feet between
// two frames, and the longer the frame the more often.
bool LandsOnLift(const Sprite* hero, const LiftRecord& lift) {
    if (hero->fYPos <= lift.top && lift.top <= hero->fYPos + hero->last_y_movemnt) return true;
    return hero->fLastY <= lift.top && LiftTopNow(lift) <= hero->fYPos;
}

}  // namespace

void TestLifts(Sprite* hero) {
    if (hero->StateFlag == STATE_RIDING) {
        const LiftRecord& lift = lift_records[riding_lift];
        // The rider follows the lift up and down, not sideways.
        if (lift.active && static_cast<f32>(lift.x1) <= hero->fXPos && hero->fXPos <= static_cast<f32>(lift.x2))
            hero->fYCarry = lift.yvel;
        else
            StartFall(hero);
        return;
    }
    if (hero->Yvel < 0 || hero->StateFlag == STATE_PREPARING_JUMP) return;
    for (i32 k = 0; k < num_temp_colls && k < NUM_LIFTS; k++) {
        const LiftRecord& lift = lift_records[k];
        if (!lift.active || hero->fXPos < static_cast<f32>(lift.x1) || hero->fXPos > static_cast<f32>(lift.x2))
            continue;
        if (LandsOnLift(hero, lift)) {
            riding_lift = k;
            StopMotion(hero);
            hero->StateFlag = STATE_RIDING;
            hero->fYPos = LiftTopNow(lift);
            hero->fYCarry = lift.yvel;
            return;
        }
    }
}

void TestCeiling(Sprite* s) {
    if (s->Yvel >= 0 || s->last_y_movemnt >= 0) return;
    const i32 head = static_cast<i32>(s->fYPos) - HEAD_HEIGHT;
    const i32 x = static_cast<i32>(s->fXPos);
    if (!InMap(head, MapHeight()) || !InMap(x, MapWidth())) return;
    const LineList list = ListFor(ceiling_lists, x);
    for (i32 i = 0; i < list.count; i++) {
        const f32 c = static_cast<f32>(list.values[i]);
        if (static_cast<f32>(head) + s->last_y_movemnt <= c && c <= static_cast<f32>(head) &&
            s->CollFlag != CONTACT_CEILING) {
            StopVertical(s);
            if (IsHero(s)) StartFall(s);
            s->fYPos = c + CEILING_DROP;
            s->CollFlag = CONTACT_CEILING;
        }
    }
}

void TestGround(Sprite* s) {
    TestFloor(s);
    if (IsHero(s)) {
        if (s->StateFlag == STATE_STANDING) {
            safe_x = s->fXPos;
            safe_y = s->fYPos;
        }
        TestLifts(s);
    }
    TestCeiling(s);
}

void LiftRoutine(Sprite* lift) {
    const i32 d = static_cast<i32>(lift->fYPos - static_cast<f32>(lift->lYAnchor));
    if (d <= -lift->lYRange)
        lift->Yvel = lift->max_down_vel;
    else if (d >= lift->lYRange)
        lift->Yvel = -lift->max_up_vel;
    // Held solid: the sequence never gets past its first entry.
    if (lift->InvincibleUntil && lift->AnimBase) SetAnimation(lift, lift->AnimBase);

    LiftRecord& record = lift_records[lift == sprite[0] ? 0 : 1];
    if (lift->AnimFrame == ANIM_BLANK) {
        record.active = 0;
        return;
    }
    const i32 x = static_cast<i32>(lift->fXPos);
    record = {1, x, lift->XVel, lift->Yvel, x + LIFT_WIDTH, lift->fYPos - LIFT_SURFACE};
}

namespace {

void RemoveLines(u16* table, const ScreenRect& box) {
    const i32 x1 = box.x1 + screen_xpos;
    const i32 x2 = box.x2 + screen_xpos;
    const i32 y1 = box.y1 + screen_ypos;
    const i32 y2 = box.y2 + screen_ypos;
    if (!InMap(y2, MapHeight())) return;
    for (i32 x = x1; x < x2; x += 2) {
        if (!InMap(x, MapWidth())) continue;
        const LineList list = ListFor(table, x);
        for (i32 i = 0; i < list.count; i++) {
            u16& v = list.values[i];
            // Flagged values lie far above any row, so they always stay.
            if (y1 <= v && v <= y2) v = LINE_REMOVED;
        }
    }
}

}  // namespace

void RemoveFloorLines(const ScreenRect& box) { RemoveLines(floor_lists, box); }
void RemoveCeilingLines(const ScreenRect& box) { RemoveLines(ceiling_lists, box); }
