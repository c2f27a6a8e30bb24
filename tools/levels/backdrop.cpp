/*
 * Turns a level description into a picture by running one theme's painters in a fixed order,
 * lights first and floors last. The theme supplies the painters as function pointers, while
 * PaintBackdrop decides their order, what is skipped and how deep a floor reaches. The other
 * functions are helpers for painters: some draw slabs, footings, crates and lamps, others rework
 * colours already on the canvas and so must run after what they darken.
 */
#include "backdrop.h"

#include <algorithm>
#include <array>

namespace {

// The match is exact, capitals included. A name not listed gives nullptr, which PaintBackdrop
// turns into an error.
const Theme* FindTheme(const std::string& name) {
    static const Theme* const kThemes[] = {&kWarehouseTheme, &kSoukTheme, &kVaultsTheme, &kMosqueTheme};
    for (const Theme* theme : kThemes) {
        if (name == theme->name) return theme;
    }
    return nullptr;
}

// ShiftShade and Recess look up a colour's ramp here. A colour in none of these passes through
// both unchanged, so a ramp left out would take no shadow.
constexpr std::array<pal::Ramp, 19> kBackdropRamps = {
    pal::kBackdropGrey, pal::kWood,   pal::kBrick, pal::kSky,   pal::kStone,     pal::kSandstone, pal::kClothRed,
    pal::kClothBlue,    pal::kClothGreen, pal::kFoliage, pal::kCarpet, pal::kPlaster, pal::kEarth,     pal::kTile,
    pal::kStraw,        pal::kIron,   pal::kWater, pal::kLava,  pal::kLampGlow,
};

}  // namespace

u8 ShiftShade(u8 index, int steps) {
    for (const pal::Ramp& ramp : kBackdropRamps) {
        if (index >= ramp.first && index < ramp.first + ramp.count) return ramp.At(index - ramp.first + steps);
    }
    return index;
}

// Works on the colours already there, so overlapping calls darken the shared pixels twice.
void Shadow(ArtCanvas* canvas, int x1, int y1, int x2, int y2, int steps) {
    for (int y = std::max(y1, 0); y <= std::min(y2, canvas->height - 1); ++y) {
        for (int x = std::max(x1, 0); x <= std::min(x2, canvas->width - 1); ++x) canvas->Put(x, y, ShiftShade(canvas->At(x, y), -steps));
    }
}

void Recess(ArtCanvas* canvas, int x1, int y1, int x2, int y2) {
    for (int y = std::max(y1, 0); y <= std::min(y2, canvas->height - 1); ++y) {
        for (int x = std::max(x1, 0); x <= std::min(x2, canvas->width - 1); ++x) {
            const u8 c = canvas->At(x, y);
            for (const pal::Ramp& ramp : kBackdropRamps) {
                if (c < ramp.first || c >= ramp.first + ramp.count) continue;
                // A third of the contrast, in the lower half of the ramp.
                const int step = c - ramp.first;
                // In a ramp of 10 shades, steps 0 to 9 squeeze into 1 to 4: 0 gives 1, 5 gives 3,
                // 9 gives 4. A second pass would squeeze again, taking that 4 to 2.
                const int flat = 1 + (step + 1) / 3;
                canvas->Put(x, y, ramp.At(std::min(flat, ramp.count / 2)));
                break;
            }
        }
    }
}

// With floors at 120 and 150 under one at 80, the result is 120. The strict test on y keeps a
// floor from finding itself, one shared column counts as overlap, and hidden floors count too.
int FloorBelow(const LevelDesc& desc, int x1, int x2, int y) {
    int best = desc.height - 1;
    for (const Floor& f : desc.floors) {
        if (f.y > y && f.y < best && f.x1 <= x2 && f.x2 >= x1) best = f.y;
    }
    for (const Block& b : desc.blocks) {
        if (b.y1 > y && b.y1 < best && b.x1 <= x2 && b.x2 >= x1) best = b.y1;
    }
    return best;
}

bool DecoArgs(const LevelDesc& desc, const Decoration& deco, size_t count, std::string* error) {
    if (deco.args.size() == count) return true;
    *error = desc.source + ":" + std::to_string(deco.line) + ": decoration '" + deco.kind + "' takes " +
             std::to_string(count) + " numbers";
    return false;
}

