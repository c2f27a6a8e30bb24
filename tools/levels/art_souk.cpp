// THE SOUK: a market street at dusk. Domes and a minaret against the sky,
// plastered houses with arched windows and hanging rugs, stalls under
// striped awnings, lanterns, pots; timber balconies and stone ledges to climb.
#include <algorithm>
#include <cmath>

#include "backdrop.h"

namespace {

constexpr unsigned kSeed = 0x50CC;

pal::Ramp Cloth(int colour) {
    switch (colour % 4) {
        case 0: return pal::kClothRed;
        case 1: return pal::kClothBlue;
        case 2: return pal::kClothGreen;
        default: return pal::kCarpet;
    }
}

void Lights(const LevelDesc& desc, ArtCanvas* canvas) {
    for (const Decoration& d : desc.decorations) {
        if (d.kind == "lantern" && d.args.size() == 3) AddLight(canvas, d.args[0], d.args[1], 110, 3.0f);
        if (d.kind == "stall" && d.args.size() == 4) AddLight(canvas, (d.args[0] + d.args[1]) / 2, desc.height - 60, 90, 1.2f);
    }
}

// Sky from deep blue to a warm glow low down, stars, a crescent moon.
void Background(const LevelDesc& desc, ArtCanvas* canvas) {
    for (int y = 0; y < desc.height; ++y) {
        float t = static_cast<float>(y) / static_cast<float>(desc.height);
        for (int x = 0; x < desc.width; ++x) {
            float s = 1.0f + t * 7.5f + (Noise(x, y, 60, kSeed) - 0.5f) * 0.8f;
            u8 c = ToneFlat(pal::kSky, s, x, y);
            if (t < 0.4f && Rand01(x, y, kSeed) > 0.996f) c = pal::kSky.Lightest();
            canvas->Put(x, y, c);
        }
    }
    const int mx = 160, my = 40;
    for (int y = my - 16; y <= my + 16; ++y) {
        for (int x = mx - 16; x <= mx + 16; ++x) {
            if (InEllipse(x, y, mx, my, 14, 14) && !InEllipse(x, y, mx + 7, my - 4, 12, 12)) canvas->Put(x, y, pal::kBackdropWhite);
        }
    }
}

// A far skyline of domes and a minaret, dark against the sky.
void Dome(ArtCanvas* canvas, int cx, int base, int r, int bottom) {
    for (int y = base - r - 14; y <= bottom; ++y) {
        for (int x = cx - r - 4; x <= cx + r + 4; ++x) {
            bool drum = y >= base && x >= cx - r - 2 && x <= cx + r + 2;
            bool dome = y < base && InEllipse(x, y, cx, base, r, r + r / 4);
            bool finial = std::abs(x - cx) <= 1 && y >= base - r - r / 4 - 12 && y < base - r - r / 4;
            if (!drum && !dome && !finial) continue;
            float s = 1.2f + (x < cx ? 0.8f : 0.0f);
            if (dome) {
                // Rounded by the moonlight from the upper left, with ribs.
                const float nx = static_cast<float>(x - cx) / static_cast<float>(r);
                const float ny = static_cast<float>(y - base) / static_cast<float>(r + r / 4);
                const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
                s = 0.6f + 2.6f * std::max(0.0f, -0.55f * nx - 0.45f * ny + 0.7f * nz);
                if (std::abs(static_cast<int>(nx * 6.0f * 4.0f)) % 4 == 0 && nz > 0.2f) s -= 0.5f;
            } else if (drum && y < base + 3) {
                s += 1.0f;  // the ring at the dome's foot
            }
            canvas->Put(x, y, ToneFlat(pal::kStone, s, x, y));
        }
    }
}

void Minaret(ArtCanvas* canvas, int cx, int top, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        int half = y < top + 20 ? 2 + (y - top) / 4 : 7;
        if (y > top + 60 && y < top + 66) half = 11;  // the balcony
        for (int x = cx - half; x <= cx + half; ++x) canvas->Put(x, y, ToneFlat(pal::kStone, 1.0f + (x < cx ? 1.0f : 0.0f), x, y));
    }
    AddLight(canvas, cx, top + 63, 20, 1.0f);
}

