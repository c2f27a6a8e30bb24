// Enemies, hazards and bursts. Every creature is drawn from shapes with a
// facing direction, so the mirrored frames keep the light on the upper left.
#include <cmath>
#include <string>

#include "sprites/frames.h"

namespace {

constexpr float kPi = 3.14159265f;

u8 Ink() { return pal::kInk.At(0); }

// A small repeatable hash for flame tongues and sparks.
float Noise(int a, int b) {
    // Unsigned arithmetic, so overflow wraps in a defined way and negative arguments work too. The
    // low 16 bits are scaled to 0..1, both ends included, and the same pair gives the same value
    // on every run.
    unsigned h = static_cast<unsigned>(a) * 374761393u + static_cast<unsigned>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// The pupil is one pixel just to the side of the eye's centre that it looks towards: for x = 28 it
// is column 28 looking right and column 27 looking left.
void Eye(Canvas& c, float x, float y, float r, int look_dir) {
    FillEllipse(c, x, y, r, r * 1.15f, pal::kTextWhite);
    c.Set(static_cast<int>(std::floor(x)) + (look_dir > 0 ? 0 : -1), static_cast<int>(std::floor(y)), Ink());
}

// ---- The watcher: a grumpy clay jar that swings a wooden spoon --------

// phase: 0 idle, 1 winding up, 2 overhead, 3 striking, 4 following through.
Canvas Watcher(int phase, int dir) {
    // Only horizontal offsets are multiplied by dir, so both facings share one table while the
    // shading is worked out afresh for each. The width is set by the strike: in phase 3 facing
    // right the hand is at (45, 13) and the spoon's tip at (60, 13), and its bowl of radius 2.8
    // just fits inside 64.
    Canvas c(64, 34);
    const float cx = 32, cy = 19;
    const float d = static_cast<float>(dir);
    // The spoon and the arm behind or in front of the jar.
    struct Swing {
        float hx, hy, angle;  // hand position relative to the jar, spoon angle (0 up, + forwards)
    };
    const Swing swings[5] = {{-12, 0, -10}, {-8, -11, -40}, {2, -15, 20}, {13, -6, 90}, {12, 1, 130}};
    // The phase indexes the table directly, so it must be 0 to 4.
    const Swing s = swings[phase];
    const Point hand = {cx + d * s.hx, cy + s.hy};
    const Point tip = {hand.x + d * 15 * std::sin(s.angle * kPi / 180), hand.y - 15 * std::cos(s.angle * kPi / 180)};
    if (phase == 3) {
        // A swoosh behind the spoon.
        for (int a = 0; a < 60; a += 4) {
            // Dots at 30 to 86 degrees, just short of the spoon's 90, mark the arc it has come
            // through from overhead. They lie 17 from the hand, a little past the spoon's 15, and
            // are set first so that the jar and spoon paint over them.
            const float t = static_cast<float>(30 + a) * kPi / 180;
            c.Set(static_cast<int>(hand.x + d * 17 * std::sin(t)), static_cast<int>(hand.y - 17 * std::cos(t)), pal::kCream.At(3));
        }
    }
    // Body: a round jar with a neck and rim.
    ShadeEllipse(c, cx, cy + 3, 11, 11, pal::kOrange, 0.0f, 0.95f);
    ShadeRect(c, static_cast<int>(cx) - 6, static_cast<int>(cy) - 11, 12, 5, pal::kOrange, 0.8f, 0.4f);
    ShadeEllipse(c, cx, cy - 11, 8, 2.5f, pal::kOrange, 0.3f, 1.0f);
    // The dark mouth is smaller than the rim ellipse and painted after it, which leaves a ring of
    // clay showing round the opening.
    FillEllipse(c, cx, cy - 11.5f, 5.5f, 1.2f, pal::kBrown.At(0));
    // A painted band.
    for (int x = static_cast<int>(cx) - 10; x <= static_cast<int>(cx) + 10; ++x)
        if (c.At(x, static_cast<int>(cy) + 7)) c.Set(x, static_cast<int>(cy) + 7, ((x / 2) & 1) ? pal::kBlue.At(2) : pal::kCream.At(3));
    // Face: cross brows, eyes looking the way it strikes.
    Eye(c, cx - 4, cy + 1, 2.3f, dir);
    Eye(c, cx + 4, cy + 1, 2.3f, dir);
    // Both brows run down towards the middle, from row 16 at the outer ends to row 18 at the inner
    // ones, and do not depend on dir, so the frown is the same in both facings.
    Line(c, static_cast<int>(cx) - 7, static_cast<int>(cy) - 3, static_cast<int>(cx) - 2, static_cast<int>(cy) - 1, Ink());
    Line(c, static_cast<int>(cx) + 6, static_cast<int>(cy) - 3, static_cast<int>(cx) + 1, static_cast<int>(cy) - 1, Ink());
    Line(c, static_cast<int>(cx) - 2, static_cast<int>(cy) + 5, static_cast<int>(cx) + 2, static_cast<int>(cy) + 5, pal::kBrown.At(0));
    // Feet.
    ShadeEllipse(c, cx - 5, cy + 13.5f, 3.5f, 1.8f, pal::kBrown, 0.1f, 0.6f);
    ShadeEllipse(c, cx + 5, cy + 13.5f, 3.5f, 1.8f, pal::kBrown, 0.1f, 0.6f);
    // Arm and spoon.
    ShadedCapsule(c, {cx + d * (s.hx > 0 ? 8.0f : -8.0f), cy}, hand, 1.5f, pal::kOrange, 0.3f, 0.8f);
    // Arm and spoon are painted after the jar and so lie over it in each phase. The hand comes
    // last of all and hides the joint between them.
    ShadedCapsule(c, hand, tip, 1.2f, pal::kBrown, 0.4f, 1.0f);
    ShadeEllipse(c, tip.x, tip.y, 2.8f, 2.8f, pal::kBrown, 0.3f, 1.0f);
    ShadeEllipse(c, hand.x, hand.y, 2, 2, pal::kOrange, 0.5f, 1.0f);
    OutlinePass(c, Ink());
    return c;
}

// ---- The patroller: a tortoise, safe to stand on -----------------------

Canvas Tortoise(int step, int dir) {
    Canvas c(34, 18);
    const float d = static_cast<float>(dir), cx = 17;
    // Legs stepping in a five-beat cycle: each pair swings in opposition.
    for (int leg = 0; leg < 4; ++leg) {
        const float base = cx + d * (leg < 2 ? 6.0f : -6.0f) + (leg & 1 ? 1.5f : -1.5f);
        // Legs 0 and 1 are the front pair, 2 and 3 the rear. Legs 0 and 3 move together and the
        // other two half a cycle later, so diagonal legs share a beat. Step 5 would equal step 0,
        // which closes the walk.
        const float swing = 2.5f * std::sin(2 * kPi * (static_cast<float>(step) / 5.0f + (leg == 0 || leg == 3 ? 0 : 0.5f)));
        // A quarter cycle ahead of the swing, so a foot is raised while it travels forwards and
        // stays down while it travels back. For leg 0, step 0 gives swing 0 and lift 1, with the
        // foot at 14.5; step 2 gives a swing of about 1.5 and no lift, with the foot at 15.5.
        const float lift = std::max(0.0f, std::sin(2 * kPi * (static_cast<float>(step) / 5.0f + (leg == 0 || leg == 3 ? 0.25f : 0.75f))));
        // Odd legs get the darker range, which sets them apart from the even ones beside them.
        const float lo = (leg & 1) ? 0.1f : 0.4f, hi = (leg & 1) ? 0.5f : 0.9f;
        ShadedCapsule(c, {base, 11}, {base + d * swing, 15.5f - lift}, 2, pal::kGreen, lo, hi);
    }
    // Head and neck forwards.
    ShadedCapsule(c, {cx + d * 9, 10}, {cx + d * 13, 8}, 2.5f, pal::kGreen, 0.4f, 1.0f);
    ShadeEllipse(c, cx + d * 14, 8, 3.2f, 2.8f, pal::kGreen, 0.4f, 1.0f);
    c.Set(static_cast<int>(cx + d * 15), 7, Ink());
    c.Set(static_cast<int>(cx + d * 16.5f), 9, pal::kGreen.At(1));
    // The shell: a dome with plates.
    Canvas shell(34, 18);
    // The shell has a canvas of its own because its dome is a full ellipse with the lower half
    // wiped away. Wiping rows 11 and below on the main canvas would take the legs with it.
    ShadeEllipse(shell, cx, 11, 11, 8, pal::kBrown, 0.1f, 1.0f);
    for (int x = 0; x < 34; ++x)
        for (int y = 11; y < 18; ++y) shell.Set(x, y, 0);
    // The rim is centred on row 11, the first wiped row, so it has to be drawn after the wiping.
    ShadedCapsule(shell, {cx - 10, 11}, {cx + 10, 11}, 1.3f, pal::kGold, 0.2f, 0.8f);
    for (int i = -1; i <= 1; ++i) {
        OutlineEllipse(shell, cx + static_cast<float>(i) * 6.5f, 7, 3.2f, 2.6f, pal::kBrown.At(0));
    }
    // The shell goes on after the legs, neck and head, covering the inner ends of the legs and
    // neck so that they seem to come out from under it.
    Blit(c, shell, 0, 0);
    OutlinePass(c, Ink());
    return c;
}

// ---- The flier: a friendly bat ----------------------------------------

Canvas Bat(bool wings_up, int dir) {
    Canvas c(26, 16);
    const float cx = 13, cy = 8, d = static_cast<float>(dir);
    // One set of points serves both wings, mirrored by the sign of side. Facing has no part in it:
    // dir moves only the pixels of the face.
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        const Point root = {cx + s * 2, cy};
        const Point tip = wings_up ? Point{cx + s * 11, cy - 7} : Point{cx + s * 11, cy + 5};
        const Point mid = wings_up ? Point{cx + s * 7, cy + 2} : Point{cx + s * 6, cy + 7};
        const Point wing[] = {root, {root.x, cy - 3}, tip, mid};
        // Each wing is filled on a fresh canvas with the value 1, which serves as a mask for the
        // shaded painting that follows and not as a colour.
        Canvas w(26, 16);
        FillPolygon(w, wing, 1);
        PaintMask(c, w, 0, 0, pal::kPurple, wings_up ? 0.7f : 0.5f, 0.1f);
        Line(c, static_cast<int>(root.x), static_cast<int>(cy - 2), static_cast<int>(tip.x), static_cast<int>(tip.y), pal::kPurple.At(0));
    }
    // The body comes after the wings to cover their roots, and before the ears and face, which sit
    // on top of it.
    ShadeEllipse(c, cx, cy + 1, 4, 4.5f, pal::kPurple, 0.2f, 1.0f);
    // Ears and face.
    const Point ear1[] = {{cx - 3.5f, cy - 1}, {cx - 3, cy - 6}, {cx - 0.5f, cy - 2}};
    const Point ear2[] = {{cx + 3.5f, cy - 1}, {cx + 3, cy - 6}, {cx + 0.5f, cy - 2}};
    FillPolygon(c, ear1, pal::kPurple.At(1));
    FillPolygon(c, ear2, pal::kPurple.At(2));
    c.Set(static_cast<int>(cx + d * 2 - 0.5f * d), static_cast<int>(cy), pal::kGold.At(4));
    c.Set(static_cast<int>(cx - 1 + d * 1), static_cast<int>(cy), pal::kGold.At(4));
    c.Set(static_cast<int>(cx + d), static_cast<int>(cy + 3), pal::kCream.At(4));
    OutlinePass(c, Ink());
    return c;
}

// ---- Pacer A: a mouse; pacer B: a snake --------------------------------

Canvas Mouse(int step, int dir) {
    Canvas c(26, 14);
    const float d = static_cast<float>(dir), cx = 13;
    // Tail curling behind.
    for (int i = 0; i < 10; ++i) {
        const float t = static_cast<float>(i) / 9.0f;
        // Ten dots run from 6 to 13 pixels behind the middle along part of a sine arch. Step 1
        // shifts the arch by 0.6 radians, so the tail swishes between the two frames.
        c.Set(static_cast<int>(cx - d * (6 + t * 7)), static_cast<int>(9 - 3 * std::sin(t * kPi + (step ? 0.6f : 0))), pal::kRed.At(4));
    }
    // Moves the two legs in opposite senses. Facing right, step 0 spreads them to columns 8 and 18
    // and step 1 gathers them at 12 and 14. The shift does not turn with dir, so facing left the
    // two poses change places.
    const float f = step ? 2.0f : -2.0f;
    ShadedCapsule(c, {cx - d * 3 + f, 10}, {cx - d * 3 + f, 12.5f}, 1.1f, pal::kGrey, 0.2f, 0.6f);
    ShadedCapsule(c, {cx + d * 3 - f, 10}, {cx + d * 3 - f, 12.5f}, 1.1f, pal::kGrey, 0.2f, 0.6f);
    ShadeEllipse(c, cx, 8.5f, 7, 4.5f, pal::kGrey, 0.15f, 1.0f);
    ShadeEllipse(c, cx + d * 6, 8, 3.5f, 3, pal::kGrey, 0.3f, 1.0f);
    FillCircle(c, cx + d * 4, 4.5f, 2.2f, pal::kRed.At(4));
    c.Set(static_cast<int>(cx + d * 4), 4, pal::kRed.At(3));
    c.Set(static_cast<int>(cx + d * 6.5f), 7, Ink());
    c.Set(static_cast<int>(cx + d * 9.5f - (d > 0 ? 0 : 1)), 8, pal::kRed.At(2));
    OutlinePass(c, Ink());
    return c;
}

Canvas Snake(int step, int dir) {
    Canvas c(28, 14);
    const float d = static_cast<float>(dir), cx = 14;
    const float phase = step ? kPi : 0;
    // Segment 20 is at the neck and segment 0 at the tail's end. Going downwards makes each
    // segment overlap the one in front of it, while the radius shrinks from 2.6 to 1.6.
    for (int i = 20; i >= 0; --i) {
        const float t = static_cast<float>(i);
        const float x = cx - d * (10 - t);
        // Step 1 adds half a turn, which flips each bend to the other side and makes the body
        // slither. From segment 17 on the wave is cut to 0.3 of its height, so the neck stays
        // close to the head, which does not move between frames.
        const float y = 10 - 2.2f * std::sin(t * 0.55f + phase) * (t < 17 ? 1.0f : 0.3f);
        const float r = 1.6f + 0.05f * t;
        ShadeEllipse(c, x, y, r, r, pal::kGreen, 0.2f, 0.95f);
        if (i % 4 == 2) c.Set(static_cast<int>(x), static_cast<int>(y), pal::kGold.At(3));
    }
    const float hx = cx + d * 11, hy = 7;
    ShadeEllipse(c, hx, hy, 3.6f, 2.8f, pal::kGreen, 0.3f, 1.0f);
    c.Set(static_cast<int>(hx + d * 1), static_cast<int>(hy - 1), Ink());
    c.Set(static_cast<int>(hx + d * 4), static_cast<int>(hy + 1), pal::kRed.At(2));
    // The second tongue pixel appears in step 1 only, so the tongue flicks in and out.
    if (step) c.Set(static_cast<int>(hx + d * 5), static_cast<int>(hy + 1), pal::kRed.At(2));
    OutlinePass(c, Ink());
    return c;
}

// ---- Weights -----------------------------------------------------------

Canvas IronWeight() {
    Canvas c(24, 24);
    const Point body[] = {{4, 23}, {20, 23}, {17, 8}, {7, 8}};
    FillPolygon(c, body, 1);
    // The 1 filled above is a stencil value, and the same 1 is passed here to pick what gets
    // shaded. The handle and label follow, so they keep their own shades.
    ShadeWhere(c, 1, pal::kGrey, 0.0f, 0.9f);
    ShadedCapsule(c, {8, 6}, {16, 6}, 2, pal::kGrey, 0.2f, 0.8f);
    OutlineEllipse(c, 12, 3.5f, 3.5f, 3, pal::kGrey.At(1));
    // A stamped label.
    FillRect(c, 8, 14, 8, 5, pal::kGrey.At(0));
    Line(c, 9, 16, 14, 16, pal::kGrey.At(3));
    OutlinePass(c, Ink());
    return c;
}

Canvas Anvil() {
    Canvas c(28, 18);
    const Point top[] = {{1, 3}, {6, 6}, {24, 6}, {26, 2}, {24, 1}, {5, 1}};
    FillPolygon(c, top, 1);
    const Point waist[] = {{9, 6}, {19, 6}, {17, 12}, {11, 12}};
    FillPolygon(c, waist, 1);
    const Point foot[] = {{6, 17}, {22, 17}, {20, 12}, {8, 12}};
    FillPolygon(c, foot, 1);
    // The three polygons share the stencil value 1 and are shaded in a single call, so the light
    // runs over the anvil as one body.
    ShadeWhere(c, 1, pal::kGrey, 0.0f, 0.75f);
    Line(c, 5, 1, 24, 1, pal::kGrey.At(3));
    OutlinePass(c, Ink());
    return c;
}

// ---- Fire ---------------------------------------------------------------

// A teardrop flame, its tip leaning by `sway`.
void Flame(Canvas& c, float cx, float base, float w, float h, float sway, pal::Ramp ramp, float lo, float hi) {
    Canvas m(c.width, c.height);
    // The round foot of the flame: a circle whose lowest point is on base. The triangle starts at
    // its widest row, where both are 2 * w across, so the sides join without a step.
    FillEllipse(m, cx, base - w, w, w, 1);
    const Point tip[] = {{cx - w, base - w}, {cx + sway, base - h}, {cx + w, base - w}};
    FillPolygon(m, tip, 1);
    PaintMask(c, m, 0, 0, ramp, hi, lo);
}

Canvas FlameFrame(int f) {
    Canvas c(16, 24);
    const float sways[3] = {-2.0f, 1.5f, 0.0f};
    const float heights[3] = {21, 23, 19};
    // Painted from the largest to the smallest, or the red would hide the rest. In frame 1 the
    // heights are 23, 18 and 12, putting the tips at rows 0, 5 and 11. The orange tongue leans
    // against the other two, so the layers seem to move separately.
    Flame(c, 8, 23, 6, heights[f], sways[f], pal::kRed, 0.2f, 1.0f);
    Flame(c, 8, 23, 4.2f, heights[f] - 5, -sways[f] * 0.6f, pal::kOrange, 0.4f, 1.0f);
    Flame(c, 8, 23, 2.4f, heights[f] - 11, sways[f] * 0.4f, pal::kGold, 0.6f, 1.0f);
    OutlinePass(c, pal::kRed.At(0));
    return Crop(c, 0, 0, 16, 24);
}

Canvas Lava(int f) {
    Canvas c(32, 14);
    const float t = static_cast<float>(f) / 10.0f;
    for (int x = 0; x < 32; ++x) {
        const float fx = static_cast<float>(x) / 32.0f;
        // Both waves fit a whole number of times into the 32 columns and into the 10 frames, so
        // tiles join side by side and frame 9 leads back to frame 0. A fractional factor on fx or
        // t would show a seam. The surface stays between rows 1.5 and 6.5.
        const float surface = 4.0f + 1.6f * std::sin(2 * kPi * (fx + t)) + 0.9f * std::sin(2 * kPi * (2 * fx - 2 * t));
        for (int y = 0; y < 14; ++y) {
            const float depth = static_cast<float>(y) - surface;
            // Pixels above the surface are left empty.
            if (depth < 0) continue;
            u8 colour;
            // A thin bright skin, then a band of orange, then red that darkens by 0.07 a row: 5
            // pixels down the base shade is 0.75 - 0.35 = 0.40, give or take the 0.15 of the
            // moving shimmer.
            if (depth < 1) colour = pal::kGold.At(4);
            else if (depth < 2.5f) colour = DitherShade(pal::kOrange, 0.9f, x, y);
            else colour = DitherShade(pal::kRed, 0.75f - depth * 0.07f + 0.15f * std::sin(2 * kPi * (fx * 3 + t)), x, y);
            c.Set(x, y, colour);
        }
    }
    // Two bubbles rising and bursting through the cycle.
    for (int b = 0; b < 2; ++b) {
        // The second bubble runs half a cycle behind the first. A bubble climbs from row 12 and is
        // replaced by two flying drops from life 0.8 on, so bubble 0 bursts in frames 8 and 9 and
        // bubble 1 in frames 3 and 4.
        const float life = std::fmod(t + static_cast<float>(b) * 0.5f, 1.0f);
        const float bx = 8.0f + static_cast<float>(b) * 15.0f, by = 12.0f - life * 9.0f;
        if (life < 0.8f) {
            ShadeEllipse(c, bx, by, 1.6f, 1.6f, pal::kOrange, 0.5f, 1.0f);
            c.Set(static_cast<int>(bx) - 1, static_cast<int>(by) - 1, pal::kGold.At(5));
        } else {
            c.Set(static_cast<int>(bx) - 2, static_cast<int>(by) - 2, pal::kGold.At(4));
            c.Set(static_cast<int>(bx) + 2, static_cast<int>(by) - 3, pal::kGold.At(4));
        }
    }
    return c;
}

// The blast's cycle: `p` counts frames since the blast jumped (frame 229).
Canvas Blast(int p) {
    Canvas c(44, 44);
    float size;
    // The blast grows to 20 by p = 10, wavers around that until 20, then loses 1.5 a frame. At p =
    // 32 it is back at 2, the size of p = 0, so the cycle closes without a jump.
    if (p == 0) size = 2;
    else if (p <= 10) size = 2 + static_cast<float>(p) * 1.8f;
    else if (p <= 20) size = 20 + std::sin(static_cast<float>(p)) * 1.2f;
    else size = 20 - static_cast<float>(p - 20) * 1.5f;
    // The centre rises as the blast grows, keeping cy + size at 43: at size 2 it is on row 41, at
    // size 20 on row 23. The fire therefore swells upwards from a fixed foot.
    const float cx = 22, cy = 44 - size - 1;
    // Tongues of fire around a round core, flickering frame by frame.
    for (int i = 0; i < 14; ++i) {
        // The tongues are about 0.45 radians apart and the jitter stays within 0.4, so they never
        // change order round the core. With p in both noise calls each frame gets its own angles
        // and lengths, and still the same ones on every run.
        const float a = static_cast<float>(i) / 14.0f * 2 * kPi + Noise(p, i) * 0.4f;
        const float len = size * (0.55f + 0.5f * Noise(i, p + 7));
        ThickLine(c, {cx, cy}, {cx + std::cos(a) * len, cy + std::sin(a) * len * 0.9f - len * 0.2f}, size * 0.22f + 0.8f, 1);
    }
    FillCircle(c, cx, cy, size * 0.7f, 1);
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 44; ++x) {
            // Tongues and core were filled with a plain 1 to mark the shape; here each marked
            // pixel gets its colour from its distance to the centre.
            if (!c.At(x, y)) continue;
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            const float r = std::sqrt(dx * dx + dy * dy) / (size + 0.01f);
            // From p = 21 on the whole blast cools, by 0.15 at the last frame. A pixel at r = 0.65
            // has heat 0.35 and is orange at full size; at p = 32 the same r gives 0.20 and is
            // red.
            const float heat = 1.0f - r + 0.15f * (p > 20 ? -static_cast<float>(p - 20) / 12.0f : 0);
            u8 colour;
            if (heat > 0.75f) colour = pal::kGold.At(5);
            else if (heat > 0.5f) colour = DitherShade(pal::kGold, heat, x, y);
            else if (heat > 0.25f) colour = DitherShade(pal::kOrange, heat * 2, x, y);
            else colour = DitherShade(pal::kRed, 0.4f + heat * 2, x, y);
            c.Set(x, y, colour);
        }
    // The smallest blasts, at p 0, 1, 31 and 32, go without an outline.
    if (size > 4) OutlinePass(c, pal::kRed.At(0));
    // Sparks flying off.
    for (int i = 0; i < 6; ++i) {
        // Sparks lie at 1.1 to 1.5 times the size, beyond the longest tongue's sideways reach, and
        // are set after the outline so that they stay single bright pixels.
        const float a = Noise(i, p * 3) * 2 * kPi, r = size * (1.1f + 0.4f * Noise(p, i * 5));
        c.Set(static_cast<int>(cx + std::cos(a) * r), static_cast<int>(cy + std::sin(a) * r), pal::kGold.At(4));
    }
    return c;
}

