/*
 * Arranges sprite frames on one picture, either as a packed bank or as a labelled sheet for
 * viewing. Layout places the frames for both and returns slots in frame order, so slot i belongs
 * to frame i. PackSheet draws the bank and writes the matching corner list, EncodeSheet turns the
 * picture into IFF bytes, and CheckLoaderLimits tests frames and list against the loader's limits.
 * CheckLoaderLimits needs the sheet that PackSheet made from the same frames.
 */
#include "sprites/sheet.h"

#include <algorithm>
#include <cstdio>

#include "common/iff_write.h"
#include "common/palette.h"

namespace {

constexpr int kSheetWidth = 1024;

// 3x5 digits for the contact sheet's labels, one row of three bits each.
constexpr u8 kTinyDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// Takes values of zero or more, since a minus sign has no glyph in the table. Each digit is 3
// cells wide plus a blank one, so at scale 2 the next starts 8 pixels on.
void DrawTinyNumber(Canvas& c, int x, int y, int value, int scale, u8 colour) {
    char text[12];
    std::snprintf(text, sizeof text, "%d", value);
    for (const char* p = text; *p; ++p, x += 4 * scale) {
        const u8* rows = kTinyDigits[*p - '0'];
        for (int r = 0; r < 5; ++r)
            for (int b = 0; b < 3; ++b)
                if (rows[r] & (4 >> b)) FillRect(c, x + b * scale, y + r * scale, scale, scale, colour);
    }
}

struct Slot {
    int x, y;
};

// Shelf layout: returns each frame's top-left and the total height.
std::vector<Slot> Layout(const FrameTable& frames, int width, int gap_x, int extra_rows, int* total_height) {
    std::vector<Slot> slots;
    int x = 0, y = 0, shelf = 0;
    for (const Frame& f : frames) {
        // The trailing gap doesn't count against the width: at width 10 and gap 1, frames 4 and 5
        // wide share a shelf and a third starts a new one. A frame wider than the sheet still gets
        // a slot, at x = 0, and is cut off when drawn.
        if (x + f.pic.width > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        slots.push_back({x, y});
        x += f.pic.width + gap_x;
        // A shelf is as tall as its tallest frame plus the rows reserved below it.
        shelf = std::max(shelf, f.pic.height + extra_rows);
    }
    *total_height = y + shelf;
    return slots;
}

}  // namespace

Sheet PackSheet(const FrameTable& frames) {
    int height = 0;
    // Two extra rows per frame: one for the anchor dot and one left blank before the next shelf.
    const std::vector<Slot> slots = Layout(frames, kSheetWidth, 1, 2, &height);
    Sheet sheet;
    sheet.picture = Canvas(kSheetWidth, height);
    sheet.offsets =
        "; Abu Zelbo sprite bank: one frame per line, x1,y1,x2,y2 (corners included).\n"
        "; Drawn by tools/sprites; the row under each frame holds its anchor dot.\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const Slot s = slots[i];
        Blit(sheet.picture, f.pic, s.x, s.y);
        sheet.picture.Set(s.x + f.handle_x, s.y + f.pic.height, pal::kAnchorMarker);
        char line[240];
        // Cutting the label at 120 characters keeps the text within the buffer and the comment
        // line under the 159 that CheckLoaderLimits allows. Corners are inclusive, so a 16x12
        // frame at (17, 0) is written as 17,0,32,11.
        std::snprintf(line, sizeof line, "; %zu %.120s\n%d,%d,%d,%d\n", i, f.label.c_str(), s.x, s.y,
                      s.x + f.pic.width - 1, s.y + f.pic.height - 1);
        sheet.offsets += line;
    }
    sheet.offsets += "!\n";
    return sheet;
}

std::vector<u8> EncodeSheet(const Sheet& sheet) {
    // The picture points at the sheet's own pixels, so the sheet must stay alive and unchanged
    // during the encoding.
    const IffPicture picture{sheet.picture.width, sheet.picture.height, sheet.picture.pixels.data(),
                             sheet.picture.width, pal::GamePalette().data()};
    return EncodeIff(picture, IffForm::Pbm, IffPacking::ByteRun1);
}

