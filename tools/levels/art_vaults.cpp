// THE VAULTS: cellars of dressed stone under round and pointed vaults, lit
// by torches; rough rock where the masonry gives out; a pit of lava whose
// glow reddens the walls above it; stone slabs and piers to climb.
#include <algorithm>
#include <cmath>

#include "backdrop.h"

namespace {

constexpr unsigned kSeed = 0x7A017;

void Lights(const LevelDesc& desc, ArtCanvas* canvas) {
    for (const Decoration& d : desc.decorations) {
        if (d.kind == "torch" && d.args.size() == 2) {
            AddLight(canvas, d.args[0], d.args[1] - 8, 130, 3.4f);
            AddLight(canvas, d.args[0], d.args[1] - 8, 30, 1.5f);
        }
        if (d.kind == "lavapit" && d.args.size() == 3) {
            for (int x = d.args[0]; x <= d.args[1]; x += 40) AddLight(canvas, x, d.args[2], 120, 2.0f);
        }
    }
}

// Courses of stone blocks, each course its own height and each block its own
// length and shade; large patches of damp and soot; darker towards the floor.
void Background(const LevelDesc& desc, ArtCanvas* canvas) {
    int y = 0;
    for (int course = 0; y < desc.height; ++course) {
        int h = 14 + static_cast<int>(Rand01(course, 0, kSeed) * 10);
        int x = -static_cast<int>(Rand01(course, 1, kSeed) * 30);
        for (int block = 0; x < desc.width; ++block) {
            int w = 26 + static_cast<int>(Rand01(block, course, kSeed) * 34);
            float shade = 2.6f + Rand01(block, course, kSeed + 1) * 1.4f;
            for (int yy = y; yy < std::min(y + h, desc.height); ++yy) {
                for (int xx = std::max(x, 0); xx < std::min(x + w, desc.width); ++xx) {
                    bool joint = yy == y || xx == x;
                    bool lit = yy == y + 1 || xx == x + 1;
                    float patch = (Noise(xx, yy, 110, kSeed) - 0.5f) * 2.0f + (Noise(xx, yy, 17, kSeed + 2) - 0.5f) * 0.7f;
                    float s = shade + patch - static_cast<float>(yy) / static_cast<float>(desc.height) * 1.2f + (lit ? 0.8f : 0.0f);
                    canvas->Put(xx, yy, joint ? Tone(*canvas, pal::kStone, 0.4f, xx, yy) : Tone(*canvas, pal::kStone, s, xx, yy));
                }
            }
            x += w;
        }
        y += h;
    }
}

// A recess under an arch, its ring of voussoirs catching the light.
void Vault(ArtCanvas* canvas, int x1, int x2, int top, int bottom, bool pointed) {
    int spring = top + (pointed ? ArchRise(x1, x2, true) : ArchRise(x1, x2, false));
    for (int y = top - 12; y <= bottom; ++y) {
        for (int x = x1 - 12; x <= x2 + 12; ++x) {
            if (!canvas->Inside(x, y)) continue;
            if (InArch(x, y, x1, x2, spring, bottom, pointed)) {
                float depth = 0.6f + static_cast<float>(y - top) / static_cast<float>(bottom - top + 1) * 0.8f;
                canvas->Put(x, y, Tone(*canvas, pal::kStone, depth + Noise(x, y, 20, kSeed) * 0.6f, x, y));
            } else if (InArch(x, y, x1 - 12, x2 + 12, spring, bottom, pointed)) {
                float angle = std::atan2(static_cast<float>(spring - y), static_cast<float>(x - (x1 + x2) / 2));
                bool joint = static_cast<int>(angle * 9.0f * 2.0f) % 2 == 0 && y < spring;
                canvas->Put(x, y, Tone(*canvas, pal::kStone, joint ? 2.0f : 5.0f + (x < (x1 + x2) / 2 ? 1.0f : 0.0f), x, y));
            }
        }
    }
}

void Torch(ArtCanvas* canvas, int x, int y) {
    canvas->Fill(x - 4, y + 6, x + 4, y + 8, pal::kIron.At(3));  // the bracket
    for (int dy = 0; dy < 16; ++dy) canvas->Fill(x - 2 + dy / 8, y + dy - 6, x + 2 - dy / 8, y + dy - 6, pal::kWood.At(dy < 4 ? 1 : 3));
    PaintFlame(canvas, x, y - 8, 5);
}

void Chain(ArtCanvas* canvas, int x, int y1, int y2) {
    for (int y = y1; y <= y2; ++y) {
        bool link = (y / 4) % 2 == 0;
        if (link) {
            canvas->Put(x - 1, y, pal::kIron.At(3));
            canvas->Put(x + 1, y, pal::kIron.At(1));
        } else {
            canvas->Put(x, y, pal::kIron.At(4));
        }
    }
}

// 4x4 ordered-dither threshold, 0 .. 15/16.
float Bayer(int x, int y) {
    static constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return static_cast<float>(kMatrix[y & 3][x & 3]) / 16.0f;
}

// A stone pixel warmed by the glow: the same brightness in brick red, and
// just over the melt in the lava's own dark reds.
u8 Warmed(u8 c, float heat, int x, int y) {
    if (c < pal::kStone.first || c >= pal::kStone.first + pal::kStone.count) return c;
    const int step = c - pal::kStone.first;
    if (heat > 0.8f && Bayer(y, x) < (heat - 0.8f) * 4.0f) return pal::kLava.At(std::min(step / 3, 2));
    return pal::kBrick.At(std::clamp(step * (pal::kBrick.count - 1) / (pal::kStone.count - 1) + 1, 0, pal::kBrick.count - 1));
}

// The lava pit: its heat tints the stones above it, an ordered dither of
// their own shades that thins out with height; below, the melt.
void LavaPit(const LevelDesc& desc, ArtCanvas* canvas, int x1, int x2, int surface) {
    constexpr int kGlowHeight = 72;
    for (int y = surface - 8 - kGlowHeight; y < desc.height; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (!canvas->Inside(x, y)) continue;
            if (y < surface - 8) {
                const float heat = 1.0f - static_cast<float>(surface - 8 - y) / static_cast<float>(kGlowHeight);
                if (Bayer(x, y) < heat * heat * 0.85f) canvas->Put(x, y, Warmed(canvas->At(x, y), heat, x, y));
            } else {
                // bright crusts drifting on a deep red melt
                float crust = Noise(x, y * 2, 14, kSeed) + Noise(x, y, 5, kSeed + 4) * 0.3f;
                float glow = 6.5f - static_cast<float>(y - surface + 8) * 0.07f + (crust > 0.75f ? 3.0f : crust < 0.35f ? -1.5f : 0.0f);
                canvas->Put(x, y, ToneFlat(pal::kLava, std::max(glow, 1.0f), x, y));
            }
        }
    }
}

