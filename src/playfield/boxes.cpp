/*
 * Compares screen rectangles for touches, pointer hits and landings, with y growing downwards. The
 * overlap and landing tests include their bounds, while the point tests leave out the right and
 * bottom edges.
 */
#include "playfield/boxes.h"

#include "playfield/sprite.h"

namespace {

bool Within(i32 v, i32 low, i32 high) { return low <= v && v <= high; }

}  // namespace

bool BoxesOverlap(const ScreenRect& a, const ScreenRect& b) {
    // The last clause catches a reaching past b on both sides, where neither edge of a lies within
    // b.
    const bool x_meet = Within(a.x1, b.x1, b.x2) || Within(a.x2, b.x1, b.x2) || (a.x1 < b.x1 && a.x2 > b.x2);
    if (!x_meet) return false;
    return Within(a.y1, b.y1, b.y2) || Within(a.y2, b.y1, b.y2) || Within(b.y1, a.y1, a.y2) ||
           Within(b.y2, a.y1, a.y2);
}

bool CentreInside(const ScreenRect& a, const ScreenRect& b) {
    return PointInBox(a, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
}

bool PointInBox(const ScreenRect& box, i32 x, i32 y) {
    return box.x1 <= x && x < box.x2 && box.y1 <= y && y < box.y2;
}

bool PointInBox(const Rect32& box, i32 x, i32 y) { return box.x1 <= x && x < box.x2 && box.y1 <= y && y < box.y2; }

bool HeroLandsOn(const Sprite* s) {
    const Sprite* hero = sprite[ZELBO];
    if (!s || !hero || !(hero->Yvel > 0)) return false;
    const ScreenRect& box = s->ScreenBox;
    // For a box from y 100 to 120, feet at 100 to 110 count as landing.
    return Within(hero->ScreenBox.y2, box.y1, box.y1 + (box.y2 - box.y1) / 2);
}

bool LandsOnHero(const Sprite* s) {
    const Sprite* hero = sprite[ZELBO];
    if (!s || !hero || !(s->Yvel > 0)) return false;
    const ScreenRect& feet = hero->ScreenBox;
    // With the hero's box from 60 to 100, the sprite's top must lie from 100 to 120.
    return Within(s->ScreenBox.y1, feet.y2, feet.y2 + (feet.y2 - feet.y1) / 2);
}