// A plastered house front from `top` down to the street, its windows arched.
void House(const LevelDesc& desc, ArtCanvas* canvas, int x1, int x2, int top, int tint) {
    int bottom = desc.height - 1;
    pal::Ramp wall = (tint % 2) ? pal::kSandstone : pal::kPlaster;
    float base = (tint % 2) ? 3.2f : 5.0f;
    for (int y = top; y <= bottom; ++y) {
        for (int x = x1; x <= x2; ++x) {
            float s = base + (Noise(x, y, 40, kSeed + static_cast<unsigned>(tint)) - 0.5f) * 2.0f +
                      (Rand01(x, y, kSeed) - 0.5f) * 0.6f - static_cast<float>(y - top) * 0.004f;
            if (x < x1 + 3) s += 1.0f;
            if (x > x2 - 3) s -= 1.5f;
            canvas->Put(x, y, Tone(*canvas, wall, s, x, y));
        }
    }
    // Crenels along the top. The houses stand behind the street and its
    // balconies, and the hero falls past their roofs: the parapet is set
    // back, dark and flat, so it never reads as a place to land.
    for (int x = x1; x + 8 <= x2; x += 16) {
        canvas->Fill(x, top - 6, x + 7, top - 1, ToneFlat(wall, base - 1.0f, x, top));
        Recess(canvas, x, top - 6, x + 7, top - 1);
    }
    Recess(canvas, x1, top, x2, top + 5);
    // Rows of arched windows, dark inside, with a shutter or a grille.
    int window_w = 18 + (tint * 5) % 10;
    int spacing = window_w + 26 + (tint * 7) % 14;
    for (int wy = top + 24; wy + 40 < desc.height - 90; wy += 70) {
        for (int wx = x1 + 14 + (tint * 11) % 20; wx + window_w < x2 - 10; wx += spacing) {
            bool pointed = (wx / spacing + tint) % 2 == 0;
            int spring = wy + window_w / 2 + 4;
            for (int y = wy - 4; y <= wy + 40; ++y) {
                for (int x = wx - 3; x <= wx + window_w + 3; ++x) {
                    if (InArch(x, y, wx, wx + window_w, spring, wy + 36, pointed)) {
                        bool grille = ((x - wx) % 6 == 0 || (y - wy) % 6 == 0) && (wx + tint) % 3 == 0;
                        canvas->Put(x, y, grille ? pal::kWood.At(2) : Tone(*canvas, pal::kSky, 0.4f, x, y));
                    } else if (InArch(x, y, wx - 3, wx + window_w + 3, spring, wy + 39, pointed)) {
                        canvas->Put(x, y, Tone(*canvas, wall, base + 2.0f, x, y));
                    }
                }
            }
            if (Rand01(wx, wy, kSeed) > 0.55f) {  // a lit room inside
                for (int y = wy + 20; y <= wy + 36; ++y)
                    for (int x = wx + 2; x <= wx + window_w - 2; ++x) canvas->Put(x, y, ToneFlat(pal::kLampGlow, 3.0f + Rand01(x, y, kSeed) * 0.8f, x, y));
            }
        }
    }
}