void Pillar(ArtCanvas* canvas, int x, int top, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        for (int xx = x - 12; xx <= x + 12; ++xx) {
            bool capital = y - top < 8 || bottom - y < 8;
            int half = capital ? 12 : 9;
            if (std::abs(xx - x) > half) continue;
            float s = 5.5f - static_cast<float>(xx - x + half) * 0.2f + (capital ? 0.6f : 0.0f);
            canvas->Put(xx, y, (y - top) % 24 == 0 ? pal::kStone.At(1) : Tone(*canvas, pal::kStone, s, xx, y));
        }
    }
}

void Bars(ArtCanvas* canvas, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) canvas->Put(x, y, ShiftShade(canvas->At(x, y), -4));
    }
    for (int x = x1 + 3; x < x2; x += 8) canvas->Fill(x, y1, x + 1, y2, pal::kIron.At(3));
    for (int y : {y1 + 4, y2 - 6}) canvas->Fill(x1, y, x2, y + 1, pal::kIron.At(2));
}

// Rough cave rock where the masonry gave out.
void Rock(ArtCanvas* canvas, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            float edge = std::min({static_cast<float>(x - x1), static_cast<float>(x2 - x), static_cast<float>(y - y1), static_cast<float>(y2 - y)}) / 20.0f;
            if (Noise(x, y, 16, kSeed + 9) > edge + 0.1f) continue;  // ragged border
            float s = 2.5f + (Noise(x, y, 9, kSeed + 3) - 0.5f) * 3.0f + (Noise(x + 3, y - 3, 9, kSeed + 3) < Noise(x, y, 9, kSeed + 3) ? 1.0f : -0.5f);
            canvas->Put(x, y, Tone(*canvas, pal::kEarth, s, x, y));
        }
    }
}