// ---- Critter: a fluffy bouncing ball, the same both ways ---------------
// A bright woolly puff with dark eyes and pink cheeks: light where the vault
// walls are dark, soft and round where every enemy has a face that frowns.

Canvas Critter(int f) {
    Canvas c(16, 16);
    const float squash[4] = {1.35f, 1.0f, 0.8f, 1.0f};
    const float lift[4] = {0, 1, 4, 1};
    // One radius is multiplied by the squash and the other divided by it, so the ball keeps its
    // area: about 6.75 by 3.7 on landing and 4 by 6.25 at the top of the bounce.
    const float rx = 5.0f * squash[f], ry = 5.0f / squash[f];
    // Placed by its underside, which rests at 14 on landing and rises to 13, 10 and 13. Changing
    // the squash therefore does not lift the ball off the ground.
    const float cy = 14 - ry - lift[f];
    // Little orange feet under it while it is in the air, tucked when it lands.
    if (f != 0) {
        for (const int x : {6, 9}) c.Set(x, static_cast<int>(cy + ry) + 1, pal::kOrange.At(2));
    }
    ShadeEllipse(c, 8, cy, rx, ry, pal::kCream, 0.35f, 1.0f);
    // Curls of wool around the rim.
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * kPi / 5 + 0.3f;
        // The curls break up the smooth edge. They go on before the eyes and cheeks, which would
        // otherwise be partly covered when the ball is at its narrowest.
        ShadeEllipse(c, 8 + std::cos(a) * rx, cy + std::sin(a) * ry * 0.95f, 1.3f, 1.3f, pal::kCream, 0.3f, 1.0f);
    }
    for (const float x : {6.0f, 10.0f}) {
        FillEllipse(c, x, cy - 0.3f, 1.0f, 1.3f, Ink());
        c.Set(static_cast<int>(x) - 1, static_cast<int>(cy - 1.3f), pal::kTextWhite);
    }
    c.Set(4, static_cast<int>(cy + 1.5f), pal::kRed.At(4));
    c.Set(11, static_cast<int>(cy + 1.5f), pal::kRed.At(4));
    c.Set(8, static_cast<int>(cy + 2), pal::kRed.At(2));
    OutlinePass(c, Ink());
    return c;
}

