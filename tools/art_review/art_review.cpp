/*
 * Finds what differs between two versions of the artwork and draws both versions side by side in
 * one picture. ReadFrameRects turns an offset file into rectangles, ChangedFrames compares two
 * such lists by index, and FrameReview draws the frames it is given. ChangedAreas and AreaReview
 * do the same work for whole pictures of equal size. The review pictures start from Blank with the
 * after picture's palette, so the before pixels are shown in the after colours too.
 */
#include "art_review.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/palette.h"
#include "platform/number_text.h"

namespace {

constexpr u8 kBackground = pal::kBackdropGrey.first + 4;
constexpr u8 kRule = pal::kTextWhite;
constexpr u8 kLabel = pal::kGold.first + 4;
constexpr int kGap = 6;

// Digits 3 x 5, one row of three bits each.
constexpr u8 kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// `palette` must point at 768 bytes, three for each of 256 colours; they are copied.
Picture Blank(int w, int h, const u8* palette) {
    Picture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(static_cast<size_t>(w) * h, kBackground);
    std::copy(palette, palette + 768, p.palette);
    return p;
}

// Pixels outside the picture are dropped, so callers may draw across an edge without checking.
void Put(Picture& p, int x, int y, u8 c) {
    if (x >= 0 && y >= 0 && x < p.width && y < p.height) p.pixels[static_cast<size_t>(y) * p.width + x] = c;
}

// A number in the 3 x 5 digits, twice the size.
void Number(Picture& p, int x, int y, int n) {
    // `n` must not be negative, since each character indexes kDigits. Bit 4 is the left column of
    // a digit row: 6 is 110 and lights the left and middle columns. Each lit bit becomes a 2 x 2
    // block.
    const std::string text = std::to_string(n);
    for (char ch : text) {
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (kDigits[ch - '0'][r] & (4 >> c))
                    for (int d = 0; d < 4; ++d) Put(p, x + c * 2 + d % 2, y + r * 2 + d / 2, kLabel);
        // A doubled digit is 6 pixels wide, which leaves 2 between digits.
        x += 8;
    }
}

// Copies a rectangle of `src` enlarged `scale` times; transparent sprite
// pixels show the background.
void Copy(Picture& dst, int dx, int dy, const Picture& src, int sx, int sy, int w, int h, int scale, bool keyed) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Parts of the rectangle beyond the source leave the background showing.
            if (sx + x < 0 || sy + y < 0 || sx + x >= src.width || sy + y >= src.height) continue;
            const u8 c = src.At(sx + x, sy + y);
            if (keyed && c == 0) continue;
            // `k` walks the enlarged block row by row: at scale 3, k = 5 is column 2 of row 1.
            for (int k = 0; k < scale * scale; ++k) Put(dst, dx + x * scale + k % scale, dy + y * scale + k / scale, c);
        }
}

// The border lies one pixel outside the rectangle, so it covers none of the picture inside.
// Running from -1 to w and h fills the corners.
void Frame(Picture& p, int x, int y, int w, int h) {
    for (int i = -1; i <= w; ++i) Put(p, x + i, y - 1, kRule), Put(p, x + i, y + h, kRule);
    for (int i = -1; i <= h; ++i) Put(p, x - 1, y + i, kRule), Put(p, x + w, y + i, kRule);
}

// Only size and content count: a frame that merely moved to another place in the sheet is still
// the same.
bool SameFrame(const Picture& a, const FrameRect& ra, const Picture& b, const FrameRect& rb) {
    // The row under a frame holds its anchor dot: compare it too.
    if (ra.x2 - ra.x1 != rb.x2 - rb.x1 || ra.y2 - ra.y1 != rb.y2 - rb.y1) return false;
    // Corners are inclusive, so y1 = 10 and y2 = 12 compare rows 10 to 13: three rows of art and
    // the anchor row.
    for (int y = 0; y <= ra.y2 - ra.y1 + 1; ++y)
        for (int x = 0; x <= ra.x2 - ra.x1; ++x) {
            // The anchor row can fall below the bottom of a sheet. Missing from both counts as
            // equal, missing from one as a change.
            const bool in_a = ra.y1 + y < a.height, in_b = rb.y1 + y < b.height;
            if (in_a != in_b) return false;
            if (in_a && a.At(ra.x1 + x, ra.y1 + y) != b.At(rb.x1 + x, rb.y1 + y)) return false;
        }
    return true;
}

}  // namespace