bool CheckLoaderLimits(const FrameTable& frames, const Sheet& sheet, std::string* error) {
    long total = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Canvas& pic = frames[i].pic;
        long bytes = 8;
        for (int y = 0; y < pic.height; ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < pic.width; ++x) {
                if (!pic.At(x, y)) continue;
                if (first < 0) first = x;
                last = x;
            }
            // Each row costs 2 bytes plus the run from its first to its last opaque pixel, holes
            // included. Opaque pixels at 3, 4 and 7 cost 2 + 5 = 7, and an empty row costs 2.
            bytes += 2 + (first < 0 ? 0 : last - first + 1);
        }
        char text[120];
        if (pic.width > 255 || bytes > 32000 || frames[i].handle_x < 0 || frames[i].handle_x >= pic.width) {
            std::snprintf(text, sizeof text, "frame %zu (%dx%d, anchor %d) breaks the loader's limits", i,
                          pic.width, pic.height, frames[i].handle_x);
            *error = text;
            return false;
        }
        total += bytes;
    }
    // The loader reads lines in pieces of 159 characters.
    size_t start = 0;
    for (size_t end; (end = sheet.offsets.find('\n', start)) != std::string::npos; start = end + 1) {
        // The length leaves out the newline, so exactly 159 characters still pass.
        if (end - start > 159) {
            *error = "an offset file line is longer than 159 characters";
            return false;
        }
    }
    if (total > static_cast<long>(sheet.picture.width) * sheet.picture.height + 2048) {
        *error = "the frames' encoded size exceeds the sheet area plus 2048 bytes";
        return false;
    }
    return true;
}

Canvas ContactSheet(const FrameTable& all, int first, int last, int kScale, std::array<u8, 768>* palette) {
    constexpr int kWidth = 1800, kPad = 6;
    // Both ends are included and must be valid indices into the table.
    const FrameTable frames(all.begin() + first, all.begin() + last + 1);
    // These four entries are replaced in the returned palette only, so the picture must be shown
    // with that palette. Frame pixels using the same indices would change colour too.
    constexpr u8 kBackground = 250, kCell = 251, kLabel = 252, kAnchor = 253;
    *palette = pal::GamePalette();
    const auto put = [&](u8 i, u8 r, u8 g, u8 b) {
        (*palette)[i * 3] = r;
        (*palette)[i * 3 + 1] = g;
        (*palette)[i * 3 + 2] = b;
    };
    put(kBackground, 112, 116, 124);
    put(kCell, 128, 132, 140);
    put(kLabel, 20, 20, 24);
    put(kAnchor, 255, 40, 200);

    // Empty canvases stand in for the padded cells, so Layout can be reused without gaps or extra
    // rows. The minimum width of 24 fits a three-digit label. A 10x8 frame at scale 3 gets a cell
    // of 36x46.
    FrameTable big;
    for (const Frame& f : frames) {
        // Room for the frame, its anchor tick and the label under it.
        Canvas cell(std::max(f.pic.width * kScale, 24) + kPad, f.pic.height * kScale + 5 * 2 + kPad + 6);
        big.push_back({std::move(cell), 0, {}});
    }
    int height = 0;
    const std::vector<Slot> slots = Layout(big, kWidth, 0, 0, &height);
    Canvas out(kWidth, height);
    FillRect(out, 0, 0, out.width, out.height, kBackground);
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const int x = slots[i].x + kPad / 2, y = slots[i].y + kPad / 2;
        // Painted before the frame so that transparent pixels show the cell colour and reveal the
        // frame's full extent.
        FillRect(out, x, y, f.pic.width * kScale, f.pic.height * kScale, kCell);
        Blit(out, Enlarge(f.pic, kScale), x, y);
        FillRect(out, x + f.handle_x * kScale, y + f.pic.height * kScale, kScale, 3, kAnchor);
        // Starts one row below the 3-pixel anchor tick. Adding first makes the number the frame's
        // index in the whole table, not in this selection.
        DrawTinyNumber(out, x, y + f.pic.height * kScale + 4, first + static_cast<int>(i), 2, kLabel);
    }
    return out;
}
