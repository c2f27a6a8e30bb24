// Pickups, scenery pieces, stones and lifts.
#include <cmath>
#include <string>
#include <utility>

#include "playfield/frame_numbers.h"
#include "sprites/frames.h"

namespace {

constexpr float kPi = 3.14159265f;

// The outline colour shared by nearly everything drawn here; the coin uses its own dark gold
// instead, and the homing stone adds a second outline around this one.
u8 Ink() { return pal::kInk.At(0); }

// Frame f of a full turn in 15 steps. Frame 15 would equal frame 0, so the loop closes without a
// repeated picture. The coin turns about its vertical axis, so only the horizontal radius changes.
Canvas Coin(int f) {
    Canvas c(12, 13);
    const float turn = static_cast<float>(f) / 15.0f * 2 * kPi;
    const float squeeze = std::fabs(std::cos(turn));
    // The floor of 0.9 keeps the coin visible when it is nearly edge-on: frame 4 is at 96 degrees,
    // where squeeze is about 0.10 and the radius would shrink to about 0.57.
    const float rx = std::max(0.9f, 5.5f * squeeze), cx = 6;
    // The rim shows as an edge on the side turned away from the light.
    const float edge = std::sin(turn) >= 0 ? 1.0f : -1.0f;
    // The dark rim and the bright face are pushed in opposite directions by an amount that grows
    // as the coin narrows. Face-on, squeeze is 1 and both sit on the centre; near edge-on, the rim
    // shows beside the face as thickness.
    ShadeEllipse(c, cx + edge * 0.9f * (1 - squeeze), 6, rx, 5.5f, pal::kGold, 0.0f, 0.45f);
    ShadeEllipse(c, cx - edge * 0.4f * (1 - squeeze), 6, std::max(0.6f, rx - 0.8f), 5.0f, pal::kGold, 0.35f, 1.0f);
    // Frames 3 to 5 and 10 to 12 fall below this limit and stay blank, as the face is too narrow
    // for the mark. The limit also keeps the division by squeeze below from blowing up near zero.
    if (squeeze > 0.55f) {
        // A crescent stamped on the face: a disc with a bite out of it,
        // nothing a child could take for a letter or a currency sign.
        for (int y = 3; y <= 9; ++y)
            for (int x = 2; x <= 10; ++x) {
                // Measured from the pixel's centre. Dividing by squeeze undoes the foreshortening,
                // so the tests below are plain circles on the coin's face and the crescent narrows
                // along with the coin.
                const float dx = (static_cast<float>(x) + 0.5f - cx) / squeeze, dy = static_cast<float>(y) + 0.5f - 6.5f;
                const float bx = dx - 1.2f, by = dy + 0.6f;
                // Inside a disc of radius about 2.4, but outside one of radius about 1.8 whose
                // centre lies 1.2 to the right and 0.6 up. What remains is thickest at the lower
                // left.
                if (dx * dx + dy * dy <= 5.8f && bx * bx + by * by > 3.2f) c.Set(x, y, pal::kGold.At(1));
            }
    }
    OutlinePass(c, pal::kGold.At(0));
    return Crop(c, 0, 0, 12, 13);
}

// The canvas is sized from the radii, with room above for the outline and below for knot and
// string. Radii 6 and 7.5 give 16 by 25 pixels with the body centred at (8, 9) and the string in
// rows 18 to 23.
Canvas Balloon(pal::Ramp ramp, float rx, float ry) {
    const int w = static_cast<int>(rx * 2) + 4, h = static_cast<int>(ry * 2) + 10;
    Canvas c(w, h);
    const float cx = static_cast<float>(w) / 2, cy = ry + 1.5f;
    // The string, with a little wave.
    for (int y = static_cast<int>(cy + ry) + 2; y < h - 1; ++y)
        c.Set(static_cast<int>(cx + std::sin(static_cast<float>(y) * 0.9f)), y, pal::kCream.At(1));
    ShadeEllipse(c, cx, cy, rx, ry, ramp, 0.1f, 1.0f);
    // The tip of the triangle starts half a pixel inside the body, so no gap opens between balloon
    // and knot.
    const Point knot[] = {{cx - 1.5f, cy + ry + 2}, {cx + 1.5f, cy + ry + 2}, {cx, cy + ry - 0.5f}};
    FillPolygon(c, knot, ramp.At(1));
    FillEllipse(c, cx - rx * 0.4f, cy - ry * 0.45f, 1.2f, 1.8f, pal::kTextWhite);
    OutlinePass(c, Ink());
    return c;
}

Canvas Bucket() {
    Canvas c(16, 17);
    OutlineEllipse(c, 8, 7, 6.5f, 6, pal::kGrey.At(1));
    // Value 0 is an empty pixel. Clearing from row 7 down leaves only the upper half of the
    // ellipse, which becomes the handle; this has to happen before the body is drawn into the same
    // rows.
    for (int x = 0; x < 16; ++x)
        for (int y = 7; y < 17; ++y) c.Set(x, y, 0);
    const Point body[] = {{2, 7}, {14, 7}, {12.5f, 16}, {3.5f, 16}};
    // The 1 is only a marker that ShadeWhere turns into shaded brown on the next line. Hoops and
    // water come afterwards so that they lie on top of the finished wood.
    FillPolygon(c, body, 1);
    ShadeWhere(c, 1, pal::kBrown, 0.1f, 1.0f);
    for (int y : {9, 14}) Line(c, 2, y, 13, y, pal::kGrey.At(2));
    ShadeEllipse(c, 8, 7, 6, 1.6f, pal::kBlue, 0.4f, 1.0f);
    c.Set(6, 7, pal::kTextWhite);
    OutlinePass(c, Ink());
    return c;
}

Canvas Key() {
    Canvas c(18, 10);
    ShadeEllipse(c, 4.5f, 5, 3.8f, 3.8f, pal::kGold, 0.2f, 1.0f);
    // Punches the hole in the bow by writing empty pixels. It comes before the shaft, so it cannot
    // bite into it.
    FillCircle(c, 4.5f, 5, 1.4f, 0);
    ShadedCapsule(c, {7, 5}, {16, 5}, 1.2f, pal::kGold, 0.2f, 0.9f);
    FillRect(c, 12, 6, 2, 3, pal::kGold.At(2));
    FillRect(c, 15, 6, 2, 2, pal::kGold.At(2));
    OutlinePass(c, Ink());
    return c;
}

// A riveted cast-iron post: dark and low in contrast, so it stays
// scenery in a brick warehouse; each 32 px block ends in a flange joint.
Canvas Pillar() {
    Canvas c(14, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 1; x < 13; ++x) {
            // Round in section: lit a little on the left, darkest at the right.
            const float across = static_cast<float>(x - 1) / 11.0f;
            // Brightness falls from 1.0 at column 1 to 0.25 at column 12, with column 3 replaced
            // by a plain highlight line.
            c.Set(x, y, x == 3 ? pal::kGrey.At(0) : DitherShade(pal::kInk, 1.0f - 0.75f * across, x, y));
        }
    }
    // Flange joint at the top of the block.
    for (int x = 0; x < 14; ++x) {
        c.Set(x, 0, x < 4 ? pal::kGrey.At(0) : pal::kInk.At(3));
        c.Set(x, 1, pal::kInk.At(2));
        c.Set(x, 2, pal::kInk.At(1));
    }
    // Rivets down the face, each a lit dot over its shadow.
    for (int y : {8, 20}) {
        for (int x : {5, 9}) {
            c.Set(x, y, pal::kGrey.At(0));
            c.Set(x, y + 1, pal::kInk.At(1));
        }
    }
    // The sides are drawn by hand instead of with OutlinePass. They start at row 3 because the
    // flange fills the full 14 pixels above, and there is no closing line at the bottom, so
    // stacked blocks run into each other.
    Line(c, 0, 3, 0, 31, Ink());
    Line(c, 13, 3, 13, 31, Ink());
    return c;
}

