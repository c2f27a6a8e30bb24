/*
 * Draws flat and shaded shapes into 8-bit canvases. Set drops writes outside the canvas and At
 * reads 0 there, so shapes clip themselves without bounds checks here. The shading functions work
 * out a brightness and hand it to DitherShade, which picks a ramp step from the pixel position and
 * the shared dither_band. Index 0 means empty, and masks, boxes, outlines and copies rest on that.
 * Order matters at the end: shapes first, then OutlinePass, then RimLight, which searches for the
 * ink already drawn.
 */
#include "sprites/raster.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

}  // namespace

// The half step puts thresholds between 1/32 and 31/32, so a fraction of 0 never passes and a
// fraction of 1 always does. Masking with 3 repeats the tile, for negative coordinates too.
float BayerThreshold(int x, int y) { return (static_cast<float>(kBayer[y & 3][x & 3]) + 0.5f) / 16.0f; }

namespace {
// Shared by every DitherShade call, so a changed band affects all later shading until it is put
// back.
float dither_band = 1.0f;
}  // namespace

float SetDitherBand(float band) {
    const float old = dither_band;
    dither_band = band;
    return old;
}

u8 DitherShade(pal::Ramp ramp, float t, int x, int y) {
    // With 5 steps, t = 0.6 gives pos 2.4: base step 2 and 0.4 of the way to step 3. At band 1,
    // pixel (0, 0) has threshold 0.03 and takes step 3, while (1, 0) has 0.53 and keeps step 2.
    const float pos = Clamp01(t) * static_cast<float>(ramp.count - 1);
    const int base = static_cast<int>(std::floor(pos));
    // Stretches the fraction around its midpoint: at band 0.5, 0.4 becomes 0.3 and 0.2 falls to 0,
    // which is flat. The 0.01 floor prevents division by zero. For bands up to 1, t = 1 leaves a
    // fraction of 0, so no step past the last is requested.
    const float frac = Clamp01((pos - static_cast<float>(base) - 0.5f) / std::max(dither_band, 0.01f) + 0.5f);
    return ramp.At(frac > BayerThreshold(x, y) ? base + 1 : base);
}

void FillRect(Canvas& c, int x0, int y0, int w, int h, u8 colour) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) c.Set(x, y, colour);
}

void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, u8 colour) {
    // Empty radii draw nothing, which also keeps the divisions below valid.
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y) {
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            // Measures from the pixel's centre in units of the radius. With cx = 2 and rx = 2,
            // column 3 gives 0.75 and can be filled, while column 4 gives 1.25 and is left out.
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
            const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) c.Set(x, y, colour);
        }
    }
}

void FillCircle(Canvas& c, float cx, float cy, float r, u8 colour) { FillEllipse(c, cx, cy, r, r, colour); }

void OutlineEllipse(Canvas& c, float cx, float cy, float rx, float ry, u8 colour) {
    // The rim is found on a scratch mask, so whatever is already on the canvas can't be mistaken
    // for part of the ellipse. The line lies inside the filled shape, and also runs along the
    // canvas edge where the ellipse is cut off.
    Canvas mask(c.width, c.height);
    FillEllipse(mask, cx, cy, rx, ry, 1);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            if (!mask.At(x, y)) continue;
            if (!mask.At(x - 1, y) || !mask.At(x + 1, y) || !mask.At(x, y - 1) || !mask.At(x, y + 1) ||
                x == 0 || y == 0 || x == c.width - 1 || y == c.height - 1)
                c.Set(x, y, colour);
        }
    }
}

void FillPolygon(Canvas& c, std::span<const Point> pts, u8 colour) {
    if (pts.size() < 3) return;
    for (int y = 0; y < c.height; ++y) {
        const float sy = static_cast<float>(y) + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            const Point a = pts[i], b = pts[(i + 1) % pts.size()];
            // The half-open test counts a vertex lying exactly on the scanline once when the
            // outline passes through it, keeping crossings in pairs. Horizontal edges never match,
            // so b.y - a.y is not zero here.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Fills between alternate crossings, so overlapping parts of a self-crossing outline can
        // become holes. Crossings at 1.2 and 4.5 fill columns 1 to 4, whose centres lie at 1.5 to
        // 4.5.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5f)); x <= static_cast<int>(std::floor(xs[i + 1] - 0.5f)); ++x)
                c.Set(x, y, colour);
        }
    }
}