bool Decoration_(const LevelDesc& desc, const Decoration& d, ArtCanvas* canvas, std::string* error) {
    const std::vector<int>& a = d.args;
    struct Kind {
        const char* name;
        size_t count;
    };
    static constexpr Kind kKinds[] = {{"vault", 4}, {"pointed", 4}, {"torch", 2}, {"chain", 3}, {"lavapit", 3},
                                      {"pillar", 3}, {"bars", 4},    {"rock", 4}};
    for (const Kind& kind : kKinds) {
        if (d.kind != kind.name) continue;
        if (!DecoArgs(desc, d, kind.count, error)) return false;
        if (d.kind == "vault" || d.kind == "pointed") {
            Vault(canvas, a[0], a[1], a[2], a[3], d.kind == "pointed");
            // A niche above the floor stands on a sill and a corbel, set back
            // in the shade so nobody takes it for a ledge.
            if (FloorBelow(desc, a[0], a[1], a[3]) - a[3] > 8) {
                canvas->Fill(a[0] - 4, a[3] + 1, a[1] + 4, a[3] + 3, pal::kStone.At(3));
                for (int dy = 0; dy < 6; ++dy)
                    canvas->Fill((a[0] + a[1]) / 2 - 6 + dy, a[3] + 4 + dy, (a[0] + a[1]) / 2 + 6 - dy, a[3] + 4 + dy,
                                 pal::kStone.At(2));
                Recess(canvas, a[0] - 4, a[3] + 1, a[1] + 4, a[3] + 10);
            }
        }
        else if (d.kind == "torch") Torch(canvas, a[0], a[1]);
        else if (d.kind == "chain") Chain(canvas, a[0], a[1], a[2]);
        else if (d.kind == "lavapit") LavaPit(desc, canvas, a[0], a[1], a[2]);
        else if (d.kind == "pillar") Pillar(canvas, a[0], a[1], a[2]);
        else if (d.kind == "bars") Bars(canvas, a[0], a[1], a[2], a[3]);
        else Rock(canvas, a[0], a[1], a[2], a[3]);
        return true;
    }
    return UnknownDeco(desc, d, error);
}

void StoneBody(ArtCanvas* canvas, int x1, int x2, int y1, int y2, float step, unsigned seed) {
    for (int y = y1; y <= y2; ++y) {
        int course = (y - y1) / 16;
        for (int x = x1; x <= x2; ++x) {
            int shift = (course % 2) * 16;
            bool joint = (y - y1) % 16 == 15 || (x - x1 + shift) % 32 == 0;
            float s = step + Rand01((x - x1 + shift) / 32, course, seed) * 1.2f + (x < x1 + 2 ? 1.5f : 0.0f) - (x > x2 - 2 ? 1.5f : 0.0f);
            canvas->Put(x, y, joint ? pal::kSandstone.At(1) : Tone(*canvas, pal::kSandstone, s, x, y));
        }
    }
}