// A round-topped loaf on a flat base: a brown crust with pale scores
// across it, so it never reads as a lemon.
Canvas Bread() {
    Canvas c(12, 9);
    // The ellipse would reach down to 9.7, past the canvas's nine rows, so the canvas edge cuts
    // the loaf off flat.
    ShadeEllipse(c, 6, 5.5f, 5.3f, 4.2f, pal::kBrown, 0.45f, 1.0f);
    FillRect(c, 1, 6, 10, 2, pal::kBrown.At(1));  // the flat, darker bottom
    // Each score is two pixels slanting down to the left, for example (3, 3) and (2, 4).
    for (int x : {3, 6, 9}) {
        c.Set(x, 3, pal::kCream.At(4));
        c.Set(x - 1, 4, pal::kCream.At(3));
    }
    OutlinePass(c, Ink());
    return Crop(c, 0, 0, 12, 9);
}

Canvas Watermelon() {
    Canvas c(16, 11);
    Canvas m(16, 11);
    // The mask is an ellipse centred near the top edge with its first two rows wiped, which leaves
    // a slice with a straight cut on top.
    FillEllipse(m, 8, 1, 7.5f, 9.5f, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x) m.Set(x, y, 0);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 16; ++x) {
            if (!m.At(x, y)) continue;
            const float dx = (static_cast<float>(x) + 0.5f - 8) / 7.5f, dy = (static_cast<float>(y) + 0.5f - 1) / 9.5f;
            // Distance from the ellipse's centre, scaled so that the rim is 1; the bands of rind
            // therefore follow the curve. Down column 8, row 9 gives about 0.90 and is green, row
            // 8 about 0.79 and is pale, row 7 about 0.69 and is red flesh.
            const float r = std::sqrt(dx * dx + dy * dy);
            c.Set(x, y, r > 0.86f ? pal::kGreen.At(2) : (r > 0.76f ? pal::kCream.At(3) : DitherShade(pal::kRed, 0.75f, x, y)));
        }
    for (int x : {4, 7, 10}) c.Set(x, 4 + (x & 1), Ink());
    OutlinePass(c, Ink());
    return Crop(c, 0, 1, 16, 10);
}

