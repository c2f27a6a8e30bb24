// THE WAREHOUSE: brick walls under a timber roof, racks of goods, crates and
// sacks, lamps hanging on chains; shelves and crate stacks to climb.
#include <algorithm>
#include <cmath>

#include "backdrop.h"

namespace {

constexpr unsigned kSeed = 0x57A4E;

void Lights(const LevelDesc& desc, ArtCanvas* canvas) {
    for (const Decoration& deco : desc.decorations) {
        if (deco.kind == "lamp" && deco.args.size() == 3) {
            AddLight(canvas, deco.args[0], deco.args[1] + 10, 160, 3.8f);
            AddLight(canvas, deco.args[0], deco.args[1], 24, 2.0f);
        }
        if (deco.kind == "window" && deco.args.size() == 4)
            AddLight(canvas, (deco.args[0] + deco.args[2]) / 2, deco.args[3], 70, 1.0f);
    }
}

// Bricks 16 x 8 in running bond, each with its own shade, soot and damp in
// large patches, and a pier every so often so the wall never repeats.
void Background(const LevelDesc& desc, ArtCanvas* canvas) {
    for (int y = 0; y < desc.height; ++y) {
        int row = y / 8;
        int offset = (row % 2) * 8;
        for (int x = 0; x < desc.width; ++x) {
            int bx = (x + offset) / 16;
            bool mortar = y % 8 == 7 || (x + offset) % 16 == 15;
            float patch = Noise(x, y, 90, kSeed) * 2.2f - 1.1f + Noise(x, y, 23, kSeed + 1) * 0.8f;
            float depth = -1.2f * static_cast<float>(y) / static_cast<float>(desc.height);  // darker low down
            float base = 3.6f + patch + depth;
            u8 c;
            if (mortar) c = Tone(*canvas, pal::kBackdropGrey, 2.5f + patch * 0.5f, x, y);
            else c = Tone(*canvas, pal::kBrick, base + Rand01(bx, row, kSeed) * 1.6f - 0.8f + ((y % 8 == 0) ? 0.6f : 0.0f), x, y);
            canvas->Put(x, y, c);
        }
    }
    // Piers: slightly proud columns of darker brick, a thin lit edge on the
    // left and a shadow on the right. The bays between them differ: older,
    // sooty brick in one, newer and redder in the next.
    int bay_start = 0, bay = 0;
    for (int px = 120;; px += 230 + static_cast<int>(Rand01(px, 0, kSeed) * 60), ++bay) {
        const int bay_end = std::min(px, desc.width);
        const int tint = bay % 3 == 1 ? -1 : bay % 3 == 2 ? 1 : 0;
        if (tint)
            for (int y = 0; y < desc.height; ++y)
                for (int x = bay_start; x < bay_end; ++x)
                    if (Rand01(x / 16, y / 8, kSeed + 11) < 0.8f) canvas->Put(x, y, ShiftShade(canvas->At(x, y), tint));
        if (px >= desc.width) break;
        for (int y = 0; y < desc.height; ++y) {
            for (int x = px; x < std::min(px + 20, desc.width); ++x)
                canvas->Put(x, y, ShiftShade(canvas->At(x, y), x == px ? 1 : x >= px + 17 ? -3 : -2));
        }
        bay_start = px + 20;
    }
    // The roof: a dark timber band with trusses.
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < desc.width; ++x) {
            bool beam = y >= 12 || y < 3;
            bool strut = std::abs(((x + y * 2) % 48) - 24) < 3 || std::abs(((x - y * 2 + 480) % 48) - 24) < 3;
            if (beam) canvas->Put(x, y, Tone(*canvas, pal::kWood, y == 12 ? 4.0f : 1.6f + Noise(x, y, 8, kSeed) , x, y));
            else if (strut) canvas->Put(x, y, Tone(*canvas, pal::kWood, 2.2f, x, y));
            else canvas->Put(x, y, pal::kBackdropGrey.At(0));
        }
    }
    Shadow(canvas, 0, 18, desc.width - 1, 21, 2);
}

