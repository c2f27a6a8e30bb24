// The final scene: the prayer hall of a mosque. The qibla is to the left,
// with the mihrab at the left end of the hall; the congregation comes in
// from the right and lines up on a carpet whose rows run the way its rows
// stand; lamps hang from the ceiling and coloured light falls through
// arched windows.
#include <algorithm>
#include <cmath>

#include "backdrop.h"

namespace {

constexpr unsigned kSeed = 0x305C;

void Lights(const LevelDesc& desc, ArtCanvas* canvas) {
    for (const Decoration& d : desc.decorations) {
        if (d.kind == "lamp" && d.args.size() == 2) AddLight(canvas, d.args[0], d.args[1] + 20, 110, 2.6f);
        if (d.kind == "mihrab" && d.args.size() == 4) AddLight(canvas, (d.args[0] + d.args[1]) / 2, d.args[3] - 20, 60, 1.2f);
    }
}

void Background(const LevelDesc& desc, ArtCanvas* canvas) {
    const int floor_top = 94;
    for (int y = 0; y < desc.height; ++y) {
        for (int x = 0; x < desc.width; ++x) {
            u8 c;
            if (y < 8) c = Tone(*canvas, pal::kWood, 2.0f + ((x / 12) % 2), x, y);  // ceiling beams
            else if (y < 18) {
                // a frieze of interlaced stars
                int u = x % 20, v = y - 8;
                bool star = std::abs(u - 10) + std::abs(v - 5) < 6 && (std::abs(u - 10) < 2 || std::abs(v - 5) < 2 || std::abs(u - 10) + std::abs(v - 5) < 4);
                c = star ? ToneFlat(pal::kTile, 6.0f, x, y) : ToneFlat(pal::kTile, 1.5f, x, y);
                if (y == 8 || y == 17) c = pal::kBrass;
            } else if (y < 72) c = Tone(*canvas, pal::kPlaster, 6.0f + (Noise(x, y, 30, kSeed) - 0.5f) * 0.8f, x, y);
            else if (y < floor_top) {
                // tiled dado
                bool grout = x % 8 == 0 || (y - 72) % 8 == 0;
                int tile = (x / 8 + (y - 72) / 8) % 3;
                c = grout ? pal::kPlaster.At(8) : ToneFlat(tile == 0 ? pal::kTile : tile == 1 ? pal::kClothBlue : pal::kTile, tile == 1 ? 3.0f : 4.5f, x, y);
                if (y == 72 || y == floor_top - 1) c = pal::kBrass;
            } else {
                c = 0;  // the carpets come next
            }
            canvas->Put(x, y, c);
        }
    }
    // The prayer carpet. The worshippers face left, to the qibla, and each
    // row of them stands along the depth of the hall, which this view draws
    // 4 px down for every 11 across (x 60 + 35 r at y 100, then
    // 11 across and 4 down for each one behind). So the carpet is laid in
    // rows along that line, 35 px apart with each row of worshippers in the
    // middle of one, and every row is a line of prayer places side by side,
    // one for every two worshippers, each an arch pointing to the qibla.
    for (int y = floor_top; y < desc.height; ++y) {
        for (int x = 0; x < desc.width; ++x) {
            const float u = static_cast<float>(x) - static_cast<float>(y - 100) * 11.0f / 4.0f;  // across the rows
            const float band = (u - 42.0f) / 35.0f;
            const float across = band - std::floor(band);  // 0 at the qibla side of a row .. 1 behind it
            const int place_y = ((y - 98) % 8 + 8) % 8;      // down the row: two worshippers to a place
            const float along = (static_cast<float>(place_y) + 0.5f) / 8.0f - 0.5f;  // -0.5 .. 0.5 across a place
            const float noise = (Noise(x, y, 40, kSeed) - 0.5f) * 0.4f;
            u8 c;
            if (across < 0.05f || across > 0.95f) {
                c = ToneFlat(pal::kSandstone, 6.0f, x, y);  // the line between two rows
            } else {
                // The arch: a point at the qibla side, its sides running back
                // to the foot end, a shade lighter than the field.
                const float half = std::min(0.36f, (across - 0.12f) * 0.9f);
                const bool arch = across < 0.86f && std::abs(along) < half;
                c = Tone(*canvas, pal::kClothRed, (arch ? 3.4f : 2.3f) + noise, x, y);
            }
            canvas->Put(x, y, c);
        }
    }
    // The wall meets the floor in shade.
    Shadow(canvas, 0, floor_top, desc.width - 1, floor_top + 2, 2);
}

// Windows with coloured glass in a lattice.
void Window(ArtCanvas* canvas, int x1, int x2, int top, int bottom) {
    int spring = top + ArchRise(x1, x2, true);
    for (int y = top - 4; y <= bottom + 4; ++y) {
        for (int x = x1 - 4; x <= x2 + 4; ++x) {
            if (InArch(x, y, x1, x2, spring, bottom, true)) {
                bool lead = (x - x1) % 5 == 0 || (y - top) % 6 == 0;
                int pane = ((x - x1) / 5 + (y - top) / 6) % 4;
                pal::Ramp glass = pane == 0 ? pal::kWater : pane == 1 ? pal::kClothGreen : pane == 2 ? pal::kWater : pal::kLampGlow;
                canvas->Put(x, y, lead ? pal::kIron.At(1) : ToneFlat(glass, pane == 3 ? 6.0f : 4.5f, x, y));
            } else if (InArch(x, y, x1 - 4, x2 + 4, spring, bottom + 4, true)) {
                canvas->Put(x, y, ToneFlat(pal::kSandstone, 5.0f, x, y));
            }
        }
    }
}

void Column(ArtCanvas* canvas, int x, int top, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        bool capital = y - top < 6 || bottom - y < 5;
        int half = capital ? 6 : 4;
        for (int xx = x - half; xx <= x + half; ++xx)
            canvas->Put(xx, y, ToneFlat(pal::kSandstone, 6.5f - static_cast<float>(xx - x + half) * 0.45f, xx, y));
    }
}

