/*
 * Writes two palette PNGs for a level: the plain backdrop, and a darkened copy with the collision
 * lines, lift shafts and object places drawn over it. WritePreviews builds the second in layers,
 * lines first, then lifts, objects and the start label, so a later layer covers an earlier one.
 * Labels go through DrawSmallText, which looks each character up in a small glyph table.
 * Everything is drawn as palette indices; the palette handed to the PNG writer gives them their
 * colours.
 */
#include "preview.h"

#include <cctype>
#include <filesystem>

#include "backdrop.h"
#include "collision_lines.h"
#include "platform/png_file.h"

namespace {

// 3 x 5 glyphs, rows top to bottom, '#' set.
struct Glyph {
    char c;
    const char* rows[5];
};

constexpr Glyph kGlyphs[] = {
    {'A', {"###", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {"###", "#..", "#..", "#..", "###"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {"###", "#..", "#.#", "#.#", "###"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", "###"}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}}, {'P', {"###", "#.#", "###", "#..", "#.."}},
    {'Q', {"###", "#.#", "#.#", "###", "..#"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {"###", "#..", "###", "..#", "###"}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", ".##", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", "..#", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    {'-', {"...", "...", "###", "...", "..."}}, {'.', {"...", "...", "...", "...", ".#."}},
    {',', {"...", "...", "...", ".#.", "#.."}}, {'(', {".#.", "#..", "#..", "#..", ".#."}},
    {')', {".#.", "..#", "..#", "..#", ".#."}}, {'\'', {".#.", ".#.", "...", "...", "..."}},
};

// Lower case is folded to capitals, the only letters in the table. Null means no glyph, as for a
// space, and DrawSmallText then leaves a blank cell. The cast to unsigned char is needed because
// toupper is undefined for most negative values.
const Glyph* FindGlyph(char c) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) return &g;
    }
    return nullptr;
}

// Preview colours: the collision debug entries are loud on purpose.
constexpr u8 kLabel = pal::kTextWhite;
constexpr u8 kRim = pal::kBlack;

// WritePreviews calls this for values of 250 and up only, so the six cases cover all it passes and
// the default is a fallback.
u8 PreviewColour(u8 line) {
    switch (line) {
        case 255: return pal::kGreen.Lightest();      // floor
        case 251: return pal::kBlue.Lightest();       // low floor
        case 250: return pal::kPurple.Lightest();     // heavy floor
        case 254: return pal::kRed.Lightest();        // ceiling
        case 253: return pal::kGold.Lightest();       // wall
        case 252: return pal::kTextOrange;            // door wall
        default: return line;
    }
}

void MarkBox(ArtCanvas* canvas, const Area& box, u8 colour) {
    for (int x = box.x1; x <= box.x2; ++x) {
        canvas->Put(x, box.y1, colour);
        canvas->Put(x, box.y2, colour);
    }
    for (int y = box.y1; y <= box.y2; ++y) {
        canvas->Put(box.x1, y, colour);
        canvas->Put(box.x2, y, colour);
    }
}

std::string Label(const Object& o) {
    switch (o.kind) {
        case ObjectKind::Coin: return "";
        case ObjectKind::Walker:
        case ObjectKind::Flier:
        case ObjectKind::Mark:
        case ObjectKind::Front: return o.name;
        default: return ObjectKindName(o.kind);
    }
}

}  // namespace

// The rim of the whole text goes down first and the letters second. In a single pass the 3 x 3 rim
// block of one pixel would paint over letter pixels already drawn beside it in the same glyph.
void DrawSmallText(ArtCanvas* canvas, int x, int y, const std::string& text, u8 c, u8 rim) {
    for (int pass = 0; pass < 2; ++pass) {
        int cx = x;
        for (char ch : text) {
            const Glyph* g = FindGlyph(ch);
            if (g) {
                for (int r = 0; r < 5; ++r) {
                    for (int k = 0; k < 3; ++k) {
                        if (g->rows[r][k] != '#') continue;
                        if (pass == 0) {
                            for (int dy = -1; dy <= 1; ++dy)
                                for (int dx = -1; dx <= 1; ++dx) canvas->Put(cx + k + dx, y + r + dy, rim);
                        } else {
                            canvas->Put(cx + k, y + r, c);
                        }
                    }
                }
            }
            // Unknown characters advance too. A glyph at x 10 fills columns 10 to 12 and the next
            // starts at 14, leaving column 13 for the rims.
            cx += 4;
        }
    }
}

// `collision` holds one byte a pixel, row by row, in the backdrop's size. The first PNG that fails
// ends the work with false, so the plain picture may exist without the marked one.
bool WritePreviews(const LevelDesc& desc, const ArtCanvas& backdrop, const std::vector<u8>& collision,
                   const std::string& folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The name up to the first dot; with no dot, find returns npos and substr keeps the whole
    // name.
    std::string stem = desc.backdrop_file.substr(0, desc.backdrop_file.find('.'));
    const u8* palette = pal::GamePalette().data();
    if (!WritePng8((folder + "/" + stem + ".png").c_str(), backdrop.width, backdrop.height, backdrop.pixels.data(),
                   backdrop.width, palette, error))
        return false;

    ArtCanvas marked = backdrop;
    for (u8& p : marked.pixels) p = ShiftShade(p, -2);
    // Lines two pixels thick, so they show at any zoom.
    for (int y = 0; y < marked.height; ++y) {
        for (int x = 0; x < marked.width; ++x) {
            // Read from `collision`, not from the picture being drawn, so the added second pixel
            // is never taken for a line and thickened again.
            u8 line = collision[static_cast<size_t>(y) * marked.width + x];
            if (line < 250) continue;
            bool vertical = line == 253 || line == 252;
            marked.Put(x, y, PreviewColour(line));
            marked.Put(vertical ? x + 1 : x, vertical ? y : y + 1, PreviewColour(line));
        }
    }
    for (const Lift& lift : desc.lifts) {
        // The 48 has to agree with kLiftWidth in reach.cpp, or the box shows another shaft than
        // the one checked.
        Area shaft{lift.x, lift.SurfaceTop(), lift.x + 48, lift.y + lift.range};
        MarkBox(&marked, shaft, pal::kBlue.At(3));
        DrawSmallText(&marked, lift.x + 2, lift.SurfaceTop() + 3, "LIFT " + lift.name, kLabel, kRim);
    }
    for (const Object& o : desc.objects) {
        Area box = ObjectBox(o);
        u8 colour = (o.kind == ObjectKind::Walker || o.kind == ObjectKind::Flier) ? pal::kRed.At(3)
                    : o.kind == ObjectKind::Mark                                 ? pal::kCream.At(3)
                                                                                 : pal::kGold.At(4);
        MarkBox(&marked, box, colour);
        std::string label = Label(o);
        // Five glyph rows starting 7 px above the box end at y1 - 3 and their rim at y1 - 2, which
        // leaves one clear row above the outline.
        if (!label.empty()) DrawSmallText(&marked, box.x1, box.y1 - 7, label, kLabel, kRim);
    }
    DrawSmallText(&marked, desc.start_x - 10, desc.start_y - 40, "START", pal::kGreen.Lightest(), kRim);
    return WritePng8((folder + "/" + stem + "-lines.png").c_str(), marked.width, marked.height, marked.pixels.data(),
                     marked.width, palette, error);
}
