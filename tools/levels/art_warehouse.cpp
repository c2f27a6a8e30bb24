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

// One item of goods on a rack shelf, standing on row `shelf`: a box with
// its lid and label, a jar, a bolt of cloth or a tied sack.
void Goods(ArtCanvas* canvas, int x, int shelf, int w, int h, int kind, unsigned n) {
    const int top = shelf - h;
    switch (kind) {
        case 0: {  // a box
            const pal::Ramp ramp = n % 2 ? pal::kStraw : pal::kWood;
            for (int yy = top; yy < shelf; ++yy)
                for (int xx = x; xx < x + w; ++xx) {
                    float s = 3.5f + (xx == x ? 1.5f : 0.0f) - (xx == x + w - 1 ? 1.5f : 0.0f);
                    if (yy == top + 3) s = 1.5f;  // the lid's edge
                    canvas->Put(xx, yy, ToneFlat(ramp, s, xx, yy));
                }
            canvas->Fill(x + w / 2 - 2, top + 7, x + w / 2 + 2, top + 10, pal::kPlaster.At(8));  // the label
            break;
        }
        case 1: {  // a jar with a narrow neck
            const int cx = x + w / 2, rx = w / 2, ry = std::max(4, (h - 4) / 2);
            for (int yy = top; yy < shelf; ++yy)
                for (int xx = x; xx < x + w; ++xx) {
                    const bool neck = yy < top + 4 && std::abs(xx - cx) <= 2;
                    if (!neck && !InEllipse(xx, yy, cx, shelf - ry, rx, ry)) continue;
                    canvas->Put(xx, yy, ToneFlat(pal::kBrick, 3.0f + static_cast<float>(cx - xx) * 0.35f, xx, yy));
                }
            break;
        }
        case 2: {  // bolts of cloth lying one on another
            const pal::Ramp cloth = n % 2 ? pal::kClothBlue : pal::kClothRed;
            for (int yy = top; yy < shelf; ++yy)
                for (int xx = x; xx < x + w; ++xx) {
                    const int band = (yy - top) % 6;
                    canvas->Put(xx, yy, ToneFlat(cloth, band == 5 ? 1.0f : 4.0f - static_cast<float>(band) * 0.4f, xx, yy));
                }
            break;
        }
        default: {  // a sack, tied at the top
            const int cx = x + w / 2;
            for (int yy = top + 3; yy < shelf; ++yy)
                for (int xx = x; xx < x + w; ++xx)
                    if (InEllipse(xx, yy, cx, shelf - (h - 3) / 2, w / 2, (h - 3) / 2 + 1))
                        canvas->Put(xx, yy, ToneFlat(pal::kStraw, 4.0f + static_cast<float>(cx - xx) * 0.2f, xx, yy));
            canvas->Fill(cx - 1, top, cx + 1, top + 3, pal::kStraw.At(1));
            break;
        }
    }
}

// A tall rack in the back, recessed with its goods so nobody takes its
// shelves for a floor.
void Rack(ArtCanvas* canvas, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (x - x1 < 4 || x2 - x < 4) canvas->Put(x, y, Tone(*canvas, pal::kIron, 1.2f, x, y));
            else canvas->Put(x, y, ShiftShade(canvas->At(x, y), -3));
        }
    }
    for (int shelf = y1 + 6; shelf <= y2; shelf += 44) {
        canvas->Fill(x1, shelf, x2, shelf + 2, pal::kIron.At(2));
        // goods standing on it: boxes, jars, bolts of cloth, sacks
        int x = x1 + 6;
        unsigned n = 0;
        while (x < x2 - 10) {
            int w = 10 + static_cast<int>(Rand01(x, shelf, kSeed) * 14);
            int h = 12 + static_cast<int>(Rand01(x, shelf, kSeed + 3) * 20);
            if (x + w > x2 - 5) break;
            if (shelf - h >= y1) Goods(canvas, x, shelf, w, h, static_cast<int>(Rand01(x, shelf, kSeed + 9) * 4), n);
            x += w + 2 + static_cast<int>(Rand01(x, shelf, kSeed + 5) * 8);
            ++n;
        }
    }
    Recess(canvas, x1, y1, x2, y2);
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
    if (d.kind == "pipe") {
        if (!DecoArgs(desc, d, 3, error)) return false;
        Pipe(canvas, a[0], a[1], a[2]);
        return true;
    }
    return UnknownDeco(desc, d, error);
}

void Floor_(const LevelDesc&, const Floor& f, int bottom, ArtCanvas* canvas) {
    unsigned seed = kSeed + static_cast<unsigned>(f.x1 * 7 + f.y);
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
    // A steel girder whose underside is the ceiling: lit from below by the
    // lamps, its top in the dark, so it never reads as a floor.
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