// Always false, so a decoration painter can return this call's result directly.
bool UnknownDeco(const LevelDesc& desc, const Decoration& deco, std::string* error) {
    *error = desc.source + ":" + std::to_string(deco.line) + ": no decoration '" + deco.kind + "' in the " +
             desc.theme + " theme";
    return false;
}

void PaintSlab(ArtCanvas* canvas, int x1, int x2, int y, int depth, pal::Ramp body, float step, unsigned seed) {
    for (int yy = y; yy < y + depth; ++yy) {
        for (int x = x1; x <= x2; ++x) {
            u8 c;
            // The order of the tests settles thin slabs: at depth 1 only the lit edge is left, at
            // depth 2 the lightest row wins over the dark underside.
            if (yy == y) c = pal::kLampGlow.At(8);                 // the lit edge
            else if (yy == y + 1) c = body.Lightest();
            else if (yy == y + depth - 1) c = body.At(0);
            else c = Tone(*canvas, body, step + Noise(x, yy, 6, seed) * 1.5f - 0.75f, x, yy);
            canvas->Put(x, yy, c);
        }
    }
    // The ends catch the light on the left and fall into shade on the right.
    for (int yy = y + 1; yy < y + depth - 1; ++yy) {
        canvas->Put(x1, yy, body.At(static_cast<int>(step) + 2));
        canvas->Put(x2, yy, body.At(1));
    }
    Shadow(canvas, x1 + 2, y + depth, x2 + 2, y + depth + 2, 2);
}

void PaintFooting(ArtCanvas* canvas, int x1, int x2, int top, int bottom, pal::Ramp ramp, float step, unsigned seed) {
    int y = top;
    for (int course = 0; y <= bottom; ++course) {
        const int h = 10 + static_cast<int>(Rand01(course, 7, seed) * 5);
        // Starting up to 29 columns left of x1 staggers the joints between courses; the pixel loop
        // cuts off what sticks out.
        int x = x1 - static_cast<int>(Rand01(course, 3, seed) * 30);
        for (int block = 0; x <= x2; ++block) {
            const int w = 18 + static_cast<int>(Rand01(block, course, seed) * 26);
            const float shade = step + Rand01(block, course, seed + 1) * 1.4f - 0.7f;
            for (int yy = y; yy < std::min(y + h, bottom + 1); ++yy) {
                for (int xx = std::max(x, x1); xx < std::min(x + w, x2 + 1); ++xx) {
                    // A block carries mortar only on its lower and right sides, so neighbours
                    // share one joint.
                    const bool mortar = yy == y + h - 1 || xx == x + w - 1;
                    const float depth = static_cast<float>(yy - top) * 0.02f;
                    float s = shade - depth + (yy == y ? 0.8f : 0.0f) + (Noise(xx, yy, 6, seed) - 0.5f) * 0.6f;
                    if (mortar) s = 0.6f - depth;
                    canvas->Put(xx, yy, Tone(*canvas, ramp, s, xx, yy));
                }
            }
            x += w;
        }
        y += h;
    }
}

void PaintCrates(ArtCanvas* canvas, int x1, int x2, int y, int bottom, float step, unsigned seed) {
    int width = x2 - x1 + 1;
    // A width of 100 gives 120 / 40 = 3 crates of 33 columns, each 24 rows high. The minimum of
    // one keeps the next division from hitting zero.
    int per_row = std::max(1, (width + 20) / 40);
    int crate_w = width / per_row;
    int row = 0;
    for (int top = y; top < bottom; ++row) {
        int crate_h = std::min(std::max(crate_w * 3 / 4, 24), bottom - top);
        int offset = (row % 2) ? crate_w / 2 : 0;
        // Odd rows shift by half a crate, so crate -1 fills the gap at the left; in even rows
        // crate per_row takes the columns the division left over.
        for (int i = -1; i <= per_row; ++i) {
            int cx1 = x1 + i * crate_w + offset, cx2 = cx1 + crate_w - 1;
            int a = std::max(cx1, x1), b = std::min(cx2, x2);
            if (a > b) continue;
            float shade = step + Rand01(i, row, seed) * 1.5f - 0.5f;
            for (int yy = top; yy < top + crate_h; ++yy) {
                for (int x = a; x <= b; ++x) {
                    bool edge = x == cx1 || x == cx2 || yy == top || yy == top + crate_h - 1;
                    bool frame = x - cx1 < 3 || cx2 - x < 3 || yy - top < 3 || top + crate_h - 1 - yy < 3;
                    // the diagonal brace of a crate
                    int dx = x - cx1, dy = yy - top;
                    // Divided by crate_w, this asks whether the pixel lies less than 2 rows from
                    // the line between the top left and bottom right corners.
                    bool brace = std::abs(dx * crate_h - dy * crate_w) < crate_w * 2;
                    float s = shade;
                    if (frame || brace) s += 1.5f;
                    if (!frame && !brace) s += ((x - cx1) % 6 == 0 ? -1.0f : 0.0f);  // plank seams
                    u8 c = edge ? pal::kWood.At(1) : Tone(*canvas, pal::kStraw, s, x, yy);
                    canvas->Put(x, yy, c);
                }
            }
        }
        top += crate_h;
    }
}