Canvas Apple() {
    Canvas c(8, 9);
    ShadeEllipse(c, 4, 5.2f, 3.4f, 3.2f, pal::kRed, 0.2f, 1.0f);
    c.Set(4, 1, pal::kBrown.At(1));
    c.Set(5, 1, pal::kGreen.At(3));
    OutlinePass(c, Ink());
    return Crop(c, 0, 0, 8, 9);
}

Canvas Grapes() {
    Canvas c(12, 13);
    const float berries[][2] = {{3, 4}, {6, 4}, {9, 4}, {4.5f, 6.5f}, {7.5f, 6.5f}, {3, 7}, {6, 9}, {9, 7}, {6, 11}};
    // Berries are painted in list order, so a later one covers part of its earlier neighbours; the
    // lowest berry comes last.
    for (const auto& b : berries) ShadeEllipse(c, b[0], b[1], 1.7f, 1.7f, pal::kPurple, 0.2f, 1.0f);
    c.Set(6, 1, pal::kGreen.At(2));
    c.Set(7, 0, pal::kGreen.At(3));
    OutlinePass(c, Ink());
    return Crop(c, 0, 0, 12, 13);
}

Canvas Spring() {
    Canvas c(16, 16);
    for (int i = 0; i < 4; ++i) {
        // Four coils from the bottom up, starting at heights 13, 10, 7 and 4 and each rising 1.5
        // to the right. The pad and the foot are drawn after them and cover the ends of the stack.
        const float y = 13.0f - static_cast<float>(i) * 3;
        ShadedCapsule(c, {3, y}, {12, y - 1.5f}, 1.1f, pal::kGrey, 0.3f, 1.0f);
    }
    ShadedCapsule(c, {1.5f, 2}, {13.5f, 2}, 1.5f, pal::kRed, 0.3f, 1.0f);
    ShadedCapsule(c, {1.5f, 14.5f}, {13.5f, 14.5f}, 1.2f, pal::kGrey, 0.1f, 0.6f);
    OutlinePass(c, Ink());
    return c;
}