void Window(ArtCanvas* canvas, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            bool frame = x - x1 < 3 || x2 - x < 3 || y - y1 < 3 || y2 - y < 3;
            bool bar = (x - x1) % 14 < 2 || (y - y1) % 16 < 2;
            float sky = 1.0f + static_cast<float>(y - y1) / static_cast<float>(y2 - y1 + 1) * 3.0f;
            u8 c = frame ? pal::kWood.At(frame && (y - y1 < 3 || x - x1 < 3) ? 5 : 2)
                   : bar ? pal::kIron.At(1)
                         : ToneFlat(pal::kSky, sky, x, y);
            // a few stars
            if (!frame && !bar && Rand01(x, y, kSeed + 7) > 0.992f) c = pal::kSky.Lightest();
            canvas->Put(x, y, c);
        }
    }
    Shadow(canvas, x1, y2 + 1, x2, y2 + 3, 2);  // sill shadow
    canvas->Fill(x1 - 2, y2 + 1, x2 + 2, y2 + 1, pal::kSandstone.At(5));
}

// Goods on the racks, each kind drawn the way it would be stored. They sit
// in the rack's shade (`dim` steps darker) but keep their own light and
// shape: a child should see jars, cloth and fruit, not coloured blocks.
enum GoodsKind { kCrate, kJar, kCloth, kSack, kBasket, kCopper };
constexpr int kGoodsKinds = 6;

// A crate of boards nailed together, a darker lid, a stencilled mark.
void Crate(ArtCanvas* canvas, int x, int shelf, int w, int h, float dim, unsigned n) {
    const pal::Ramp ramp = n % 2 ? pal::kStraw : pal::kWood;
    const int top = shelf - h;
    for (int yy = top; yy < shelf; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            float s = 4.0f - dim + static_cast<float>(x + w / 2 - xx) * 0.08f;
            if (xx == x + w - 1 || yy == shelf - 1) s -= 1.5f;
            if ((xx - x) % 5 == 4) s -= 1.0f;  // board seams
            if (yy < top + 3) s += yy == top ? 1.0f : -0.5f;  // the lid
            canvas->Put(xx, yy, Tone(*canvas, ramp, s, xx, yy));
        }
    const int cx = x + w / 2, cy = top + 3 + (h - 3) / 2;
    for (int d = -2; d <= 2; ++d) {  // a diamond mark, stencilled dark
        canvas->Put(cx + d, cy - (2 - std::abs(d)), ramp.At(1));
        canvas->Put(cx + d, cy + (2 - std::abs(d)), ramp.At(1));
    }
    for (const int nx : {x + 1, x + w - 2}) canvas->Put(nx, top + 1, pal::kIron.At(3));  // nail heads
}

// A round-bellied jar with a neck, a lip and a glint on its shoulder.
void Jar(ArtCanvas* canvas, int x, int shelf, int w, int h, float dim) {
    const int cx = x + w / 2, rx = w / 2, ry = std::max(4, (h - 5) / 2);
    const int neck_top = shelf - 2 * ry - 4;
    for (int yy = neck_top; yy < shelf; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            const bool lip = yy < neck_top + 2 && std::abs(xx - cx) <= 3;
            const bool neck = yy < shelf - 2 * ry + 1 && std::abs(xx - cx) <= 2;
            const bool body = InEllipse(xx, yy, cx, shelf - ry, rx, ry);
            if (!lip && !neck && !body) continue;
            const float round = static_cast<float>(cx - xx) / static_cast<float>(rx + 1) +
                                static_cast<float>(shelf - ry - yy) / static_cast<float>(ry + 1) * 0.6f;
            float s = 3.5f - dim + round * 2.0f;
            if (lip) s = 5.0f - dim;
            if (yy == neck_top) s = 1.0f;  // the dark mouth
            canvas->Put(xx, yy, Tone(*canvas, pal::kBrick, s, xx, yy));
        }
    canvas->Put(cx - rx / 2, shelf - ry - ry / 2, pal::kBrick.At(8));  // the glint
    canvas->Fill(x + 2, shelf - 3, x + w - 3, shelf - 3, pal::kBrick.At(1));  // a painted band
}