void Awning(ArtCanvas* canvas, int x1, int x2, int y, int colour) {
    pal::Ramp cloth = Cloth(colour);
    for (int yy = y; yy < y + 14; ++yy) {
        for (int x = x1; x <= x2; ++x) {
            bool stripe = ((x - x1) / 8) % 2 == 0;
            float s = 5.0f - static_cast<float>(yy - y) * 0.2f;
            canvas->Put(x, yy, stripe ? Tone(*canvas, cloth, s, x, yy) : Tone(*canvas, pal::kPlaster, s + 5.0f, x, yy));
        }
    }
    // Scalloped hem.
    for (int x = x1; x <= x2; ++x) {
        int d = (x - x1) % 8;
        int hang = d < 4 ? d : 8 - d;
        bool stripe = ((x - x1) / 8) % 2 == 0;
        for (int yy = y + 14; yy < y + 14 + (4 - hang); ++yy)
            canvas->Put(x, yy, stripe ? Tone(*canvas, cloth, 3.0f, x, yy) : Tone(*canvas, pal::kPlaster, 7.0f, x, yy));
    }
    Shadow(canvas, x1, y + 18, x2, y + 24, 2);
}

// A stall: awning at `top`, two posts, shelves of goods, a counter at street level.
void Stall(const LevelDesc& desc, ArtCanvas* canvas, int x1, int x2, int top, int colour) {
    int street = FloorBelow(desc, x1, x2, top);
    for (int y = top + 14; y < street; ++y) {
        for (int x = x1 + 2; x <= x2 - 2; ++x) canvas->Put(x, y, ShiftShade(canvas->At(x, y), -4));  // the dark inside
    }
    for (int y = top; y < street; ++y) {
        canvas->Fill(x1, y, x1 + 2, y, pal::kWood.At(5));
        canvas->Fill(x2 - 2, y, x2, y, pal::kWood.At(3));
    }
    // Goods on a back shelf: jars, bolts of cloth.
    int shelf = top + 34;
    canvas->Fill(x1 + 3, shelf, x2 - 3, shelf + 1, pal::kWood.At(4));
    for (int x = x1 + 6; x + 8 < x2 - 4; x += 10) {
        pal::Ramp goods = (x / 10 + colour) % 3 == 0 ? pal::kBrick : (x / 10) % 3 == 1 ? pal::kTile : Cloth(colour + x / 10);
        for (int y = shelf - 10; y < shelf; ++y)
            for (int xx = x; xx < x + 8; ++xx)
                if (InEllipse(xx, y, x + 4, shelf - 5, 4, 5)) canvas->Put(xx, y, ToneFlat(goods, 3.0f + static_cast<float>(x + 4 - xx) * 0.3f, xx, y));
    }
    // The counter the wares lie on.
    int counter = street - 16;
    for (int y = counter; y < street; ++y) {
        for (int x = x1 - 2; x <= x2 + 2; ++x) {
            float s = y == counter ? 7.0f : 3.5f + ((x - x1) % 12 == 0 ? -1.0f : 0.0f);
            canvas->Put(x, y, Tone(*canvas, pal::kWood, s, x, y));
        }
    }
    Awning(canvas, x1 - 4, x2 + 4, top, colour);
    // Only a roof that is a floor may look like one: these are set back.
    Recess(canvas, x1 - 4, top, x2 + 4, top + 24);
}

void Lantern(ArtCanvas* canvas, int x, int y, int top) {
    for (int yy = top; yy < y - 10; ++yy) canvas->Put(x, yy, pal::kIron.At(2));
    for (int yy = y - 10; yy <= y + 6; ++yy) {
        int half = yy < y - 6 ? 2 + (yy - (y - 10)) : yy > y + 2 ? 6 - (yy - (y + 2)) : 6;
        for (int xx = x - half; xx <= x + half; ++xx) {
            bool frame = xx == x - half || xx == x + half || yy == y - 6 || yy == y + 2 || xx == x;
            canvas->Put(xx, yy, frame ? pal::kBrass : pal::kLampGlow.At(9 - std::abs(xx - x) / 2));
        }
    }
}