void Mihrab(ArtCanvas* canvas, int x1, int x2, int top, int bottom) {
    int spring = top + ArchRise(x1, x2, true);
    for (int y = top - 8; y <= bottom; ++y) {
        for (int x = x1 - 8; x <= x2 + 8; ++x) {
            if (InArch(x, y, x1, x2, spring, bottom, true)) {
                // the niche: a shell of fluting at the top, tiles below
                float depth = std::abs(static_cast<float>(x) - static_cast<float>(x1 + x2) / 2.0f) / static_cast<float>(x2 - x1);
                bool flute = y < spring + 6 && ((x + y / 2) % 4 == 0);
                bool grout = y >= spring + 6 && ((x - x1) % 6 == 0 || (y - spring) % 6 == 0);
                if (flute) canvas->Put(x, y, pal::kBrass);
                else if (grout) canvas->Put(x, y, pal::kPlaster.At(9));
                else canvas->Put(x, y, Tone(*canvas, pal::kTile, 5.0f - depth * 5.0f, x, y));
            } else if (InArch(x, y, x1 - 8, x2 + 8, spring, bottom, true)) {
                bool band = InArch(x, y, x1 - 4, x2 + 4, spring, bottom, true);
                canvas->Put(x, y, band ? pal::kBrass : ToneFlat(pal::kSandstone, 6.0f, x, y));
            }
        }
    }
}

void Lamp(ArtCanvas* canvas, int x, int y) {
    for (int yy = 8; yy < y - 10; ++yy) canvas->Put(x, yy, pal::kIron.At(yy % 3 == 0 ? 4 : 2));
    // a ring of small glass lamps on a brass hoop
    for (int i = -3; i <= 3; ++i) {
        int lx = x + i * 5;
        int ly = y - 2 + std::abs(i);
        for (int dy = -3; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) canvas->Put(lx + dx, ly + dy, pal::kLampGlow.At(9 - std::abs(dx) - (dy < -1 ? 1 : 0)));
    }
    for (int dx = -16; dx <= 16; ++dx) canvas->Put(x + dx, y + 2 + std::abs(dx) / 5, pal::kBrass);
    for (int i = -1; i <= 1; i += 2) {
        for (int t = 0; t < 10; ++t) canvas->Put(x + i * (16 - t * 16 / 10), y + 5 - t + 2, pal::kIron.At(3));
    }
}

bool Decoration_(const LevelDesc& desc, const Decoration& d, ArtCanvas* canvas, std::string* error) {
    const std::vector<int>& a = d.args;
    if (d.kind == "window") {
        if (!DecoArgs(desc, d, 4, error)) return false;
        Window(canvas, a[0], a[1], a[2], a[3]);
        return true;
    }
    if (d.kind == "column") {
        if (!DecoArgs(desc, d, 3, error)) return false;
        Column(canvas, a[0], a[1], a[2]);
        return true;
    }
    if (d.kind == "mihrab") {
        if (!DecoArgs(desc, d, 4, error)) return false;
        Mihrab(canvas, a[0], a[1], a[2], a[3]);
        return true;
    }
    if (d.kind == "lamp") {
        if (!DecoArgs(desc, d, 2, error)) return false;
        Lamp(canvas, a[0], a[1]);
        return true;
    }
    return UnknownDeco(desc, d, error);
}

// The final scene has no lines; nothing below is ever called for it, but a
// description with lines still gets something sensible.
void Floor_(const LevelDesc&, const Floor& f, int, ArtCanvas* canvas) { PaintSlab(canvas, f.x1, f.x2, f.y, 6, pal::kWood, 4.0f, kSeed); }
void Wall_(const LevelDesc&, const Wall& w, ArtCanvas* canvas) { ToneRect(canvas, w.x - 6, w.y1, w.x + 6, w.y2, pal::kPlaster, 5.0f); }
void Ceiling_(const LevelDesc&, const Ceiling& c, ArtCanvas* canvas) { ToneRect(canvas, c.x1, c.y - 6, c.x2, c.y, pal::kWood, 3.0f); }
void Block_(const LevelDesc&, const Block& b, ArtCanvas* canvas) { ToneRect(canvas, b.x1, b.y1, b.x2, b.y2, pal::kPlaster, 5.0f); }

}  // namespace

const Theme kMosqueTheme = {"mosque", Lights, Background, Decoration_, Floor_, Wall_, Ceiling_, Block_};