Canvas Book() {
    Canvas c(18, 14);
    // Painted back to front. The cover leaves column 15 and row 11 of this block showing, which is
    // what makes the pages visible at the right and below.
    FillRect(c, 2, 2, 14, 10, pal::kCream.At(3));  // pages
    // A light, leafy green: it stands out from the dark walls and from the
    // souk's teal tiles alike.
    ShadeRect(c, 1, 1, 14, 10, pal::kGreen, 1.0f, 0.72f);
    // The spine, darker than the cover and one row longer, so it closes the left end of the page
    // edge.
    ShadeRect(c, 1, 1, 2, 11, pal::kGreen, 0.62f, 0.45f);
    for (int x = 3; x < 16; ++x) c.Set(x, 11, pal::kCream.At(2 + (x & 1)));
    // A gold eight-pointed star ornament and a border.
    for (int x = 4; x < 14; ++x) c.Set(x, 2, pal::kGold.At(3)), c.Set(x, 9, pal::kGold.At(2));
    const float cx = 8.5f, cy = 5.6f;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        // Rays go from pixel (8, 5) to rounded tips around the exact centre: the ray to the right
        // ends at (11, 6), the one to the left at (6, 6).
        Line(c, static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(std::lround(cx + 2.4f * std::cos(a))),
             static_cast<int>(std::lround(cy + 2.4f * std::sin(a))), pal::kGold.At(3));
    }
    c.Set(static_cast<int>(cx), static_cast<int>(cy), pal::kGold.At(4));
    OutlinePass(c, Ink());
    return c;
}

Canvas Lantern() {
    Canvas c(12, 18);
    ShadedCapsule(c, {6, 1}, {6, 3}, 1, pal::kGold, 0.3f, 0.8f);
    const Point cap[] = {{2, 6}, {10, 6}, {6, 2.5f}};
    FillPolygon(c, cap, pal::kGold.At(2));
    ShadeRect(c, 2, 6, 8, 8, pal::kOrange, 1.0f, 0.6f);
    FillEllipse(c, 6, 10, 1.6f, 2.4f, pal::kGold.At(5));
    // The bars come after glass and flame, so the middle one passes in front of the flame.
    for (int x : {2, 5, 9}) Line(c, x, 6, x, 13, pal::kGold.At(1));
    const Point base[] = {{2, 14}, {10, 14}, {8, 16}, {4, 16}};
    FillPolygon(c, base, pal::kGold.At(2));
    OutlinePass(c, Ink());
    return c;
}

Canvas Feather() {
    Canvas c(14, 18);
    Canvas m(14, 18);
    // Fourteen overlapping ellipses climb from (3, 16) to (10, 2). The half-width is 0.5 at both
    // ends and nearly 3.7 in the middle. They are collected in a mask so the vane is shaded as one
    // shape and not blob by blob.
    for (int i = 0; i < 14; ++i) {
        const float t = static_cast<float>(i) / 13.0f;
        const float x = 3 + t * 7, y = 16 - t * 14;
        const float w = 3.2f * std::sin(t * kPi) + 0.5f;
        FillEllipse(m, x, y, w, 1.4f, 1);
    }
    PaintMask(c, m, 0, 0, pal::kBlue, 1.0f, 0.6f);
    Line(c, 2, 17, 10, 2, pal::kTextWhite);
    for (int i = 0; i < 3; ++i) c.Set(5 + i * 2, 12 - i * 3, pal::kBlue.At(2));
    OutlinePass(c, Ink());
    return Crop(c, 0, 0, 14, 18);
}