void Rug(ArtCanvas* canvas, int x, int y, int w, int h, int colour) {
    pal::Ramp cloth = Cloth(colour), border = Cloth(colour + 1);
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            int dx = std::min(xx - x, x + w - 1 - xx), dy = std::min(yy - y, y + h - 1 - yy);
            int edge = std::min(dx, dy);
            u8 c;
            if (edge < 2) c = ToneFlat(border, 2.0f, xx, yy);
            else if (edge < 4) c = ToneFlat(pal::kPlaster, 8.0f, xx, yy);
            else {
                // a diamond medallion and a lattice
                int cx = std::abs(xx - (x + w / 2)), cy = std::abs(yy - (y + h / 2));
                bool medallion = cx * h + cy * w < w * h / 3;
                bool lattice = ((xx - x + yy - y) % 8 == 0) || ((xx - x - (yy - y) + 800) % 8 == 0);
                c = medallion ? ToneFlat(border, 4.0f, xx, yy) : lattice ? ToneFlat(cloth, 5.0f, xx, yy) : ToneFlat(cloth, 3.0f, xx, yy);
            }
            canvas->Put(xx, yy, c);
        }
        if (yy == y + h - 1)
            for (int xx = x + 1; xx < x + w; xx += 3) canvas->Fill(xx, yy + 1, xx, yy + 3, pal::kPlaster.At(9));  // fringe
    }
    canvas->Fill(x - 2, y - 2, x + w + 1, y - 1, pal::kWood.At(3));  // the pole
}

void Pots(ArtCanvas* canvas, int x1, int x2, int y) {
    int x = x1;
    for (int i = 0; x + 12 < x2; ++i) {
        int r = 6 + static_cast<int>(Rand01(x, y, kSeed) * 6);
        int h = r * 2 + 4;
        pal::Ramp clay = i % 3 == 2 ? pal::kTile : pal::kBrick;
        for (int yy = y - h; yy < y; ++yy) {
            for (int xx = x; xx <= x + r * 2; ++xx) {
                bool body = InEllipse(xx, yy, x + r, y - r - 1, r, r);
                bool neck = yy < y - 2 * r && std::abs(xx - (x + r)) <= r / 2;
                if (body || neck) canvas->Put(xx, yy, Tone(*canvas, clay, 2.5f + static_cast<float>(x + r - xx) * 0.25f + static_cast<float>(y - r - yy) * 0.1f, xx, yy));
            }
        }
        x += r * 2 + 3;
    }
}

void Palm(ArtCanvas* canvas, int x, int y, int top) {
    for (int yy = top; yy <= y; ++yy) {
        int sway = static_cast<int>(std::sin(static_cast<float>(yy) * 0.02f) * 4.0f);
        for (int xx = x - 3; xx <= x + 3; ++xx) canvas->Put(xx + sway, yy, ToneFlat(pal::kWood, (yy % 6 < 2 ? 1.0f : 2.5f) + (xx < x ? 1 : 0), xx, yy));
    }
    for (int leaf = 0; leaf < 7; ++leaf) {
        float angle = -2.8f + static_cast<float>(leaf) * 0.95f;
        for (int i = 0; i < 36; ++i) {
            float t = static_cast<float>(i);
            int lx = x + static_cast<int>(std::cos(angle) * t);
            int ly = top + static_cast<int>(std::sin(angle) * t * 0.6f + t * t * 0.012f);
            for (int w = -2; w <= 2; ++w) canvas->Put(lx, ly + w, ToneFlat(pal::kFoliage, 2.0f + (w < 0 ? 2 : 0), lx, ly + w));
        }
    }
}