// Rectangles are appended to `rects`, which is not cleared first. Their order in the file gives
// the frame numbers.
bool ReadFrameRects(const std::string& path, std::vector<FrameRect>* rects, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot open " + path;
        return false;
    }
    std::string line;
    int y_offset = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ';') continue;
        // A line starting with '!' ends the list; whatever follows is not read.
        if (line[0] == '!') break;
        if (line.rfind("yoffset=", 0) == 0) {
            // The offset applies to the rectangles after it until another replaces it; offsets do
            // not add up. With an offset of 200, rows 5 to 20 become 205 to 220.
            y_offset = LeadingInt(line.c_str() + 8);
            continue;
        }
        FrameRect r{};
        // A line without four numbers is skipped without an error and takes no frame number.
        if (std::sscanf(line.c_str(), "%d,%d,%d,%d", &r.x1, &r.y1, &r.x2, &r.y2) != 4) continue;
        r.y1 += y_offset;
        r.y2 += y_offset;
        rects->push_back(r);
    }
    return true;
}

std::vector<int> ChangedFrames(const Picture& before_sheet, const std::vector<FrameRect>& before,
                               const Picture& after_sheet, const std::vector<FrameRect>& after) {
    std::vector<int> changed;
    const size_t n = std::max(before.size(), after.size());
    for (size_t i = 0; i < n; ++i) {
        // The two size checks must come first, as they keep before[i] and after[i] within their
        // lists.
        if (i >= before.size() || i >= after.size() || !SameFrame(before_sheet, before[i], after_sheet, after[i]))
            changed.push_back(static_cast<int>(i));
    }
    return changed;
}

// Both pictures must have the same size, because `before` is read at the coordinates of `after`. A
// flood fill over the grid of cells then gathers the changed ones into areas.
std::vector<Area> ChangedAreas(const Picture& before, const Picture& after, int cell, int margin) {
    const int cols = (after.width + cell - 1) / cell, rows = (after.height + cell - 1) / cell;
    // A cell is 0 when unchanged, 1 when changed and not yet in an area, 2 once it has been taken.
    std::vector<int> mark(static_cast<size_t>(cols) * rows, 0);
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            if (before.At(x, y) != after.At(x, y)) mark[static_cast<size_t>(y / cell) * cols + x / cell] = 1;
    std::vector<Area> areas;
    std::vector<int> stack;
    for (int start = 0; start < cols * rows; ++start) {
        if (mark[static_cast<size_t>(start)] != 1) continue;
        // The box starts inside out, so the first cell taken sets all four sides.
        Area a{after.width, after.height, 0, 0};
        stack.push_back(start);
        mark[static_cast<size_t>(start)] = 2;
        while (!stack.empty()) {
            const int k = stack.back();
            stack.pop_back();
            const int cx = k % cols, cy = k / cols;
            a.x1 = std::min(a.x1, cx * cell);
            a.y1 = std::min(a.y1, cy * cell);
            // The last column and row of cells may reach past the picture, so the box is cut at
            // its edge.
            a.x2 = std::max(a.x2, std::min((cx + 1) * cell, after.width));
            a.y2 = std::max(a.y2, std::min((cy + 1) * cell, after.height));
            // Diagonal neighbours count as touching.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= cols || ny >= rows) continue;
                    int& m = mark[static_cast<size_t>(ny) * cols + nx];
                    if (m == 1) {
                        // Marked when pushed rather than when popped, so no cell enters the stack
                        // twice.
                        m = 2;
                        stack.push_back(ny * cols + nx);
                    }
                }
        }
        // The margin is added after joining, so two areas kept apart may still overlap here.
        areas.push_back({std::max(a.x1 - margin, 0), std::max(a.y1 - margin, 0), std::min(a.x2 + margin, after.width),
                         std::min(a.y2 + margin, after.height)});
    }
    return areas;
}