Canvas Target() {
    Canvas c(16, 16);
    const u8 rings[] = {pal::kRed.At(2), pal::kTextWhite, pal::kRed.At(2), pal::kTextWhite, pal::kRed.At(1)};
    // Largest disc first, with radii 7.5, 5.9, 4.3, 2.7 and 1.1; each smaller one leaves a ring of
    // the last visible. The order of the colours is therefore from the outside in.
    for (int i = 0; i < 5; ++i) FillCircle(c, 8, 8, 7.5f - static_cast<float>(i) * 1.6f, rings[i]);
    c.Set(6, 5, pal::kRed.At(4));
    OutlinePass(c, Ink());
    return Crop(c, 0, 0, 16, 16);
}

// A door is anchored on its wall line, drawn in front of the hero. The
// wall stops him with his middle at the line, so the picture keeps half a
// hero's width clear on the side he comes from: he stands beside the door,
// not hidden behind it, and still touches its box. The warehouse door is
// met from the left, the souk's from the right.
constexpr int kWarehouseDoorGap = 10;
constexpr int kSoukDoorGap = 11;

// Widens the picture by an empty strip and puts the handle at the outer end of that strip. With a
// 30 pixel door and a gap of 10, a hero from the left gives handle 0 and a door in columns 10 to
// 39. From the right, a 32 pixel door with a gap of 11 gives handle 42 and a door in columns 0 to
// 31.
Frame BesideDoorWall(const Canvas& door, int gap, bool hero_comes_from_left, std::string label) {
    Canvas c(door.width + gap, door.height);
    Blit(c, door, hero_comes_from_left ? gap : 0, 0);
    // Worked out before the return, because c is moved from there.
    const int handle = hero_comes_from_left ? 0 : c.width - 1;
    return {std::move(c), handle, std::move(label)};
}

// Wooden plank door; `open` shows the dark doorway with the leaf swung in.
Canvas WarehouseDoor(bool open) {
    Canvas c(30, 46);
    ShadeRect(c, 0, 0, 30, 46, pal::kBrown, 0.3f, 0.1f);  // frame
    if (open) {
        FillRect(c, 3, 3, 24, 43, pal::kInk.At(0));
        ShadeRect(c, 3, 3, 5, 43, pal::kBrown, 0.8f, 0.5f);
        for (int y = 6; y < 44; y += 9) Line(c, 3, y, 7, y + 1, pal::kBrown.At(1));
    } else {
        // Four planks of six pixels fill the 24 pixels between the posts exactly; the dark line on
        // each plank's left edge is the seam.
        for (int x = 3; x < 27; x += 6) {
            ShadeRect(c, x, 3, 6, 43, pal::kBrown, 0.85f, 0.55f);
            Line(c, x, 3, x, 45, pal::kBrown.At(0));
        }
        for (int y : {10, 34}) {
            FillRect(c, 3, y, 24, 3, pal::kBrown.At(1));
            c.Set(6, y + 1, pal::kGrey.At(3)), c.Set(23, y + 1, pal::kGrey.At(3));
        }
        // The brace runs from just below the upper batten, which ends at row 12, to the top of the
        // lower one at row 34.
        const Point brace[] = {{5, 13}, {8, 13}, {25, 34}, {22, 34}};
        FillPolygon(c, brace, pal::kBrown.At(1));
        FillCircle(c, 22, 24, 1.5f, pal::kGold.At(3));
    }
    OutlinePass(c, Ink());
    return Crop(c, 0, 0, 30, 46);
}

