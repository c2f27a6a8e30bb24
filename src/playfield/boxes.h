// Rectangle tests on the screen rectangles that drawing leaves in each
// sprite's ScreenBox.
#pragma once

#include "graphics/screen_rect.h"
#include "platform/types.h"

struct Sprite;

// A rectangle in 32-bit coordinates, right and bottom exclusive.
struct Rect32 {
    i32 x1;
    i32 y1;
    i32 x2;
    i32 y2;
};

// Touching rectangles overlap: every bound counts as inside.
bool BoxesOverlap(const ScreenRect& a, const ScreenRect& b);
// The centre of b lies in a (right and bottom edges outside).
bool CentreInside(const ScreenRect& a, const ScreenRect& b);
bool PointInBox(const ScreenRect& box, i32 x, i32 y);
bool PointInBox(const Rect32& box, i32 x, i32 y);

// The falling hero's feet are in the upper half of the sprite.
bool HeroLandsOn(const Sprite* s);
// The falling sprite's top is within half the hero's height below his feet.
bool LandsOnHero(const Sprite* s);
