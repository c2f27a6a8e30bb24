// A small 8-bit raster library for drawing sprite frames from code: filled
// and outlined shapes, thick round-ended strokes, shading along a palette
// ramp with ordered dithering, and the dark outline pass that gives every
// sprite the same one-pixel rim. Light always comes from the upper left.
#pragma once

#include <span>
#include <vector>

#include "common/palette.h"
#include "platform/types.h"

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<u8> pixels;  // row-major colour indices, 0 = transparent

    Canvas() = default;
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), 0) {}

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    u8 At(int x, int y) const { return Inside(x, y) ? pixels[static_cast<size_t>(y * width + x)] : 0; }
    void Set(int x, int y, u8 colour) {
        if (Inside(x, y)) pixels[static_cast<size_t>(y * width + x)] = colour;
    }
};

struct Point {
    float x, y;
};

// 4x4 Bayer threshold for the pixel, in [0, 1).
float BayerThreshold(int x, int y);

// The ramp step for brightness t (0 dark .. 1 light), dithered between the
// two nearest steps by position.
u8 DitherShade(pal::Ramp ramp, float t, int x, int y);
// How much of the way between two steps is dithered: 1 all of it, less
// gives flatter shading with only a narrow dithered seam. Returns the old
// value, to put back.
float SetDitherBand(float band);

void FillRect(Canvas& c, int x0, int y0, int w, int h, u8 colour);
void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, u8 colour);
void FillCircle(Canvas& c, float cx, float cy, float r, u8 colour);
void FillPolygon(Canvas& c, std::span<const Point> points, u8 colour);
// A stroke of the given radius from a to b with round ends (a capsule).
void ThickLine(Canvas& c, Point a, Point b, float radius, u8 colour);
// A one-pixel line (Bresenham).
void Line(Canvas& c, int x0, int y0, int x1, int y1, u8 colour);
void OutlineEllipse(Canvas& c, float cx, float cy, float rx, float ry, u8 colour);

// Ball shading: an ellipse lit from the upper left, brightest off-centre.
void ShadeEllipse(Canvas& c, float cx, float cy, float rx, float ry, pal::Ramp ramp,
                  float lo = 0.0f, float hi = 1.0f);
// Vertical gradient over a rectangle, top light and bottom dark.
void ShadeRect(Canvas& c, int x0, int y0, int w, int h, pal::Ramp ramp, float top, float bottom);
// Re-shades every pixel already holding `from` (any step of it) along `ramp`
// by a diagonal light: upper-left lighter, lower-right darker.
void ShadeWhere(Canvas& c, u8 where, pal::Ramp ramp, float lo, float hi);
// Replaces every pixel of one colour by another.
void Recolour(Canvas& c, u8 from, u8 to);

// Draws a dark one-pixel rim around every opaque shape: each transparent
// pixel touching an opaque one (4-neighbours) gets `ink`.
void OutlinePass(Canvas& c, u8 ink);
// Gives the topmost and leftmost pixels of each shape a lighter edge: the
// light catches the rim on the light side.
void RimLight(Canvas& c, u8 ink, pal::Ramp ramp);

// Copies the opaque pixels of `src` with its top-left at (x, y).
void Blit(Canvas& dst, const Canvas& src, int x, int y, bool flip_x = false);
Canvas FlipX(const Canvas& src);
// Scales by an integer factor (nearest neighbour).
Canvas Enlarge(const Canvas& src, int factor);
// Grows the canvas by `m` transparent pixels on every side.
Canvas Pad(const Canvas& src, int m);

// The smallest box holding every opaque pixel; false when there is none.
struct Box {
    int x0, y0, x1, y1;  // inclusive
};
bool OpaqueBox(const Canvas& c, Box* box);
Canvas Crop(const Canvas& src, int x0, int y0, int w, int h);

// A capsule shaded as a lit cylinder along `ramp` between lo and hi.
void ShadedCapsule(Canvas& c, Point a, Point b, float radius, pal::Ramp ramp, float lo, float hi);
// A convex polygon (the hull of the points) shaded by a diagonal light.
void ShadedHull(Canvas& c, std::span<const Point> points, pal::Ramp ramp, float lo, float hi);
// Fills the mask's set pixels onto the canvas at (x, y) with a vertical
// gradient along `ramp` (top light), dithered.
void PaintMask(Canvas& c, const Canvas& mask, int x, int y, pal::Ramp ramp, float top, float bottom);