Canvas SoukDoor(bool open) {
    Canvas c(32, 48);
    Canvas arch(32, 48);
    FillRect(arch, 0, 14, 32, 34, 1);
    FillEllipse(arch, 16, 15, 16, 15, 1);
    PaintMask(c, arch, 0, 0, pal::kBlue, 0.8f, 0.4f);  // tiled surround
    for (int y = 2; y < 48; y += 4)
        for (int x = (y / 4) & 1 ? 0 : 2; x < 32; x += 4)
            if (c.At(x, y)) c.Set(x, y, pal::kTextWhite);
    // The opening, four pixels in from the arch on each side. Painting it after the dots wipes
    // those inside it, so the tile pattern remains only on the surround.
    Canvas inner(32, 48);
    FillRect(inner, 4, 15, 24, 33, 1);
    FillEllipse(inner, 16, 16, 12, 12, 1);
    if (open) {
        PaintMask(c, inner, 0, 0, pal::kInk, 0.1f, 0.4f);
        ShadeRect(c, 4, 20, 4, 28, pal::kBrown, 0.8f, 0.5f);
    } else {
        PaintMask(c, inner, 0, 0, pal::kBrown, 0.9f, 0.5f);
        Line(c, 16, 5, 16, 47, pal::kBrown.At(0));
        for (int y = 10; y < 46; y += 6)
            for (int x = 8; x < 26; x += 6)
                if (inner.At(x, y)) c.Set(x, y, pal::kGold.At(4));
        FillCircle(c, 13.5f, 30, 1.2f, pal::kGold.At(3));
        FillCircle(c, 18.5f, 30, 1.2f, pal::kGold.At(3));
    }
    OutlinePass(c, Ink());
    return Crop(c, 0, 0, 32, 48);
}

// Eight tiles of eight pixels, alternately cream and blue. The count is even, so a blue tile meets
// a cream one where two blocks join, and no outline is drawn that would show the seam.
Canvas SoukFloor() {
    Canvas c(64, 12);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 12; ++y) {
            const int tx = x % 8, ty = y % 12;
            const bool grout = tx == 7 || ty == 11 || y == 0;
            const bool blue = ((x / 8) & 1) != 0;
            u8 colour = grout ? pal::kCream.At(0)
                              : (blue ? DitherShade(pal::kBlue, 0.8f - static_cast<float>(ty) * 0.04f, x, y)
                                      : DitherShade(pal::kCream, 0.95f - static_cast<float>(ty) * 0.05f, x, y));
            // The outline of a small diamond around (3, 5) of each tile, through points such as
            // (3, 3), (4, 4) and (5, 5), in the colour that contrasts with the tile.
            if (!grout && std::abs(tx - 3) + std::abs(ty - 5) == 2) colour = blue ? pal::kTextWhite : pal::kBlue.At(2);
            c.Set(x, y, colour);
        }
    // Replaces the grout of row 0 with a light line as the floor's top edge.
    for (int x = 0; x < 64; ++x) c.Set(x, 0, pal::kCream.At(4));
    return c;
}

// A stone tumbling: an irregular pebble turned by a quarter per cycle.
Canvas Stone(int f, bool homing) {
    // The pebble reaches at most 3.6 from its centre. The homing stone gets two extra pixels each
    // way because the halo needs a ring outside the normal outline.
    const int size = homing ? 12 : 10;
    Canvas c(size, size);
    const float cx = static_cast<float>(size) / 2, cy = cx, turn = static_cast<float>(f) * kPi / 8;
    const float radii[] = {3.6f, 3.0f, 3.5f, 2.8f, 3.4f, 3.1f};
    std::vector<Point> pts;
    for (int i = 0; i < 6; ++i) {
        const float a = turn + static_cast<float>(i) * kPi / 3;
        pts.push_back({cx + std::cos(a) * radii[i], cy + std::sin(a) * radii[i]});
    }
    FillPolygon(c, pts, 1);
    ShadeWhere(c, 1, homing ? pal::kBlue : pal::kGrey, 0.1f, 1.0f);
    // The glint stays at the same place in every frame while the pebble turns under it, so the
    // light seems to come from a fixed direction.
    c.Set(static_cast<int>(cx) - 1, static_cast<int>(cy) - 1, pal::kTextWhite);
    OutlinePass(c, Ink());
    if (homing) {
        // A bright halo that shows it seeks its target.
        Canvas halo = c;
        // A second outline around the already outlined stone. Its colour moves through entries 9
        // to 12 with the frame, so the halo shimmers as the stone tumbles.
        OutlinePass(halo, pal::kRimCycle.At(9 + f));
        Blit(halo, c, 0, 0);
        return halo;
    }
    return c;
}