// ---- Bursts ---------------------------------------------------------------

Canvas Star(float cx, float cy, float outer, float inner, int points, Canvas c, u8 colour) {
    // The canvas comes in by value and the drawn copy is returned, so a caller must assign the
    // result back or the star is lost. Corners alternate between the outer and inner radius,
    // starting with an outer one straight up; 4 points make 8 corners, 45 degrees apart.
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float a = static_cast<float>(i) * kPi / static_cast<float>(points) - kPi / 2;
        const float r = (i & 1) ? inner : outer;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    FillPolygon(c, pts, colour);
    return c;
}

Canvas Pop(int f) {
    Canvas c(26, 26);
    const float cx = 13, cy = 13;
    if (f == 0) {
        c = Star(cx, cy, 7, 3, 4, c, pal::kTextWhite);
        FillCircle(c, cx, cy, 2.5f, pal::kGold.At(5));
        OutlinePass(c, pal::kGold.At(2));
    } else {
        // The ring of puffs widens from 7.5 to 10 while each puff shrinks from 3 to 1.8, so the
        // cloud thins as it spreads. Its outer reach of 11.8 still fits the 13 pixels from centre
        // to edge.
        const float r = f == 1 ? 7.5f : 10.0f;
        const float puff = f == 1 ? 3.0f : 1.8f;
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4 + (f == 2 ? 0.4f : 0);
            ShadeEllipse(c, cx + std::cos(a) * r, cy + std::sin(a) * r, puff, puff, pal::kCream, 0.3f, 1.0f);
        }
        if (f == 1) FillCircle(c, cx, cy, 2, pal::kCream.At(4));
        OutlinePass(c, pal::kGrey.At(1));
    }
    return c;
}