// One glazed tile's pixel, the tiles laid in 10 px squares from (x0, y0):
// grout, a small light star in the middle of each so at 1x they read as
// tiles and not as a band of paint, a sheen on the upper left.
u8 GlazedTile(const ArtCanvas& canvas, int x, int y, int x0, int y0) {
    const int tx = (x - x0) % 10, ty = (y - y0) % 10;
    if (tx == 0 || ty == 0) return pal::kPlaster.At(5);
    const int dx = std::abs(tx - 5), dy = std::abs(ty - 5);
    if (dx + dy <= 1 || (dx == 0 && dy == 2) || (dy == 0 && dx == 2)) return pal::kPlaster.At(7);
    const float sheen = tx + ty < 6 ? 0.6f : 0.0f;
    const float checker = 0.6f * static_cast<float>(((x - x0) / 10 + (y - y0) / 10) % 2);
    return Tone(canvas, pal::kTile, 1.6f + sheen + checker, x, y);
}

constexpr int kDadoHeight = 40;  // tiled rows above the street, under the rail

// The timber rail over the tiles, in shade: a thin moulding on the wall,
// not a ledge to stand on.
void DadoRail(ArtCanvas* canvas, int x1, int x2, int y) {
    canvas->Fill(x1, y, x2, y, pal::kWood.At(3));
    canvas->Fill(x1, y + 1, x2, y + 1, pal::kWood.At(1));
}

// A room seen through the street wall: plaster above a tiled dado.
void Room(ArtCanvas* canvas, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const bool dado = y > y2 - kDadoHeight;
            canvas->Put(x, y, dado ? GlazedTile(*canvas, x, y, x1, y2 - kDadoHeight + 1)
                                   : Tone(*canvas, pal::kPlaster, 3.5f + Noise(x, y, 30, kSeed) - static_cast<float>(y2 - y) * 0.01f, x, y));
        }
    }
    DadoRail(canvas, x1, x2, y2 - kDadoHeight - 1);
}

// Glazed tiles along the foot of the house fronts x1..x2 standing on the
// street's row, under a rail as high as the tiled room's: the row
// runs on down the street.
void Tiles(ArtCanvas* canvas, int x1, int x2, int street) {
    const int rail = street - kDadoHeight - 2;
    for (int y = rail + 2; y < street; ++y)
        for (int x = x1; x <= x2; ++x) canvas->Put(x, y, GlazedTile(*canvas, x, y, x1, rail + 2));
    DadoRail(canvas, x1, x2, rail);
    Shadow(canvas, x1, street - 3, x2, street - 1, 1);
}

// A gate: a real opening through the houses, a vaulted passage in shadow
// that grows lighter towards the street beyond, under a ring of voussoirs.
void Arch(ArtCanvas* canvas, int x1, int x2, int top, int bottom) {
    int spring = top + ArchRise(x1, x2, true);
    for (int y = top - 8; y <= bottom; ++y) {
        for (int x = x1 - 8; x <= x2 + 8; ++x) {
            if (InArch(x, y, x1, x2, spring, bottom, true)) {
                const float far = static_cast<float>(y - top) / static_cast<float>(bottom - top + 1);
                const bool inner_ring = !InArch(x, y, x1 + 6, x2 - 6, spring + 4, bottom, true);
                const float s = inner_ring ? 2.2f : 0.6f + far * 1.6f;
                canvas->Put(x, y, ToneFlat(pal::kSandstone, s, x, y));
            }
            else if (InArch(x, y, x1 - 8, x2 + 8, spring, bottom, true)) {
                bool voussoir = ((x - x1) / 6 + (y - top) / 6) % 2 == 0;
                canvas->Put(x, y, Tone(*canvas, pal::kSandstone, voussoir ? 6.0f : 4.0f, x, y));
            }
        }
    }
}