// Works in two passes: the first measures and places every entry, which gives the picture's
// height, and the second draws them.
Picture FrameReview(const Picture& before_sheet, const std::vector<FrameRect>& before, const Picture& after_sheet,
                    const std::vector<FrameRect>& after, const std::vector<int>& frames, int scale) {
    if (frames.empty()) return {};
    // Each entry: the number above, before and after side by side.
    struct Entry {
        int frame, w, h;
        // These point into the caller's lists, and are null where that sheet lacks the frame; that
        // half then stays blank.
        const FrameRect* b;
        const FrameRect* a;
    };
    std::vector<Entry> entries;
    for (int f : frames) {
        const FrameRect* b = f < static_cast<int>(before.size()) ? &before[static_cast<size_t>(f)] : nullptr;
        const FrameRect* a = f < static_cast<int>(after.size()) ? &after[static_cast<size_t>(f)] : nullptr;
        // Both halves take the larger of the two sizes, so a frame that changed size still fits.
        int w = 0, h = 0;
        for (const FrameRect* r : {b, a}) {
            if (!r) continue;
            w = std::max(w, (r->x2 - r->x1 + 1) * scale);
            h = std::max(h, (r->y2 - r->y1 + 1) * scale);
        }
        // The 14 holds the 10-pixel number and a space of 4. A 16 x 20 frame at scale 3 makes an
        // entry 2 * 48 + 18 = 114 wide and 60 + 14 + 12 = 86 high.
        entries.push_back({f, 2 * w + 3 * kGap, h + 14 + 2 * kGap, b, a});
    }
    constexpr int kWidth = 1200;
    int x = 0, y = 0, row_h = 0, total_h = 0;
    std::vector<std::pair<int, int>> places;
    for (const Entry& e : entries) {
        // The x > 0 test keeps an entry wider than the sheet from leaving an empty row before it;
        // Put cuts off its right end.
        if (x > 0 && x + e.w > kWidth) {
            x = 0;
            y += row_h;
            row_h = 0;
        }
        places.push_back({x, y});
        x += e.w;
        row_h = std::max(row_h, e.h);
        total_h = y + row_h;
    }
    Picture out = Blank(kWidth, total_h, after_sheet.palette);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const int ex = places[i].first + kGap, ey = places[i].second + kGap;
        Number(out, ex, ey, e.frame);
        // Undoes the width sum above: (114 - 18) / 2 = 48.
        const int half = (e.w - 3 * kGap) / 2;
        if (e.b)
            Copy(out, ex, ey + 14, before_sheet, e.b->x1, e.b->y1, e.b->x2 - e.b->x1 + 1, e.b->y2 - e.b->y1 + 1, scale, true);
        if (e.a)
            Copy(out, ex + half + kGap, ey + 14, after_sheet, e.a->x1, e.a->y1, e.a->x2 - e.a->x1 + 1,
                 e.a->y2 - e.a->y1 + 1, scale, true);
        for (int yy = ey + 14; yy < ey + e.h - 2 * kGap; ++yy) Put(out, ex + half + kGap / 2, yy, kRule);
    }
    return out;
}

// Stacks the areas in one column, unscaled, with a gap around each picture where the border is
// drawn.
Picture AreaReview(const Picture& before, const Picture& after, const std::vector<Area>& areas) {
    if (areas.empty()) return {};
    int w = 0, h = kGap;
    for (const Area& a : areas) {
        w = std::max(w, 2 * (a.x2 - a.x1) + 3 * kGap);
        h += (a.y2 - a.y1) + kGap;
    }
    Picture out = Blank(w, h, after.palette);
    int y = kGap;
    for (const Area& a : areas) {
        const int aw = a.x2 - a.x1, ah = a.y2 - a.y1;
        // Not keyed: colour 0 is copied like any other here.
        Copy(out, kGap, y, before, a.x1, a.y1, aw, ah, 1, false);
        Copy(out, 2 * kGap + aw, y, after, a.x1, a.y1, aw, ah, 1, false);
        Frame(out, kGap, y, aw, ah);
        Frame(out, 2 * kGap + aw, y, aw, ah);
        y += ah + kGap;
    }
    return out;
}