Canvas Burst(int f) {
    Canvas c(32, 32);
    const float cx = 16, cy = 16;
    if (f == 0) {
        c = Star(cx, cy, 10, 4, 5, c, pal::kGold.At(4));
        // The smaller white star must follow the gold one, which would cover it.
        c = Star(cx, cy, 6, 2.5f, 5, c, pal::kTextWhite);
        OutlinePass(c, pal::kOrange.At(1));
    } else if (f == 1) {
        c = Star(cx, cy, 13, 5, 8, c, pal::kGold.At(3));
        c = Star(cx, cy, 8, 3, 8, c, pal::kGold.At(5));
        FillCircle(c, cx, cy, 2.5f, pal::kTextWhite);
        OutlinePass(c, pal::kOrange.At(1));
    } else {
        for (int i = 0; i < 10; ++i) {
            // The noise takes only the index of the piece, so the scatter is uneven but fixed.
            // Pieces lie 9 to 13 from the centre, by turns a grey puff and a small gold star.
            const float a = static_cast<float>(i) * kPi / 5 + 0.3f, r = 9.0f + 4.0f * Noise(i, 3);
            const float x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
            if (i & 1) ShadeEllipse(c, x, y, 2.2f, 2.2f, pal::kGrey, 0.4f, 1.0f);
            else c = Star(x, y, 3, 1, 4, c, pal::kGold.At(4));
        }
    }
    return c;
}

}  // namespace

