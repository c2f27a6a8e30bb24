/*
 * Provides the pixel grid and light map, and the position hashes, dithering and shape tests used
 * to paint on them. AddLight fills the light map, and Tone adds that light to a shade before
 * ToneFlat dithers it to a palette index, so glows must be in place before the painting they
 * should brighten. Random values depend only on position and seed.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Ordered dither thresholds, each sixteenth from 0 to 15 once, spread so that neighbouring pixels
// switch at different fractions.
constexpr float kBayer[4][4] = {
    {0.0f / 16, 8.0f / 16, 2.0f / 16, 10.0f / 16},
    {12.0f / 16, 4.0f / 16, 14.0f / 16, 6.0f / 16},
    {3.0f / 16, 11.0f / 16, 1.0f / 16, 9.0f / 16},
    {15.0f / 16, 7.0f / 16, 13.0f / 16, 5.0f / 16},
};

unsigned Mix(unsigned a) {
    a ^= a >> 16;
    a *= 0x7feb352dU;
    a ^= a >> 15;
    a *= 0x846ca68bU;
    a ^= a >> 16;
    return a;
}

}  // namespace

ArtCanvas::ArtCanvas(int w, int h, u8 fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill), light(static_cast<size_t>(w) * h, 0.0f) {}

void ArtCanvas::Fill(int x1, int y1, int x2, int y2, u8 c) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width - 1);
    y2 = std::min(y2, height - 1);
    // std::fill needs its range in order. In a picture 100 wide, columns 120 to 130 clip to 120 to
    // 99 and must stop here.
    if (x1 > x2) return;  // empty, or wholly beside the picture
    for (int y = y1; y <= y2; ++y) {
        std::fill(pixels.begin() + static_cast<long>(y) * width + x1, pixels.begin() + static_cast<long>(y) * width + x2 + 1, c);
    }
}

float Rand01(int x, int y, unsigned seed) {
    unsigned h = Mix(static_cast<unsigned>(x) * 0x9E3779B1U ^ Mix(static_cast<unsigned>(y) * 0x85EBCA77U ^ seed * 0xC2B2AE3DU));
    // A float holds 24 bits exactly, so the result stays below 1, and scaling by 5 and truncating
    // gives 0 to 4, not 5.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float Noise(int x, int y, int scale, unsigned seed) {
    // Rounds down for negative positions too: with scale 6, x = -1 falls in cell -1 at fraction
    // 5/6, where plain division would give cell 0.
    int cx = x >= 0 ? x / scale : (x - scale + 1) / scale;
    int cy = y >= 0 ? y / scale : (y - scale + 1) / scale;
    float fx = static_cast<float>(x - cx * scale) / static_cast<float>(scale);
    float fy = static_cast<float>(y - cy * scale) / static_cast<float>(scale);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Rand01(cx, cy, seed), b = Rand01(cx + 1, cy, seed);
    float c = Rand01(cx, cy + 1, seed), d = Rand01(cx + 1, cy + 1, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

u8 ToneFlat(pal::Ramp ramp, float step, int x, int y) {
    float base = std::floor(step);
    float frac = step - base;
    // Step 3.25 gives shade 4 on the 4 pixels in 16 whose threshold is below 0.25, and shade 3 on
    // the rest.
    int s = static_cast<int>(base) + (frac > kBayer[y & 3][x & 3] ? 1 : 0);
    return ramp.At(s);
}

u8 Tone(const ArtCanvas& canvas, pal::Ramp ramp, float step, int x, int y) {
    return ToneFlat(ramp, step + canvas.Light(x, y), x, y);
}

void AddLight(ArtCanvas* canvas, int cx, int cy, int radius, float strength) {
    for (int y = std::max(cy - radius, 0); y <= std::min(cy + radius, canvas->height - 1); ++y) {
        for (int x = std::max(cx - radius, 0); x <= std::min(cx + radius, canvas->width - 1); ++x) {
            float d = std::sqrt(static_cast<float>((x - cx) * (x - cx) + (y - cy) * (y - cy))) / static_cast<float>(radius);
            if (d >= 1) continue;
            // Half way out, a quarter of the strength is left. Overlapping glows add up.
            float f = (1 - d) * (1 - d);
            canvas->light[static_cast<size_t>(y) * canvas->width + x] += strength * f;
        }
    }
}

void ToneRect(ArtCanvas* canvas, int x1, int y1, int x2, int y2, pal::Ramp ramp, float step) {
    for (int y = std::max(y1, 0); y <= std::min(y2, canvas->height - 1); ++y) {
        for (int x = std::max(x1, 0); x <= std::min(x2, canvas->width - 1); ++x) canvas->Put(x, y, Tone(*canvas, ramp, step, x, y));
    }
}

int ArchRise(int x1, int x2, bool pointed) {
    return pointed ? (x2 - x1) * 74 / 100 : (x2 - x1) / 2;
}

bool InArch(int x, int y, int x1, int x2, int y_spring, int y2, bool pointed) {
    if (x < x1 || x > x2 || y > y2) return false;
    if (y >= y_spring) return true;
    float half = static_cast<float>(x2 - x1) / 2.0f;
    float cx = static_cast<float>(x1) + half;
    float dy = static_cast<float>(y_spring - y);
    if (!pointed) {
        float dx = static_cast<float>(x) - cx;
        return dx * dx + dy * dy <= half * half;
    }
    // Two circles of radius 1.25 * width centred on the opposite sides.
    float width = static_cast<float>(x2 - x1);
    float r = width * 0.8f;
    float left_centre = static_cast<float>(x2) - r, right_centre = static_cast<float>(x1) + r;
    float dl = static_cast<float>(x) - left_centre, dr = static_cast<float>(x) - right_centre;
    // The point must lie in both circles, as each one bounds only the side farther from its
    // centre.
    return dl * dl + dy * dy <= r * r && dr * dr + dy * dy <= r * r;
}

// Points exactly on the outline count as inside.
bool InEllipse(int x, int y, int cx, int cy, int rx, int ry) {
    float dx = static_cast<float>(x - cx) / static_cast<float>(rx), dy = static_cast<float>(y - cy) / static_cast<float>(ry);
    return dx * dx + dy * dy <= 1.0f;
}