// Bolts of cloth lying on one another, each rolled: a rounded face and
// the spiral of its end.
void Cloth(ArtCanvas* canvas, int x, int shelf, int w, int h, float dim, unsigned n) {
    const int rows = std::max(1, h / 6);
    for (int r = 0; r < rows; ++r) {
        const pal::Ramp cloth = (n + static_cast<unsigned>(r)) % 3 == 0 ? pal::kClothBlue
                                : (n + static_cast<unsigned>(r)) % 3 == 1 ? pal::kClothRed : pal::kClothGreen;
        const int y0 = shelf - (r + 1) * 6, inset = r % 2;
        for (int yy = y0; yy < y0 + 6; ++yy)
            for (int xx = x + inset; xx < x + w - inset; ++xx) {
                const int band = yy - y0;
                float s = 4.5f - dim - static_cast<float>(std::abs(band - 2)) * 0.7f;
                if (band == 5) s = 1.0f;
                canvas->Put(xx, yy, Tone(*canvas, cloth, s, xx, yy));
            }
        canvas->Put(x + inset + 1, y0 + 2, cloth.At(1));  // the spiral at its end
        canvas->Put(x + inset + 2, y0 + 3, cloth.At(1));
    }
}

// A sack, fat at the bottom, tied at the neck, a fold down its side.
void Sack(ArtCanvas* canvas, int x, int shelf, int w, int h, float dim) {
    const int cx = x + w / 2;
    for (int yy = shelf - h + 3; yy < shelf; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            const float t = static_cast<float>(shelf - yy) / static_cast<float>(h);
            const int half = static_cast<int>(static_cast<float>(w / 2) * (t < 0.75f ? 1.0f : 1.0f - (t - 0.75f) * 2.4f));
            if (std::abs(xx - cx) > half) continue;
            float s = 4.0f - dim + static_cast<float>(cx - xx) * 0.25f;
            if (xx == cx + half / 3 && t < 0.7f) s -= 1.2f;  // the fold
            canvas->Put(xx, yy, Tone(*canvas, pal::kStraw, s, xx, yy));
        }
    canvas->Fill(cx - 1, shelf - h, cx + 1, shelf - h + 2, pal::kStraw.At(2));
    canvas->Fill(cx - 2, shelf - h + 3, cx + 2, shelf - h + 3, pal::kWood.At(2));  // the cord
}

// A woven basket heaped with oranges or pomegranates.
void Basket(ArtCanvas* canvas, int x, int shelf, int w, int h, float dim, unsigned n) {
    const int rim = shelf - std::min(h, 12) / 2 - 3;
    for (int yy = rim; yy < shelf; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            const bool weave = ((xx - x) / 2 + (yy - rim) / 2) % 2 == 0;
            canvas->Put(xx, yy, Tone(*canvas, pal::kWood, (weave ? 4.5f : 3.0f) - dim + (yy == rim ? 1.0f : 0.0f), xx, yy));
        }
    const pal::Ramp fruit = n % 2 ? pal::kLampGlow : pal::kClothRed;
    const auto one = [&](int fx, int fy) {
        for (int yy = fy - 2; yy <= fy + 2; ++yy)
            for (int xx = fx - 2; xx <= fx + 2; ++xx)
                if (InEllipse(xx, yy, fx, fy, 2, 2))
                    canvas->Put(xx, yy, Tone(*canvas, fruit, 4.0f - dim + static_cast<float>(fx - xx + fy - yy) * 0.5f, xx, yy));
        canvas->Put(fx - 1, fy - 1, fruit.At(fruit.count - 1));
    };
    for (int fx = x + 3; fx + 2 < x + w; fx += 4) one(fx, rim - 1);       // the heap's first row
    for (int fx = x + 5; fx + 4 < x + w; fx += 4) one(fx, rim - 4);       // and the second on it
}