void DrawCreatureFrames(FrameTable& t) {
    // Returns a reference into the table, so each assignment below fills its slot directly. The
    // slot numbers are the frame numbers themselves; moving a picture means changing its number
    // here.
    const auto at = [&](int frame) -> Frame& { return t[static_cast<size_t>(frame)]; };
    at(57) = Trimmed(Watcher(0, -1), 32, "watcher idle");
    for (int i = 0; i < 4; ++i) {
        // Phase 0 is the idle picture above, so i + 1 gives the four striking phases. The 32 is
        // the column of the jar's centre, which the outstretched spoon keeps from being the middle
        // of the drawn pixels.
        at(58 + i) = Trimmed(Watcher(i + 1, -1), 32, "watcher strikes left " + std::to_string(i));
        at(68 + i) = Trimmed(Watcher(i + 1, 1), 32, "watcher strikes right " + std::to_string(i));
    }
    for (int i = 0; i < 5; ++i) {
        // The ranges are packed closely: five steps fill slots 78 to 82, and a sixth would land on
        // 83, the first burst.
        at(78 + i) = Centred(Tortoise(i, -1), "patroller walking left " + std::to_string(i));
        at(108 + i) = Centred(Tortoise(i, 1), "patroller walking right " + std::to_string(i));
    }
    at(45) = Centred(Bat(true, -1), "flier left, wings up");
    at(46) = Centred(Bat(false, -1), "flier left, wings down");
    at(47) = Centred(Bat(true, 1), "flier right, wings up");
    at(48) = Centred(Bat(false, 1), "flier right, wings down");
    for (int i = 0; i < 2; ++i) {
        at(49 + i) = Centred(Snake(i, -1), "pacer B (snake) left " + std::to_string(i));
        at(51 + i) = Centred(Snake(i, 1), "pacer B (snake) right " + std::to_string(i));
        at(53 + i) = Centred(Mouse(i, -1), "pacer A (mouse) left " + std::to_string(i));
        at(55 + i) = Centred(Mouse(i, 1), "pacer A (mouse) right " + std::to_string(i));
    }
    at(37) = Centred(IronWeight(), "hanging weight");
    at(39) = Centred(Anvil(), "dropping anvil");
    for (int i = 0; i < 3; ++i) at(167 + i) = Centred(FlameFrame(i), "flame " + std::to_string(i));
    // The lava is the floor of its pit: it darkens with the level behind the menus.
    for (int i = 0; i < 10; ++i) at(210 + i) = InLevelColours(Centred(Lava(i), "lava " + std::to_string(i)));
    // Slot 229 gets p = 0 and slot 252 p = 23, while slots 220 to 228 hold the end of the cycle, p
    // = 24 to 32. Adding 33 first keeps the left side of % from going negative, which would give a
    // negative p for the slots before 229. The 22 is the blast's centre column.
    for (int f = 220; f <= 252; ++f) at(f) = Trimmed(Blast((f - 229 + 33) % 33), 22, "blast " + std::to_string(f - 220));
    for (int i = 0; i < 4; ++i) at(323 + i) = Centred(Critter(i), "critter " + std::to_string(i));
    for (int i = 0; i < 3; ++i) {
        at(63 + i) = Centred(Pop(i), "pop " + std::to_string(i));
        at(83 + i) = Centred(Burst(i), "burst " + std::to_string(i));
    }
}