void Floor_(const LevelDesc&, const Floor& f, int bottom, ArtCanvas* canvas) {
    unsigned seed = kSeed + static_cast<unsigned>(f.x1 * 5 + f.y);
    if (f.look == FloorLook::Ground) {
        for (int y = f.y; y <= bottom; ++y) {
            for (int x = f.x1; x <= f.x2; ++x) {
                int d = y - f.y;
                u8 c;
                if (d == 0) c = pal::kLampGlow.At(8);
                else if (d < 8) c = (x % 48 == 0) ? pal::kSandstone.At(1) : Tone(*canvas, pal::kSandstone, 5.0f - d * 0.3f, x, y);
                else continue;  // the foundations, below
                canvas->Put(x, y, c);
            }
        }
        PaintFooting(canvas, f.x1, f.x2, f.y + 8, bottom, pal::kEarth, 3.0f, seed);
        return;
    }
    if (f.look == FloorLook::Stack) {  // a pier of blocks down to the floor beneath
        StoneBody(canvas, f.x1, f.x2, f.y + 1, bottom, 4.0f, seed);
        canvas->Fill(f.x1, f.y, f.x2, f.y, pal::kLampGlow.At(8));
        canvas->Fill(f.x1, f.y + 1, f.x2, f.y + 1, pal::kSandstone.Lightest());
        return;
    }
    PaintSlab(canvas, f.x1, f.x2, f.y, 8, pal::kSandstone, 4.0f, seed);
    // Laid in blocks of their own lengths and shades, so no two ledges
    // are the same plank.
    for (int x = f.x1 + 1; x < f.x2 - 1;) {
        const int end = std::min(x + 16 + static_cast<int>(Rand01(x, f.y, seed) * 22), f.x2 - 1);
        const int shade = Rand01(x, f.y, seed + 1) < 0.4f ? -1 : 0;
        for (int yy = f.y + 2; yy < f.y + 7; ++yy) {
            for (int xx = x; xx < end; ++xx) canvas->Put(xx, yy, ShiftShade(canvas->At(xx, yy), shade));
            if (end < f.x2 - 1) canvas->Put(end, yy, pal::kSandstone.At(1));  // the joint
        }
        x = end + 1;
    }
    // Corbels under the ends.
    for (int x : {f.x1 + 2, f.x2 - 10}) {
        for (int dy = 0; dy < 8; ++dy) canvas->Fill(x + dy / 3, f.y + 8 + dy, x + 8 - dy / 3, f.y + 8 + dy, pal::kSandstone.At(2 + (dy < 2 ? 1 : 0)));
    }
}

void Wall_(const LevelDesc&, const Wall& w, ArtCanvas* canvas) {
    // A low parapet of blocks standing on the floor.
    StoneBody(canvas, w.x - 12, w.x + 4, w.y1, w.y2, 4.5f, kSeed + static_cast<unsigned>(w.x));
    canvas->Fill(w.x - 12, w.y1, w.x + 4, w.y1, pal::kSandstone.Lightest());
}

// Whether a floor lies just above row y at column x: the ceiling there is
// the underside of a slab the hero walks on.
bool SlabAbove(const LevelDesc& desc, int x, int y) {
    for (const Floor& f : desc.floors)
        if (x >= f.x1 && x <= f.x2 && f.y < y && f.y >= y - 16) return true;
    return false;
}

// Whether column x of the ceiling's row lies behind a breakable block.
bool UnderABlock(const LevelDesc& desc, int x, int y) {
    for (const Object& o : desc.objects) {
        if (o.kind != ObjectKind::Breakable) continue;
        const Area a = ObjectBox(o);
        if (x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2 + 2) return true;
    }
    return false;
}

void Ceiling_(const LevelDesc& desc, const Ceiling& c, ArtCanvas* canvas) {
    for (int x = c.x1; x <= c.x2; ++x) {
        if (UnderABlock(desc, x, c.y)) {
            // The plug's socket: dark right through, so once the block is
            // broken the hole shows for what it is.
            for (int y = c.y - 12; y <= c.y; ++y) canvas->Put(x, y, ShiftShade(canvas->At(x, y), -5));
            continue;
        }
        if (!SlabAbove(desc, x, c.y)) {
            // No slab over it: a thin cornice on the wall, lit from below,
            // its top in shade, so it never reads as a ledge.
            for (int y = c.y - 3; y <= c.y; ++y)
                canvas->Put(x, y, y == c.y - 3 ? ShiftShade(canvas->At(x, y), -3) : pal::kSandstone.At(y == c.y ? 0 : 3));
            continue;
        }
        // The underside of a slab: dressed stone, shaded.
        for (int y = c.y - 10; y <= c.y; ++y) {
            const bool joint = (x - c.x1) % 32 == 0;
            canvas->Put(x, y, joint ? pal::kSandstone.At(0) : Tone(*canvas, pal::kSandstone, 2.6f - static_cast<float>(y - c.y + 10) * 0.15f, x, y));
        }
        canvas->Put(x, c.y, pal::kSandstone.At(0));
    }
}

void Block_(const LevelDesc&, const Block& b, ArtCanvas* canvas) {
    StoneBody(canvas, b.x1, b.x2, b.y1, b.y2, 4.0f, kSeed + static_cast<unsigned>(b.x1));
    canvas->Fill(b.x1, b.y1, b.x2, b.y1, pal::kLampGlow.At(8));
}

}  // namespace

const Theme kVaultsTheme = {"vaults", Lights, Background, Decoration_, Floor_, Wall_, Ceiling_, Block_};