void ThickLine(Canvas& c, Point a, Point b, float radius, u8 colour) {
    const float minx = std::min(a.x, b.x) - radius - 1, maxx = std::max(a.x, b.x) + radius + 1;
    const float miny = std::min(a.y, b.y) - radius - 1, maxy = std::max(a.y, b.y) + radius + 1;
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    for (int y = static_cast<int>(std::floor(miny)); y <= static_cast<int>(std::ceil(maxy)); ++y) {
        for (int x = static_cast<int>(std::floor(minx)); x <= static_cast<int>(std::ceil(maxx)); ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Projects the pixel centre onto the segment. Clamping t to the end points is what
            // makes the ends round, and a zero-length stroke becomes a disc.
            float t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
            t = Clamp01(t);
            const float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
            if (ex * ex + ey * ey <= radius * radius) c.Set(x, y, colour);
        }
    }
}

void Line(Canvas& c, int x0, int y0, int x1, int y1, u8 colour) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // The error term tracks both axes, and both tests below may pass in one turn, giving a
    // diagonal step. From (0, 0) to (3, 1) it visits (0, 0), (1, 0), (2, 1) and (3, 1). Both end
    // points are drawn.
    int err = dx + dy;
    for (;;) {
        c.Set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void ShadeEllipse(Canvas& c, float cx, float cy, float rx, float ry, pal::Ramp ramp, float lo, float hi) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y) {
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
            const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            const float d2 = dx * dx + dy * dy;
            if (d2 > 1.0f) continue;
            // Distance from the highlight spot up and to the left of centre.
            const float hx = dx + 0.35f, hy = dy + 0.4f;
            // Light is 1 at the highlight and falls evenly with distance. The farthest point of
            // the ellipse is about 1.53 away, so dividing by 1.6 keeps the light just above 0 at
            // the lower right.
            const float light = 1.0f - std::sqrt(hx * hx + hy * hy) / 1.6f;
            c.Set(x, y, DitherShade(ramp, lo + (hi - lo) * Clamp01(light), x, y));
        }
    }
}

void ShadeRect(Canvas& c, int x0, int y0, int w, int h, pal::Ramp ramp, float top, float bottom) {
    for (int y = y0; y < y0 + h; ++y) {
        // The first row gets exactly top and the last exactly bottom. A single row uses top and
        // avoids dividing by zero.
        const float t = h > 1 ? static_cast<float>(y - y0) / static_cast<float>(h - 1) : 0;
        for (int x = x0; x < x0 + w; ++x) c.Set(x, y, DitherShade(ramp, top + (bottom - top) * t, x, y));
    }
}

void ShadeWhere(Canvas& c, u8 where, pal::Ramp ramp, float lo, float hi) {
    Box b;
    if (!OpaqueBox(c, &b)) return;
    // The gradient spans the box of all opaque pixels, not just the matching ones, so separately
    // shaded parts of a sprite share one light. A 5x5 box has span 8: its upper-left corner gets t
    // = 1 and its lower-right t = 0.
    const float span = static_cast<float>(std::max(1, (b.x1 - b.x0) + (b.y1 - b.y0)));
    for (int y = b.y0; y <= b.y1; ++y) {
        for (int x = b.x0; x <= b.x1; ++x) {
            // Only this exact index is re-shaded.
            if (c.At(x, y) != where) continue;
            const float t = 1.0f - static_cast<float>((x - b.x0) + (y - b.y0)) / span;
            c.Set(x, y, DitherShade(ramp, lo + (hi - lo) * t, x, y));
        }
    }
}

void Recolour(Canvas& c, u8 from, u8 to) {
    for (u8& p : c.pixels)
        if (p == from) p = to;
}

void OutlinePass(Canvas& c, u8 ink) {
    // Neighbours are read from a copy, otherwise fresh ink would count as opaque and spread across
    // the canvas. The rim lies outside the shape, so a sprite touching the canvas edge needs Pad
    // first to get a full one.
    const Canvas src = c;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            if (src.At(x, y)) continue;
            if (src.At(x - 1, y) || src.At(x + 1, y) || src.At(x, y - 1) || src.At(x, y + 1)) c.Set(x, y, ink);
        }
    }
}

void RimLight(Canvas& c, u8 ink, pal::Ramp ramp) {
    const Canvas src = c;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const u8 p = src.At(x, y);
            // Ink, empty pixels and colours of other ramps stay as they are. The range test relies
            // on a ramp holding consecutive indices from first up to Lightest.
            if (!p || p == ink || p < ramp.first || p > ramp.Lightest()) continue;
            // Any ink above or to the left counts, including lines inside the sprite. The step up
            // stops at the lightest colour, so it can't spill into the next ramp.
            if (src.At(x, y - 1) == ink || src.At(x - 1, y) == ink) c.Set(x, y, static_cast<u8>(std::min<int>(p + 1, ramp.Lightest())));
        }
    }
}

void Blit(Canvas& dst, const Canvas& src, int x, int y, bool flip_x) {
    for (int sy = 0; sy < src.height; ++sy) {
        for (int sx = 0; sx < src.width; ++sx) {
            // Flipping mirrors the column read, not the place written: in a source 4 wide, column
            // 0 takes its pixel from column 3.
            const u8 p = src.At(flip_x ? src.width - 1 - sx : sx, sy);
            if (p) dst.Set(x + sx, y + sy, p);
        }
    }
}

