// The drawing surface of the level art: colour indices plus a light map, and
// the few shapes every scene is built from. Everything is drawn from integer
// hashes of the position, so a picture comes out the same on every run.
#pragma once

#include <vector>

#include "common/palette.h"
#include "platform/types.h"

struct ArtCanvas {
    int width = 0, height = 0;
    std::vector<u8> pixels;
    std::vector<float> light;  // extra ramp steps at each pixel from lamps and glows

    ArtCanvas(int w, int h, u8 fill = 0);

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Outside the picture reads as colour 0, so art at an edge never looks
    // past it.
    u8 At(int x, int y) const { return Inside(x, y) ? pixels[static_cast<size_t>(y) * width + x] : 0; }
    void Put(int x, int y, u8 c) {
        if (Inside(x, y)) pixels[static_cast<size_t>(y) * width + x] = c;
    }
    float Light(int x, int y) const { return Inside(x, y) ? light[static_cast<size_t>(y) * width + x] : 0.0f; }
    void Fill(int x1, int y1, int x2, int y2, u8 c);  // inclusive corners, clipped
};

// A pseudo-random number 0..1 for a position and a seed.
float Rand01(int x, int y, unsigned seed);
// Smooth value noise 0..1 with cells `scale` pixels wide.
float Noise(int x, int y, int scale, unsigned seed);

// A shade of `ramp` at `step` (fractions dithered), brightened by the light.
u8 Tone(const ArtCanvas& canvas, pal::Ramp ramp, float step, int x, int y);
// Same without the light map.
u8 ToneFlat(pal::Ramp ramp, float step, int x, int y);

// Adds a round glow of `strength` steps falling off to nothing at `radius`.
void AddLight(ArtCanvas* canvas, int cx, int cy, int radius, float strength);

// Fills a rectangle with a ramp at a step plus the light.
void ToneRect(ArtCanvas* canvas, int x1, int y1, int x2, int y2, pal::Ramp ramp, float step);

// Inside an arch x1..x2 wide, springing at y_spring, with its foot at y2. A
// pointed arch rises about 0.74 of its width above the springing line; a round one
// half its width.
bool InArch(int x, int y, int x1, int x2, int y_spring, int y2, bool pointed);
// The rise of such an arch above its springing line.
int ArchRise(int x1, int x2, bool pointed);

bool InEllipse(int x, int y, int cx, int cy, int rx, int ry);