bool Decoration_(const LevelDesc& desc, const Decoration& d, ArtCanvas* canvas, std::string* error) {
    const std::vector<int>& a = d.args;
    struct Kind {
        const char* name;
        size_t count;
    };
    static constexpr Kind kKinds[] = {{"dome", 3},  {"minaret", 2}, {"house", 4}, {"stall", 4}, {"awning", 4}, {"lantern", 3},
                                      {"rug", 5},   {"pots", 3},    {"palm", 3},  {"room", 4},  {"arch", 4},
                                      {"tiles", 3}};
    for (const Kind& kind : kKinds) {
        if (d.kind != kind.name) continue;
        if (!DecoArgs(desc, d, kind.count, error)) return false;
        if (d.kind == "dome") Dome(canvas, a[0], a[1], a[2], desc.height - 1);
        else if (d.kind == "minaret") Minaret(canvas, a[0], a[1], desc.height - 1);
        else if (d.kind == "house") House(desc, canvas, a[0], a[1], a[2], a[3]);
        else if (d.kind == "stall") Stall(desc, canvas, a[0], a[1], a[2], a[3]);
        else if (d.kind == "awning") Awning(canvas, a[0], a[1], a[2], a[3]);
        else if (d.kind == "lantern") Lantern(canvas, a[0], a[1], a[2]);
        else if (d.kind == "rug") Rug(canvas, a[0], a[1], a[2], a[3], a[4]);
        else if (d.kind == "pots") Pots(canvas, a[0], a[1], a[2]);
        else if (d.kind == "palm") Palm(canvas, a[0], a[1], a[2]);
        else if (d.kind == "room") Room(canvas, a[0], a[1], a[2], a[3]);
        else if (d.kind == "tiles") Tiles(canvas, a[0], a[1], a[2]);
        else Arch(canvas, a[0], a[1], a[2], a[3]);
        return true;
    }
    return UnknownDeco(desc, d, error);
}

// Where a post from (x, y) down comes to rest: the first rooftop (a house's
// parapet) or floor under it; y itself when a house wall stands behind
// (x, y) and the corbels carry the balcony.
int SupportBelow(const LevelDesc& desc, int x, int y) {
    int rest = FloorBelow(desc, x, x, y);
    for (const Decoration& d : desc.decorations) {
        if (d.kind != "house" || d.args.size() != 4 || x < d.args[0] || x > d.args[1]) continue;
        if (d.args[2] - 6 <= y) return y;
        rest = std::min(rest, d.args[2] - 6);
    }
    return rest;
}

// The kerb cut down to the cobbles where something stands below the
// street's edge (a door, a shop's goods): a step it stands on.
void KerbSteps(const LevelDesc& desc, const Floor& f, ArtCanvas* canvas) {
    for (const Object& o : desc.objects) {
        if (o.kind != ObjectKind::Door && o.kind != ObjectKind::Shop) continue;
        if (o.x1 < f.x1 || o.x1 > f.x2 || o.y1 <= f.y + 2 || o.y1 > f.y + 16) continue;
        const bool door = o.kind == ObjectKind::Door;
        const int half = door ? 16 : 10;
        const int cx = door ? o.x1 - 26 : o.x1;  // the door stands left of its wall
        for (int y = f.y; y < o.y1; ++y)
            for (int x = cx - half; x <= cx + half; ++x)
                canvas->Put(x, y, ShiftShade(canvas->At(x, y), x == cx - half ? -1 : -4));
        canvas->Fill(cx - half, o.y1, cx + half, o.y1, pal::kSandstone.At(6));  // the step's lit edge
        // The street runs on over the sunk doorway or stall front at its own
        // height: its lit edge goes across, where the hero walks.
        canvas->Fill(cx - half, f.y, cx + half, f.y, pal::kLampGlow.At(8));
    }
}