Canvas FlipX(const Canvas& src) {
    Canvas out(src.width, src.height);
    Blit(out, src, 0, 0, true);
    return out;
}

Canvas Enlarge(const Canvas& src, int f) {
    Canvas out(src.width * f, src.height * f);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.Set(x, y, src.At(x / f, y / f));
    return out;
}

Canvas Pad(const Canvas& src, int m) {
    Canvas out(src.width + 2 * m, src.height + 2 * m);
    Blit(out, src, m, m);
    return out;
}

bool OpaqueBox(const Canvas& c, Box* box) {
    // Starts inside out, so the first opaque pixel sets all four sides. If x1 is still -1 after
    // the scan, nothing was found and *box is left untouched.
    Box b{c.width, c.height, -1, -1};
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            if (!c.At(x, y)) continue;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
        }
    }
    if (b.x1 < 0) return false;
    *box = b;
    return true;
}

// Parts of the window outside the source come out transparent.
Canvas Crop(const Canvas& src, int x0, int y0, int w, int h) {
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.Set(x, y, src.At(x0 + x, y0 + y));
    return out;
}

void ShadedCapsule(Canvas& c, Point a, Point b, float radius, pal::Ramp ramp, float lo, float hi) {
    const float minx = std::min(a.x, b.x) - radius - 1, maxx = std::max(a.x, b.x) + radius + 1;
    const float miny = std::min(a.y, b.y) - radius - 1, maxy = std::max(a.y, b.y) + radius + 1;
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    for (int y = static_cast<int>(std::floor(miny)); y <= static_cast<int>(std::ceil(maxy)); ++y) {
        for (int x = static_cast<int>(std::floor(minx)); x <= static_cast<int>(std::ceil(maxx)); ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float t = Clamp01(len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0);
            const float ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
            if (ex * ex + ey * ey > radius * radius) continue;
            // Projects the offset from the axis onto the unit vector (-0.6, -0.8) towards the
            // light. With radius 5, offset (-3, -4) gives 1, the axis 0.5 and (3, 4) gives 0.
            const float light = 0.5f + 0.5f * (-0.6f * ex - 0.8f * ey) / radius;
            c.Set(x, y, DitherShade(ramp, lo + (hi - lo) * Clamp01(light), x, y));
        }
    }
}

void ShadedHull(Canvas& c, std::span<const Point> points, pal::Ramp ramp, float lo, float hi) {
    if (points.size() < 3) return;
    // Gift wrapping: the hull in order.
    std::vector<Point> hull;
    // The leftmost point, with the smaller y on a tie, is certain to be a hull corner, so the walk
    // can begin and end there.
    size_t start = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i].x < points[start].x || (points[i].x == points[start].x && points[i].y < points[start].y)) start = i;
    size_t p = start;
    do {
        hull.push_back(points[p]);
        size_t q = (p + 1) % points.size();
        for (size_t r = 0; r < points.size(); ++r) {
            const float cross = (points[q].x - points[p].x) * (points[r].y - points[p].y) -
                                (points[q].y - points[p].y) * (points[r].x - points[p].x);
            // Swaps in any point on the negative side of the line from p to q, leaving q as the
            // next corner. The size test below bounds the walk if it fails to return to the start.
            if (cross < 0) q = r;
        }
        p = q;
    } while (p != start && hull.size() <= points.size());
    // Drawing into a mask first gives the box of the visible part, which sets the gradient's span.
    Canvas mask(c.width, c.height);
    FillPolygon(mask, hull, 1);
    Box b;
    if (!OpaqueBox(mask, &b)) return;
    const float span = static_cast<float>(std::max(1, (b.x1 - b.x0) + (b.y1 - b.y0)));
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x)
            if (mask.At(x, y)) {
                const float t = 1.0f - static_cast<float>((x - b.x0) + (y - b.y0)) / span;
                c.Set(x, y, DitherShade(ramp, lo + (hi - lo) * t, x, y));
            }
}

void PaintMask(Canvas& c, const Canvas& mask, int x, int y, pal::Ramp ramp, float top, float bottom) {
    for (int my = 0; my < mask.height; ++my) {
        // The gradient covers the mask's full height, empty rows included, while the dither below
        // uses canvas positions so its pattern lines up with neighbouring shapes.
        const float t = mask.height > 1 ? static_cast<float>(my) / static_cast<float>(mask.height - 1) : 0;
        for (int mx = 0; mx < mask.width; ++mx)
            if (mask.At(mx, my)) c.Set(x + mx, y + my, DitherShade(ramp, top + (bottom - top) * t, x + mx, y + my));
    }
}