Canvas Piano() {
    Canvas c(42, 36);
    ShadeRect(c, 1, 0, 40, 20, pal::kBrown, 0.55f, 0.3f);
    FillRect(c, 4, 3, 34, 8, pal::kBrown.At(0));  // music panel
    for (int x = 6; x < 36; x += 6) FillRect(c, x, 5, 3, 4, pal::kBrown.At(2));
    FillRect(c, 1, 20, 40, 3, pal::kBrown.At(3));  // key bed
    FillRect(c, 2, 23, 38, 5, pal::kTextWhite);
    for (int x = 2; x < 40; x += 3) Line(c, x, 23, x, 27, pal::kGrey.At(1));
    // Leaves out black keys to get the familiar groups of two and three. With x / 3 running from 1
    // to 12, the values 2, 6 and 9 are skipped, which leaves one key, then three, two and three.
    for (int x = 3; x < 39; x += 3)
        if ((x / 3) % 7 != 2 && (x / 3) % 7 != 6) FillRect(c, x + 1, 23, 1, 3, pal::kInk.At(0));
    ShadeRect(c, 1, 28, 40, 5, pal::kBrown, 0.4f, 0.2f);
    FillRect(c, 3, 33, 3, 3, pal::kBrown.At(0));
    FillRect(c, 36, 33, 3, 3, pal::kBrown.At(0));
    OutlinePass(c, Ink());
    return Crop(c, 0, 0, 42, 36);
}

Canvas CrumblingBlock() {
    Canvas c(32, 16);
    ShadeRect(c, 0, 0, 32, 16, pal::kGrey, 0.8f, 0.35f);
    // Bricks, and cracks running through them.
    for (int y : {5, 10}) Line(c, 0, y, 31, y, pal::kGrey.At(0));
    for (int row = 0; row < 3; ++row)
        for (int x = (row & 1) * 5 + 4; x < 32; x += 10) Line(c, x, row * 5 + 1, x, row * 5 + 4, pal::kGrey.At(0));
    // These three lines share end points and form one crack from top to bottom; the fourth is a
    // separate short one.
    Line(c, 12, 0, 15, 6, pal::kInk.At(3));
    Line(c, 15, 6, 13, 11, pal::kInk.At(3));
    Line(c, 13, 11, 17, 15, pal::kInk.At(3));
    Line(c, 25, 2, 22, 8, pal::kInk.At(3));
    // The light top edge goes over the cracks and joints. Ink then follows on the other three
    // sides only, so the top stays bright.
    for (int x = 0; x < 32; ++x) c.Set(x, 0, pal::kGrey.At(3));
    Line(c, 0, 0, 0, 15, Ink());
    Line(c, 31, 0, 31, 15, Ink());
    Line(c, 0, 15, 31, 15, Ink());
    return c;
}

// The lift: a flying carpet 48 pixels wide with its walkable top edge in the
// first row, fading out by dithering.
Canvas Carpet(float opacity) {
    Canvas c(48, 8);
    for (int x = 1; x < 47; ++x) {
        for (int y = 1; y < 7; ++y) {
            u8 colour = DitherShade(pal::kRed, 0.85f - static_cast<float>(y) * 0.09f, x, y);
            // Gold borders in rows 1 and 6, with a medallion every eight pixels between them. The
            // test allows a distance of 2 in row 3 and 1 in rows 2 and 4, so a medallion is five
            // pixels wide in the middle with one pixel above and below, around a cream centre.
            if (y == 1) colour = pal::kGold.At(4);
            else if (y == 6) colour = pal::kGold.At(2);
            else if (std::abs((x % 8) - 4) + std::abs(y - 3) <= 1 + (y == 3 ? 1 : 0) - (y == 5 ? 1 : 0))
                colour = (x % 8 == 4 && y == 3) ? pal::kCream.At(4) : pal::kGold.At(3);
            c.Set(x, y, colour);
        }
        c.Set(x, 0, Ink());
        c.Set(x, 7, pal::kRed.At(0));
    }
    // Tassels at both ends.
    for (int y = 1; y < 7; ++y) {
        // Gold in rows 1, 3 and 5 with gaps between, which reads as separate threads.
        c.Set(0, y, (y & 1) ? pal::kGold.At(4) : 0);
        c.Set(47, y, (y & 1) ? pal::kGold.At(4) : 0);
    }
    if (opacity < 1)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 48; ++x)
                if (BayerThreshold(x, y) >= opacity) c.Set(x, y, 0);
    return c;
}

}  // namespace