// A copper cooking pot with its lid, a knob and two handles, bright where
// the lamp catches it.
void Copper(ArtCanvas* canvas, int x, int shelf, int w, int h, float dim) {
    const int body_h = std::max(6, std::min(h, w) * 2 / 3), top = shelf - body_h;
    for (int yy = top; yy < shelf; ++yy)
        for (int xx = x + 2; xx < x + w - 2; ++xx) {
            const int d = yy - top;
            if (d == body_h - 1 && (xx == x + 2 || xx == x + w - 3)) continue;  // rounded foot
            float s = 3.8f - dim + static_cast<float>(x + w / 2 - xx) * 0.35f;
            if (d == 0) s = 5.0f - dim;  // the rim
            canvas->Put(xx, yy, Tone(*canvas, pal::kLampGlow, s, xx, yy));
        }
    for (int xx = x + 3; xx < x + w - 3; ++xx) canvas->Put(xx, top - 1, Tone(*canvas, pal::kLampGlow, 2.5f - dim, xx, top - 1));  // the lid
    canvas->Fill(x + w / 2 - 1, top - 3, x + w / 2, top - 2, pal::kIron.At(2));  // its knob
    for (const int hx : {x, x + 1, x + w - 2, x + w - 1}) canvas->Put(hx, top + 2, pal::kIron.At(2));  // handles
    canvas->Put(x + 4, top + 2, pal::kBrass);
}

void Goods(ArtCanvas* canvas, int x, int shelf, int w, int h, int kind, unsigned n) {
    constexpr float kDim = 0.8f;
    switch (kind) {
        case kCrate: Crate(canvas, x, shelf, w, h, kDim, n); break;
        case kJar: Jar(canvas, x, shelf, w, h, kDim); break;
        case kCloth: Cloth(canvas, x, shelf, w, h, kDim, n); break;
        case kSack: Sack(canvas, x, shelf, w, h, kDim); break;
        case kBasket: Basket(canvas, x, shelf, w, h, kDim, n); break;
        default: Copper(canvas, x, shelf, w, h, kDim); break;
    }
}

// A tall rack in the back: its frame and shelves of dark iron with no lit
// edge, set back, so nobody takes a shelf for a floor; the goods on it in
// their own colours in its shade.
void Rack(ArtCanvas* canvas, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (x - x1 < 4 || x2 - x < 4) canvas->Put(x, y, Tone(*canvas, pal::kIron, 1.2f, x, y));
            else canvas->Put(x, y, ShiftShade(canvas->At(x, y), -3));
        }
    }
    Recess(canvas, x1, y1, x2, y2);
    for (int shelf = y1 + 6; shelf <= y2; shelf += 44) {
        // goods standing on it
        int x = x1 + 6;
        unsigned n = 0;
        while (x < x2 - 10) {
            int w = 10 + static_cast<int>(Rand01(x, shelf, kSeed) * 14);
            int h = 12 + static_cast<int>(Rand01(x, shelf, kSeed + 3) * 20);
            const int kind = static_cast<int>(Rand01(x, shelf, kSeed + 9) * kGoodsKinds) % kGoodsKinds;
            if (kind == kCloth || kind == kBasket) w = std::max(w, 18);  // they lie wide
            if (x + w > x2 - 5) break;
            if (shelf - h >= y1) Goods(canvas, x, shelf, w, h, kind, n);
            x += w + 2 + static_cast<int>(Rand01(x, shelf, kSeed + 5) * 8);
            ++n;
        }
        canvas->Fill(x1, shelf, x2, shelf, pal::kIron.At(1));
        canvas->Fill(x1, shelf + 1, x2, shelf + 2, pal::kIron.At(0));
    }
}

// ---- The walls' variety -----------------------------------------------------

// An old opening in the wall bricked up: a ring of brick on edge round the
// arch, the newer, darker infill in a bond of its own, flush with the wall
// at the bottom (a sill would look like a ledge).
void BrickedArch(ArtCanvas* canvas, int x1, int x2, int top, int bottom) {
    const int spring = top + ArchRise(x1, x2, false);
    for (int y = top - 6; y <= bottom; ++y) {
        for (int x = x1 - 6; x <= x2 + 6; ++x) {
            if (InArch(x, y, x1, x2, spring, bottom, false)) {
                const int row = (y - top) / 6;
                const bool mortar = (y - top) % 6 == 5 || (x + (row % 2) * 6) % 12 == 0;
                const float s = 2.2f + Rand01((x + (row % 2) * 6) / 12, row, kSeed + 21) * 1.0f;
                canvas->Put(x, y, mortar ? pal::kBackdropGrey.At(2) : Tone(*canvas, pal::kBrick, s, x, y));
            } else if (y < spring && InArch(x, y, x1 - 6, x2 + 6, spring, bottom, false)) {
                // Bricks on edge, radiating: a joint every few degrees.
                const float angle = std::atan2(static_cast<float>(spring - y), static_cast<float>(x - (x1 + x2) / 2));
                const bool joint = static_cast<int>(angle * 24.0f) % 2 == 0 && static_cast<int>(angle * 48.0f) % 2 == 0;
                canvas->Put(x, y, joint ? pal::kBackdropGrey.At(3) : Tone(*canvas, pal::kBrick, 4.2f, x, y));
            } else if (y >= spring && (x < x1 || x > x2) && y <= bottom) {
                canvas->Put(x, y, ShiftShade(canvas->At(x, y), x < x1 ? 1 : -1));  // the jambs
            }
        }
    }
}