void Floor_(const LevelDesc& desc, const Floor& f, int bottom, ArtCanvas* canvas) {
    unsigned seed = kSeed + static_cast<unsigned>(f.x1 * 3 + f.y);
    if (f.look == FloorLook::Ground) {
        // Cobbles, a kerb of dressed stone first.
        for (int y = f.y; y <= bottom; ++y) {
            int d = y - f.y;
            int row = d < 10 ? -1 : (d - 10) / 9;
            for (int x = f.x1; x <= f.x2; ++x) {
                u8 c;
                if (d == 0) c = pal::kLampGlow.At(8);
                else if (d < 10) c = (x % 40 == 0 || d == 9) ? pal::kSandstone.At(1) : Tone(*canvas, pal::kSandstone, 6.0f - d * 0.2f, x, y);
                else {
                    int cx = (x + (row % 2) * 7) / 14;
                    bool gap = (x + (row % 2) * 7) % 14 == 0 || (d - 10) % 9 == 0;
                    c = gap ? pal::kEarth.At(1) : Tone(*canvas, pal::kSandstone, 2.5f + Rand01(cx, row, seed) * 2.0f - static_cast<float>(d) * 0.02f, x, y);
                }
                canvas->Put(x, y, c);
            }
        }
        KerbSteps(desc, f, canvas);
        return;
    }
    if (f.look == FloorLook::Stack) {  // a stall whose flat roof is the floor
        Stall(desc, canvas, f.x1 + 6, f.x2 - 6, f.y + 6, f.x1 / 50);
        PaintSlab(canvas, f.x1, f.x2, f.y, 7, pal::kWood, 4.5f, seed);
        return;
    }
    // A timber balcony on carved corbels, its rail of turned posts below;
    // out over the rooftops it stands on posts down to the roof beneath.
    PaintSlab(canvas, f.x1, f.x2, f.y, 7, pal::kWood, 4.5f, seed);
    for (int x : {f.x1 + 6, f.x2 - 8}) {
        const int rest = SupportBelow(desc, x, f.y);
        if (rest - f.y > 24) {
            canvas->Fill(x, f.y + 7, x + 2, rest, pal::kWood.At(2));
            canvas->Fill(x, f.y + 7, x, rest, pal::kWood.At(4));
        }
    }
    for (int x = f.x1 + 4; x <= f.x2 - 4; x += 5) canvas->Fill(x, f.y + 7, x + 1, f.y + 12, pal::kWood.At(2));
    canvas->Fill(f.x1 + 2, f.y + 12, f.x2 - 2, f.y + 13, pal::kWood.At(3));
    for (int x : {f.x1 + 6, f.x2 - 10}) {
        for (int dy = 0; dy < 10; ++dy) canvas->Fill(x, f.y + 14 + dy, x + 4 - dy / 3, f.y + 14 + dy, pal::kWood.At(4));
    }
}

void Wall_(const LevelDesc&, const Wall& w, ArtCanvas* canvas) {
    for (int y = w.y1; y <= w.y2; ++y) {
        for (int x = w.x - 8; x <= w.x + 8; ++x) {
            if (w.door) {
                bool jamb = x <= w.x - 5 || x >= w.x + 5;
                canvas->Put(x, y, jamb ? Tone(*canvas, pal::kSandstone, x < w.x ? 6.0f : 3.0f, x, y) : ShiftShade(canvas->At(x, y), -4));
            } else {
                float s = x <= w.x - 6 ? 7.0f : x >= w.x + 6 ? 3.0f : 5.0f;
                bool joint = y % 12 == 0;
                canvas->Put(x, y, joint ? pal::kSandstone.At(2) : Tone(*canvas, pal::kSandstone, s, x, y));
            }
        }
    }
}

void Ceiling_(const LevelDesc&, const Ceiling& c, ArtCanvas* canvas) {
    for (int y = c.y - 8; y <= c.y; ++y) canvas->Fill(c.x1, y, c.x2, y, pal::kWood.At(y == c.y ? 1 : 3));
}

void Block_(const LevelDesc&, const Block& b, ArtCanvas* canvas) {
    ToneRect(canvas, b.x1, b.y1, b.x2, b.y2, pal::kSandstone, 4.0f);
    canvas->Fill(b.x1, b.y1, b.x2, b.y1, pal::kLampGlow.At(8));
}

}  // namespace

const Theme kSoukTheme = {"souk", Lights, Background, Decoration_, Floor_, Wall_, Ceiling_, Block_};