void DrawObjectFrames(FrameTable& t) {
    const auto at = [&](int frame) -> Frame& { return t[static_cast<size_t>(frame)]; };
    // The 15 has to match the divisor in Coin, or the spin would jump where it repeats.
    for (int i = 0; i < 15; ++i) at(FRAME_FIRST_COIN + i) = Centred(Coin(i), "coin " + std::to_string(i));
    at(FRAME_BUCKET) = Centred(Bucket(), "bucket of water");
    at(FRAME_KEY) = Centred(Key(), "key");
    at(FRAME_GREEN_BALLOON) = Centred(Balloon(pal::kGreen, 6, 7.5f), "green balloon");
    at(FRAME_RED_BALLOON) = Centred(Balloon(pal::kRed, 6, 7.5f), "red balloon (also the eastern minus)");
    at(FRAME_BLUE_BALLOON) = Centred(Balloon(pal::kBlue, 6, 7.5f), "blue balloon");
    at(FRAME_SMALL_BALLOON) = Centred(Balloon(pal::kGold, 4, 5), "small balloon");
    // Parts of the level itself, such as pillar, doors and floor pieces, go through
    // InLevelColours; pickups, stones, piano and lift do not.
    at(FRAME_PILLAR) = InLevelColours(Centred(Pillar(), "pillar block"));
    at(161) = Centred(Bread(), "food: a round loaf");
    at(FRAME_SPRING) = Centred(Spring(), "spring");
    at(FRAME_BOOK) = Centred(Book(), "green book");
    at(FRAME_PLAIN_ITEM) = Centred(Lantern(), "lantern, worth 4000");
    at(FRAME_BOOST) = Centred(Feather(), "boost feather");
    at(166) = Centred(Watermelon(), "food: watermelon");
    at(174) = InLevelColours(BesideDoorWall(WarehouseDoor(false), kWarehouseDoorGap, true, "warehouse door closed"));
    at(175) = InLevelColours(BesideDoorWall(WarehouseDoor(true), kWarehouseDoorGap, true, "warehouse door open"));
    at(191) = InLevelColours(Centred(SoukFloor(), "souk floor block"));
    at(193) = Centred(Apple(), "food: apple");
    at(194) = Centred(Grapes(), "food: grapes");
    for (int i = 0; i < 4; ++i) {
        at(195 + i) = Centred(Stone(i, false), "stone " + std::to_string(i));
        at(309 + i) = Centred(Stone(i, true), "heat-seeking stone " + std::to_string(i));
    }
    at(FRAME_PIANO) = Centred(Piano(), "piano");
    // The order is the reverse of the warehouse door: here the open picture has the lower number,
    // while 174 is closed and 175 open.
    at(201) = InLevelColours(BesideDoorWall(SoukDoor(true), kSoukDoorGap, false, "souk door open"));
    at(202) = InLevelColours(BesideDoorWall(SoukDoor(false), kSoukDoorGap, false, "souk door closed"));
    at(FRAME_TARGET) = Centred(Target(), "target");
    at(FRAME_FLOOR_PIECE) = InLevelColours(Centred(CrumblingBlock(), "crumbling floor piece and breakable block"));
    at(34) = LeftAnchored(Carpet(1.0f), "lift, solid");
    const float fades[] = {0.75f, 0.5f, 0.3f, 0.12f};
    // All five lift pictures have the same size and the same anchoring, so the carpet stays in
    // place while it fades.
    for (int i = 0; i < 4; ++i) at(41 + i) = LeftAnchored(Carpet(fades[i]), "lift fading " + std::to_string(i + 1));
}