// A bay whitewashed long ago: the lime worn through to the brick in
// patches and along the bottom, grimy below, no edge to stand on.
void Limewash(ArtCanvas* canvas, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const float wear = Noise(x, y, 14, kSeed + 31) * 0.7f + Noise(x, y, 5, kSeed + 32) * 0.3f;
            const float low = static_cast<float>(y - y1) / static_cast<float>(y2 - y1 + 1);
            const float edge = std::min(y - y1, y2 - y) < 6 ? 0.25f : 0.0f;
            if (wear < 0.38f + low * 0.25f + edge) continue;  // the brick shows through
            const float s = 3.2f - low * 1.5f + (Rand01(x, y, kSeed + 33) - 0.5f) * 0.6f;
            canvas->Put(x, y, Tone(*canvas, pal::kPlaster, s, x, y));
        }
    }
}

// Timber boarding nailed over the brick: upright boards, each its own
// shade, two rails across.
void Boards(ArtCanvas* canvas, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const int board = (x - x1) / 9;
            const bool seam = (x - x1) % 9 == 8;
            const bool rail = std::abs(y - (y1 + (y2 - y1) / 4)) <= 3 || std::abs(y - (y2 - (y2 - y1) / 4)) <= 3;
            float s = 2.6f + Rand01(board, 0, kSeed + 41) * 1.2f + Noise(x, y, 7, kSeed + 42) * 0.6f;
            if (rail) s = 2.0f + ((y - y1) % 2 ? -0.3f : 0.0f);  // in shade: not a ledge
            canvas->Put(x, y, seam && !rail ? pal::kWood.At(0) : Tone(*canvas, pal::kWood, s, x, y));
            if (rail && (x - x1) % 9 == 4 && (y - y1) % 3 == 0) canvas->Put(x, y, pal::kIron.At(3));  // nails
        }
    }
}

void Sacks(ArtCanvas* canvas, int x1, int x2, int y) {
    for (int x = x1; x + 18 <= x2; x += 16) {
        int h = 14 + static_cast<int>(Rand01(x, y, kSeed) * 6);
        for (int yy = y - h; yy < y; ++yy) {
            for (int xx = x; xx < x + 18; ++xx) {
                if (!InEllipse(xx, yy, x + 9, y - h / 2, 9, h / 2 + 1)) continue;
                float s = 2.2f + static_cast<float>(x + 9 - xx) * 0.12f + static_cast<float>(y - h / 2 - yy) * 0.1f;
                canvas->Put(xx, yy, Tone(*canvas, pal::kStraw, s, xx, yy));
            }
        }
        canvas->Fill(x + 7, y - h - 2, x + 11, y - h, pal::kStraw.At(1));  // the tie
    }
}

void Barrels(ArtCanvas* canvas, int x1, int x2, int y) {
    for (int x = x1; x + 20 <= x2; x += 24) {
        for (int yy = y - 28; yy < y; ++yy) {
            float bulge = 1.0f - std::pow(static_cast<float>(yy - (y - 14)) / 15.0f, 2.0f) * 0.25f;
            int half = static_cast<int>(10 * bulge);
            bool hoop = (yy - (y - 28)) % 9 < 2;
            for (int xx = x + 10 - half; xx <= x + 10 + half; ++xx) {
                float s = 2.5f - static_cast<float>(xx - (x + 6)) * 0.12f;
                canvas->Put(xx, yy, hoop ? Tone(*canvas, pal::kIron, s, xx, yy) : Tone(*canvas, pal::kWood, s + 1, xx, yy));
            }
        }
    }
}