void PaintFlame(ArtCanvas* canvas, int x, int y, int size) {
    for (int dy = -size * 2; dy <= size / 2; ++dy) {
        for (int dx = -size; dx <= size; ++dx) {
            // fy is 0 at row y, where the flame is widest, and 1 at the upper tip. With size 8,
            // eight rows up, fy is 0.5, half is 6 and the centre shade is 7.
            float fy = dy < 0 ? static_cast<float>(-dy) / static_cast<float>(size * 2) : static_cast<float>(dy) / static_cast<float>(size / 2 + 1);
            float half = static_cast<float>(size) * (1.0f - fy * fy);
            if (std::abs(static_cast<float>(dx)) > half) continue;
            float core = 1.0f - (std::abs(static_cast<float>(dx)) / (half + 0.5f)) * 0.6f - fy * 0.5f;
            canvas->Put(x + dx, y + dy, pal::kLampGlow.At(static_cast<int>(core * 10.0f)));
        }
    }
}

// The chain ends at row y - 13, the shade takes rows y - 12 to y - 5, and the bulb rows y - 4 to y
// - 1.
void PaintHangingLamp(ArtCanvas* canvas, int x, int y, int top) {
    for (int yy = top; yy < y - 12; ++yy) canvas->Put(x, yy, (yy % 4 < 2) ? pal::kIron.At(1) : pal::kIron.At(3));
    for (int dy = 0; dy < 8; ++dy) {  // conical shade
        for (int dx = -2 - dy; dx <= 2 + dy; ++dx)
            canvas->Put(x + dx, y - 12 + dy, dy == 7 ? pal::kIron.At(4) : pal::kIron.At(1 + (dx < 0 ? 2 : 0)));
    }
    for (int dy = 0; dy < 4; ++dy) {
        for (int dx = -4 + dy; dx <= 4 - dy; ++dx) canvas->Put(x + dx, y - 4 + dy, pal::kLampGlow.At(9 - dy));
    }
}

bool PaintBackdrop(const LevelDesc& desc, ArtCanvas* canvas, std::string* error) {
    const Theme* theme = FindTheme(desc.theme);
    if (!theme) {
        *error = desc.source + ": unknown theme '" + desc.theme + "'";
        return false;
    }
    // Tone reads the light map as each pixel is painted, so light added later would not brighten
    // what is already there.
    theme->lights(desc, canvas);
    theme->background(desc, canvas);
    for (const Decoration& deco : desc.decorations) {
        // A refused decoration stops the work and leaves the canvas partly painted.
        if (!theme->decoration(desc, deco, canvas, error)) return false;
    }
    for (const Wall& wall : desc.walls) {
        if (!wall.hidden) theme->wall(desc, wall, canvas);
    }
    for (const Ceiling& ceiling : desc.ceilings) theme->ceiling(desc, ceiling, canvas);
    for (const Block& block : desc.blocks) theme->block(desc, block, canvas);
    // Lower floors first, so a shelf drawn in front of a stack stays whole.
    std::vector<const Floor*> floors;
    for (const Floor& floor : desc.floors) floors.push_back(&floor);
    // Floors at the same height keep their order from the description.
    std::stable_sort(floors.begin(), floors.end(), [](const Floor* a, const Floor* b) { return a->y > b->y; });
    for (const Floor* floor : floors) {
        if (floor->look == FloorLook::Hidden) continue;
        // Ground reaches the picture's last row, a stack the next floor or block beneath it; other
        // looks pass their own line.
        int bottom = floor->look == FloorLook::Ground ? desc.height - 1
                     : floor->look == FloorLook::Stack ? FloorBelow(desc, floor->x1, floor->x2, floor->y)
                                                       : floor->y;
        theme->floor(desc, *floor, bottom, canvas);
    }
    return true;
}
