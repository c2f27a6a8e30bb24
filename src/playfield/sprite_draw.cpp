// Drawing the sprites plane by plane, and the two touch passes that test
// the rectangles drawing leaves behind.
#include "core/game_mode.h"
#include "core/play_state.h"
#include "graphics/backdrop.h"
#include "graphics/blit.h"
#include "playfield/boxes.h"
#include "playfield/hero_moves.h"
#include "playfield/sprite.h"
#include "sound/sound.h"

OutlineColourCycle outline_cycle = {64, 64, 79, 20, 0, 1};

namespace {

constexpr u32 SILENT = SF_SILENT_COLLECT | SF_SILENT_TOUCH;

// Truncates a position towards zero; positions far off any screen are
// pinned so the conversion stays defined.
i32 ScreenCoordinate(f32 v) {
    if (!(v > -1e8f)) return -100000000;
    if (v > 1e8f) return 100000000;
    return static_cast<i32>(v);
}

bool HeroDying(const Sprite* hero) { return hero->routine == DyingRoutine || restart_pending; }

}  // namespace

namespace {

void DrawOne(Sprite* s) {
    i32 x, y;
    if (s->Flags & SF_SCREEN) {
        x = ScreenCoordinate(s->fXPos);
        y = ScreenCoordinate(s->fYPos);
    } else {
        x = ScreenCoordinate(s->fXPos - static_cast<f32>(screen_xpos));
        y = ScreenCoordinate(s->fYPos - static_cast<f32>(screen_ypos));
    }
    // Negative codes are no frames: nothing drawn, the box stays as it was.
    const u32 frame = static_cast<u32>(static_cast<i32>(s->AnimFrame));
    if (s->Flags & SF_OUTLINE) DrawSpriteOutline(frame, x, y, outline_cycle.current, 1);
    DrawSprite(frame, x, y, &s->ScreenBox);
}

}  // namespace

void DrawPlane(i32 plane) {
    for (Sprite* s : sprite)
        if (s && s->Plane == plane && s->is_active == 1) DrawOne(s);
}

void DrawPlanes(i32 first, i32 last) {
    if (first < last) return;
    // One pass sorts the drawn slots by plane (a counting sort keeps slot
    // order within a plane), instead of a pass over every slot per plane.
    constexpr i32 MAX_PLANES = 64;
    const i32 planes = first - last + 1 < MAX_PLANES ? first - last + 1 : MAX_PLANES;
    i32 starts[MAX_PLANES + 1] = {};
    for (const Sprite* s : sprite)
        if (s && s->is_active == 1 && s->Plane <= first && s->Plane > first - planes) starts[first - s->Plane + 1]++;
    for (i32 p = 0; p < planes; p++) starts[p + 1] += starts[p];
    Sprite* order[MAX_SPRITES];
    for (Sprite* s : sprite)
        if (s && s->is_active == 1 && s->Plane <= first && s->Plane > first - planes) order[starts[first - s->Plane]++] = s;
    for (i32 i = 0; i < starts[planes - 1]; i++) DrawOne(order[i]);
}

void HeroTouchPass() {
    Sprite* hero = sprite[ZELBO];
    if (!hero || game_mode != MODE_PLAY || power <= 0 || HeroDying(hero)) return;
    for (int slot = 0; slot < MAX_SPRITES; slot++) {
        Sprite* s = sprite[slot];
        if (slot == ZELBO || !s || s->is_active == 0 || !BoxesOverlap(hero->ScreenBox, s->ScreenBox)) continue;
        const bool harmful = s->causes_trouble > 0;
        if (s->TouchSound >= 0 && !(s->Flags & SILENT) && !(harmful && hero->is_protected))
            PlayTableSound(s, s->TouchSound);
        if (s->on_touch) s->on_touch(s);
    }
}

void ProbeTouchPass(i32 skip_slot) {
    if (skip_slot < 0 || skip_slot >= MAX_SPRITES) return;
    const Sprite* probe = sprite[skip_slot];
    if (!probe || probe->is_active == 0) return;
    for (int slot = 0; slot < MAX_SPRITES; slot++) {
        Sprite* s = sprite[slot];
        if (slot == skip_slot || !s || s->is_active == 0) continue;
        if (BoxesOverlap(probe->ScreenBox, s->ScreenBox) && s->on_hit) s->on_hit(s);
    }
}

void StepOutlineColour() {
    OutlineColourCycle& c = outline_cycle;
    if (++c.counter <= c.period) return;
    c.counter = 0;
    c.current = static_cast<u8>(c.current + c.step);
    if (c.current <= c.low || c.current >= c.high) c.step = -c.step;
}