void Pipe(ArtCanvas* canvas, int x1, int x2, int y) {
    for (int x = x1; x <= x2; ++x) {
        for (int dy = 0; dy < 6; ++dy) canvas->Put(x, y + dy, pal::kIron.At(dy < 2 ? 4 : dy < 4 ? 2 : 0));
        if ((x - x1) % 60 == 0) canvas->Fill(x, y - 2, x + 2, y + 7, pal::kIron.At(3));  // clamps
    }
}

bool Decoration_(const LevelDesc& desc, const Decoration& d, ArtCanvas* canvas, std::string* error) {
    const std::vector<int>& a = d.args;
    if (d.kind == "lamp") {
        if (!DecoArgs(desc, d, 3, error)) return false;
        PaintHangingLamp(canvas, a[0], a[1], a[2]);
        return true;
    }
    if (d.kind == "window") {
        if (!DecoArgs(desc, d, 4, error)) return false;
        Window(canvas, a[0], a[1], a[2], a[3]);
        return true;
    }
    if (d.kind == "rack") {
        if (!DecoArgs(desc, d, 4, error)) return false;
        Rack(canvas, a[0], a[1], a[2], a[3]);
        return true;
    }
    if (d.kind == "crates") {  // background crates, dark, standing on a floor
        if (!DecoArgs(desc, d, 3, error)) return false;
        int bottom = FloorBelow(desc, a[0], a[1], a[2]);
        PaintCrates(canvas, a[0], a[1], a[2], bottom, 0.8f, kSeed + static_cast<unsigned>(a[0]));
        Recess(canvas, a[0], a[2], a[1], bottom - 1);  // well back in the shade: not to be climbed
        return true;
    }
    if (d.kind == "sacks") {
        if (!DecoArgs(desc, d, 3, error)) return false;
        Sacks(canvas, a[0], a[1], a[2]);
        return true;
    }
    if (d.kind == "barrels") {
        if (!DecoArgs(desc, d, 3, error)) return false;
        Barrels(canvas, a[0], a[1], a[2]);
        return true;
    }
    if (d.kind == "arch") {
        if (!DecoArgs(desc, d, 4, error)) return false;
        BrickedArch(canvas, a[0], a[1], a[2], a[3]);
        return true;
    }
    if (d.kind == "limewash" || d.kind == "boards") {
        if (!DecoArgs(desc, d, 4, error)) return false;
        (d.kind == "limewash" ? Limewash : Boards)(canvas, a[0], a[1], a[2], a[3]);
        return true;
    }
    if (d.kind == "pipe") {
        if (!DecoArgs(desc, d, 3, error)) return false;
        Pipe(canvas, a[0], a[1], a[2]);
        return true;
    }
    return UnknownDeco(desc, d, error);
}

// Whether the floor lies on a girder's top flange (a ceiling 10 rows down).
bool OnAGirder(const LevelDesc& desc, const Floor& f) {
    for (const Ceiling& c : desc.ceilings)
        if (c.y == f.y + 10 && c.x1 <= f.x1 && c.x2 >= f.x2) return true;
    return false;
}

void Floor_(const LevelDesc& desc, const Floor& f, int bottom, ArtCanvas* canvas) {
    unsigned seed = kSeed + static_cast<unsigned>(f.x1 * 7 + f.y);
    if (OnAGirder(desc, f)) {
        // The girder is the floor: its top flange catches the light.
        canvas->Fill(f.x1, f.y, f.x2, f.y, pal::kLampGlow.At(8));
        canvas->Fill(f.x1, f.y + 1, f.x2, f.y + 1, pal::kIron.At(4));
        return;
    }
    if (f.look == FloorLook::Ground) {
        // Boards over a stone footing.
        for (int y = f.y; y <= bottom; ++y) {
            for (int x = f.x1; x <= f.x2; ++x) {
                int d = y - f.y;
                u8 c;
                if (d == 0) c = pal::kLampGlow.At(8);
                else if (d == 1) c = pal::kWood.Lightest();
                else if (d < 12) {
                    bool seam = d == 6 || ((x + (d > 6 ? 37 : 0)) % 53 == 0);
                    c = seam ? pal::kWood.At(1) : Tone(*canvas, pal::kWood, 5.0f - d * 0.15f + Noise(x, y, 5, seed) - 0.5f, x, y);
                } else if (d == 12) c = pal::kWood.At(0);
                else continue;  // the footing, below
                canvas->Put(x, y, c);
            }
        }
        PaintFooting(canvas, f.x1, f.x2, f.y + 13, bottom, pal::kBackdropGrey, 3.6f, seed);
        return;
    }
    if (f.look == FloorLook::Stack) {
        PaintCrates(canvas, f.x1, f.x2, f.y, bottom, 3.0f, seed);
        canvas->Fill(f.x1, f.y, f.x2, f.y, pal::kLampGlow.At(8));
        return;
    }
    // A plank shelf on iron brackets.
    PaintSlab(canvas, f.x1, f.x2, f.y, 6, pal::kWood, 5.0f, seed);
    int span = f.x2 - f.x1;
    int brackets = std::max(2, span / 60 + 1);
    for (int i = 0; i < brackets; ++i) {
        int bx = f.x1 + 4 + (span - 8) * i / (brackets - 1);
        for (int dy = 0; dy < 12; ++dy) {
            for (int dx = 0; dx <= 12 - dy; dx += 1) {
                if (dx == 0 || dx == 12 - dy || dy == 0) canvas->Put(bx + (i == brackets - 1 ? -dx : dx), f.y + 6 + dy, pal::kIron.At(2));
            }
        }
    }
}

void Wall_(const LevelDesc&, const Wall& w, ArtCanvas* canvas) {
    // A brick partition 16 px thick round the line; a door gets a timber frame.
    for (int y = w.y1; y <= w.y2; ++y) {
        for (int x = w.x - 8; x <= w.x + 8; ++x) {
            if (w.door) {
                bool post = x <= w.x - 6 || x >= w.x + 6;
                canvas->Put(x, y, post ? Tone(*canvas, pal::kWood, x <= w.x - 6 ? 6.0f : 2.5f, x, y) : ShiftShade(canvas->At(x, y), -4));
                continue;
            }
            int row = y / 8;
            bool mortar = y % 8 == 7 || ((x + (row % 2) * 6) % 12 == 0);
            float s = x <= w.x - 6 ? 6.0f : x >= w.x + 6 ? 2.0f : 4.2f;
            canvas->Put(x, y, mortar ? pal::kBackdropGrey.At(3) : Tone(*canvas, pal::kBrick, s + Rand01(row, x / 12, kSeed) - 0.5f, x, y));
        }
    }
    if (w.door) canvas->Fill(w.x - 10, w.y1 - 4, w.x + 10, w.y1 - 1, pal::kWood.At(6));  // lintel
}

void Ceiling_(const LevelDesc&, const Ceiling& c, ArtCanvas* canvas) {
    // A steel girder whose underside is the ceiling, lit from below by the
    // lamps. A girder looks solid, so the level lays a floor on its top
    // flange (painted there by Floor_).
    for (int y = c.y - 10; y <= c.y; ++y) {
        for (int x = c.x1; x <= c.x2; ++x) {
            int d = y - (c.y - 10);
            bool flange = d < 3 || d > 7;
            u8 colour = flange ? pal::kIron.At(d < 3 ? 1 : d - 6) : pal::kIron.At(1);
            if (!flange && (x - c.x1) % 20 < 2) colour = pal::kIron.At(4);  // rivets
            canvas->Put(x, y, colour);
        }
    }
}

void Block_(const LevelDesc& desc, const Block& b, ArtCanvas* canvas) {
    PaintCrates(canvas, b.x1, b.x2, b.y1, b.y2, 3.0f, kSeed + static_cast<unsigned>(b.x1));
    canvas->Fill(b.x1, b.y1, b.x2, b.y1, pal::kLampGlow.At(8));
    (void)desc;
}

}  // namespace

const Theme kWarehouseTheme = {"warehouse", Lights, Background, Decoration_, Floor_, Wall_, Ceiling_, Block_};
