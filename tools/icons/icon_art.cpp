/*
 * Draws the hero's standing frame on a rounded tile, once as an RGBA bitmap and once as SVG text.
 * LoadHeroFrame must run first: it supplies the colour indices and the palette that both drawings
 * use. DrawIcon samples TileAt for the background and then stamps the enlarged hero over it, while
 * IconSvg describes the same tile with shapes and the hero with rectangles. Both take their
 * geometry from the constants below, their colours from TileColoursOf and the hero's position from
 * PlaceHero, so a change there alters both outputs. WritePngRgba saves the bitmap through libpng.
 */
#include "icon_art.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/palette.h"
#include "graphics/iff.h"
#include "graphics/sprite_bank.h"
#include "playfield/hero_sequences.h"

namespace {

// The tile is laid out on a 256-unit square and scaled to each size.
constexpr float kUnits = 256.0f;
// The tile's outer edge lies 8 units in from the icon's edge and the rim is 8 units wide, so the
// sky begins 16 units in.
constexpr float kInset = 8.0f;
constexpr float kCorner = 44.0f;
constexpr float kRim = 8.0f;
// The crescent: a gold disc with a disc of sky cut out of its upper right.
constexpr float kMoonX = 190.0f, kMoonY = 62.0f, kMoonR = 28.0f;
// The centres are about 15.6 units apart, which leaves a crescent 28 + 15.6 - 24 = 19.6 units
// thick at its widest, on the lower left.
constexpr float kCutX = 202.0f, kCutY = 52.0f, kCutR = 24.0f;
// The glow behind the hero, so his dark outline stands clear of the sky.
constexpr float kGlowY = 150.0f, kGlowR = 96.0f;
// Small icons have room for his head and shoulders only.
constexpr int kBustRows = 12;
// Where the feet of the whole figure stand, in units from the top.
constexpr float kFeetY = 222.0f;
// 4 x 4 samples a pixel for the edges of the tile and the moon.
constexpr int kSamples = 4;

// Channels run from 0 to 255 but are kept as floats, so blends and sums of samples are rounded
// only when the pixel is stored.
struct Rgb {
    float r, g, b;
};

Rgb Colour(const std::array<u8, 768>& palette, u8 index) {
    return {static_cast<float>(palette[index * 3u]), static_cast<float>(palette[index * 3u + 1]),
            static_cast<float>(palette[index * 3u + 2])};
}

// t isn't clamped; the callers keep it between 0 (all a) and 1 (all b).
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// The distance from a point to the edge of the rounded square inset by `in`,
// negative inside.
float RoundedSquareDistance(float x, float y, float in) {
    const float half = kUnits / 2 - in;
    // The radius shrinks as the inset grows, from 44 at the tile's edge to 36 at the inside of the
    // rim, so both curves share a centre and the rim keeps its width round the corners.
    const float radius = std::max(kCorner - (in - kInset), 0.0f);
    // qx and qy are measured from the lines through the corner circles' centres. Taking the
    // absolute value folds all four corners into one.
    const float qx = std::fabs(x - kUnits / 2) - (half - radius);
    const float qy = std::fabs(y - kUnits / 2) - (half - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // Near a corner the square root gives the distance to the circle's centre; along a flat side
    // only one of ox and oy is above 0. For the point (8, 128) with an inset of 8, qx is 120 - 76
    // = 44 and oy is 0, so the result is 44 - 44 = 0, exactly on the edge.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

bool InDisc(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

struct TileColours {
    Rgb sky_top, sky_bottom, glow, rim, moon;
};

// The colours come from the sheet's own palette but are picked by the game's ramp positions, so
// the sheet has to use the layout in palette.h.
TileColours TileColoursOf(const std::array<u8, 768>& palette) {
    return {Colour(palette, pal::kSky.At(0)), Colour(palette, pal::kSky.At(3)), Colour(palette, pal::kSky.At(6)),
            Colour(palette, pal::kGold.At(2)), Colour(palette, pal::kGold.At(4))};
}

// The tile at one point in units: its colour and whether it is covered.
bool TileAt(const TileColours& c, float x, float y, bool moon, Rgb* out) {
    // Outside the tile `out` is left unset, so the caller must check the result before using it.
    if (RoundedSquareDistance(x, y, kInset) > 0) return false;
    if (RoundedSquareDistance(x, y, kInset + kRim) > 0) {
        *out = c.rim;
        return true;
    }
    Rgb sky = Mix(c.sky_top, c.sky_bottom, (y - kInset) / (kUnits - 2 * kInset));
    const float glow = 1.0f - std::sqrt((x - kUnits / 2) * (x - kUnits / 2) + (y - kGlowY) * (y - kGlowY)) / kGlowR;
    // The strength falls from 0.45 at the centre to 0 at kGlowR. Halfway out it is 0.45 * 0.5 *
    // 0.5, about 0.11, which is the middle stop of the SVG's glow gradient.
    if (glow > 0) sky = Mix(sky, c.glow, 0.45f * glow * glow);
    if (moon && InDisc(x, y, kMoonX, kMoonY, kMoonR) && !InDisc(x, y, kCutX, kCutY, kCutR)) sky = c.moon;
    *out = sky;
    return true;
}

// Rows of the hero shown, icon pixels per hero pixel, and the top left corner of the figure in
// icon pixels.
struct Placement {
    int rows, scale, left, top;
};

Placement PlaceHero(const IndexedPicture& hero, int size) {
    Placement p{ShownRows(hero, size), HeroScale(hero, size), 0, 0};
    // An odd leftover pixel goes to the right-hand side.
    p.left = (size - hero.width * p.scale) / 2;
    if (p.rows < hero.height) {
        // The bust rests on the inside of the rim, like a portrait.
        const int rim = static_cast<int>(std::ceil((kInset + kRim) * static_cast<float>(size) / kUnits));
        p.top = size - rim - p.rows * p.scale;
    } else {
        // The figure is placed by its feet rather than its head, so its height doesn't move the
        // ground line: row 222 at size 256, row 56 (55.5 rounded) at size 64.
        p.top = static_cast<int>(std::lround(kFeetY * static_cast<float>(size) / kUnits)) - hero.height * p.scale;
    }
    return p;
}

// Whole figures take up to this much of the icon's height; a bust up to
// this much of its height and of its width.
constexpr float kFullHeight = 0.78f;
constexpr float kBustHeight = 0.8f;
constexpr float kBustWidth = 0.9f;

// The largest whole enlargement that fits, which may be 0. A hero 40 rows high gets floor(199.68 /
// 40) = 4 at size 256. ShownRows uses this number to choose between the whole figure and the bust.
int FullScale(const IndexedPicture& hero, int size) {
    return static_cast<int>(std::floor(static_cast<float>(size) * kFullHeight / static_cast<float>(hero.height)));
}

// One hero row as runs of one colour: x, length, colour.
struct Run {
    int x, length;
    u8 colour;
};

// Transparent stretches produce no run, so a row 0 0 5 5 5 2 becomes {2, 3, 5} and {5, 1, 2}.
// Merging equal neighbours keeps the number of SVG rectangles down.
std::vector<Run> RowRuns(const IndexedPicture& hero, int y) {
    std::vector<Run> runs;
    for (int x = 0; x < hero.width;) {
        const u8 c = hero.At(x, y);
        int end = x + 1;
        while (end < hero.width && hero.At(end, y) == c) ++end;
        if (c != 0) runs.push_back({x, end - x, c});
        x = end;
    }
    return runs;
}

std::string Hex(Rgb c) {
    // Exactly room for the hash sign, six digits and the closing zero, which holds as long as each
    // channel is within 0..255.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c.r)),
                  static_cast<int>(std::lround(c.g)), static_cast<int>(std::lround(c.b)));
    return text;
}

}  // namespace

// Nothing is written to `out` until all checks have passed, so a failed call leaves it as it was.
// Each return after the bank has loaded frees it again.
bool LoadHeroFrame(const std::string& data_dir, IndexedPicture* out, std::string* error) {
    const std::string base = data_dir + "/zelbo01m";
    if (LoadSpriteBank(base.c_str(), pal::kAnchorMarker) <= 0) {
        *error = SpriteBankError();
        return false;
    }
    const u32 frame = static_cast<u32>(SEQ_STAND_RIGHT[0]);
    if (!IsSpriteFrame(frame)) {
        *error = "the sprite sheet has no frame " + std::to_string(frame);
        FreeSpriteBank();
        return false;
    }
    // The sheet is read a second time just for its palette; the pixels come from the bank. It
    // starts zeroed because the failure path frees it too.
    IffImage sheet{};
    const int code = LoadIffImage(&sheet, (base + ".lbm").c_str());
    if (code != IFF_OK) {
        *error = base + ".lbm: " + IffErrorText(code);
        FreeIffImage(&sheet);
        FreeSpriteBank();
        return false;
    }
    std::memcpy(out->palette.data(), sheet.palette, 768);
    FreeIffImage(&sheet);

    // The frame record: its header, then each row as a skip, a count and
    // the row's colours.
    const u8* record = SpriteFrameRecord(frame);
    const SpriteFrameHeader header = ReadFrameHeader(record);
    out->width = header.width;
    out->height = header.height;
    // Filling with 0 makes the skipped and trailing pixels of each row transparent, as the loop
    // below writes only the stored ones.
    out->pixels.assign(static_cast<std::size_t>(header.width * header.height), 0);
    const u8* row = record + SPRITE_FRAME_HEADER;
    for (int y = 0; y < header.height; ++y) {
        const int skip = row[0], count = row[1];
        // A row stored as 3 2 120 121 puts 120 in column 3 and 121 in column 4. Pixels past the
        // width are dropped, yet the step to the next row still uses the full count, otherwise all
        // later rows would be read from the wrong place.
        for (int i = 0; i < count && skip + i < header.width; ++i)
            out->pixels[static_cast<std::size_t>(y * header.width + skip + i)] = row[2 + i];
        row += 2 + count;
    }
    // The bank is freed only here because the loop above reads the frame record up to its last
    // row.
    FreeSpriteBank();
    return true;
}

// The whole figure appears only where it can be enlarged at least three times; below that the top
// kBustRows rows are shown larger instead.
int ShownRows(const IndexedPicture& hero, int size) {
    return FullScale(hero, size) >= 3 ? hero.height : std::min(kBustRows, hero.height);
}

int HeroScale(const IndexedPicture& hero, int size) {
    const int rows = ShownRows(hero, size);
    if (rows == hero.height) return FullScale(hero, size);
    // At size 32 the height allows 25 / 12 = 2. The smaller of the two limits wins, and the result
    // never drops below 1, so the bust can't vanish.
    const int by_height = static_cast<int>(static_cast<float>(size) * kBustHeight) / rows;
    const int by_width = static_cast<int>(static_cast<float>(size) * kBustWidth) / std::max(hero.width, 1);
    return std::max(1, std::min(by_height, by_width));
}

RgbaPicture DrawIcon(const IndexedPicture& hero, int size) {
    // Every pixel starts fully transparent, which is what the area outside the tile keeps.
    RgbaPicture icon{size, size, std::vector<u8>(static_cast<std::size_t>(size * size * 4), 0)};
    const TileColours colours = TileColoursOf(hero.palette);
    // Behind a bust the crescent would peep out around his head.
    const bool moon = ShownRows(hero, size) == hero.height;
    const float unit = kUnits / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgb sum{0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    Rgb c;
                    // Samples sit at the middle of each sixteenth of the pixel, at 0.125, 0.375,
                    // 0.625 and 0.875 along each axis, then are scaled to tile units.
                    const float ux = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) * unit;
                    const float uy = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) * unit;
                    if (!TileAt(colours, ux, uy, moon, &c)) continue;
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                    ++covered;
                }
            if (covered == 0) continue;
            u8* p = &icon.rgba[static_cast<std::size_t>((y * size + x) * 4)];
            // The colour is averaged over the covered samples only and the coverage goes into
            // alpha, so edge pixels don't darken. With 4 of 16 samples covered, alpha is 63.75,
            // rounded to 64.
            p[0] = static_cast<u8>(std::lround(sum.r / static_cast<float>(covered)));
            p[1] = static_cast<u8>(std::lround(sum.g / static_cast<float>(covered)));
            p[2] = static_cast<u8>(std::lround(sum.b / static_cast<float>(covered)));
            p[3] = static_cast<u8>(std::lround(255.0f * static_cast<float>(covered) / (kSamples * kSamples)));
        }

    const Placement at = PlaceHero(hero, size);
    for (int y = 0; y < at.rows * at.scale; ++y)
        for (int x = 0; x < hero.width * at.scale; ++x) {
            // Integer division repeats each hero pixel in a scale x scale block. These pixels
            // replace the tile outright and are fully opaque, with no smoothing.
            const u8 index = hero.At(x / at.scale, y / at.scale);
            const int px = at.left + x, py = at.top + y;
            if (index == 0 || px < 0 || py < 0 || px >= size || py >= size) continue;
            const Rgb c = Colour(hero.palette, index);
            u8* p = &icon.rgba[static_cast<std::size_t>((py * size + px) * 4)];
            p[0] = static_cast<u8>(c.r);
            p[1] = static_cast<u8>(c.g);
            p[2] = static_cast<u8>(c.b);
            p[3] = 255;
        }
    return icon;
}

std::string IconSvg(const IndexedPicture& hero) {
    const TileColours c = TileColoursOf(hero.palette);
    // At 256 pixels one icon pixel equals one unit, so the result of PlaceHero can be used
    // directly as SVG coordinates.
    const int size = static_cast<int>(kUnits);
    const Placement at = PlaceHero(hero, size);
    const auto num = [](float v) {
        char text[16];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        return std::string(text);
    };
    const float half_rim = kRim / 2;
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        "  <defs>\n"
        "    <linearGradient id=\"sky\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" + num(kInset) +
        "\" x2=\"0\" y2=\"" + num(kUnits - kInset) + "\">\n"
        "      <stop offset=\"0\" stop-color=\"" + Hex(c.sky_top) + "\"/>\n"
        "      <stop offset=\"1\" stop-color=\"" + Hex(c.sky_bottom) + "\"/>\n"
        "    </linearGradient>\n"
        "    <radialGradient id=\"glow\" gradientUnits=\"userSpaceOnUse\" cx=\"128\" cy=\"" + num(kGlowY) +
        "\" r=\"" + num(kGlowR) + "\">\n"
        "      <stop offset=\"0\" stop-color=\"" + Hex(c.glow) + "\" stop-opacity=\"0.45\"/>\n"
        "      <stop offset=\"0.5\" stop-color=\"" + Hex(c.glow) + "\" stop-opacity=\"0.11\"/>\n"
        "      <stop offset=\"1\" stop-color=\"" + Hex(c.glow) + "\" stop-opacity=\"0\"/>\n"
        "    </radialGradient>\n"
        "  </defs>\n";
    // An SVG stroke straddles its path, so the square is drawn along the middle of the rim: 12
    // units in, 232 wide, with a radius of 40. The stroke then covers 8 to 16 units, as in TileAt.
    const std::string square = "x=\"" + num(kInset + half_rim) + "\" y=\"" + num(kInset + half_rim) +
                               "\" width=\"" + num(kUnits - 2 * kInset - kRim) + "\" height=\"" +
                               num(kUnits - 2 * kInset - kRim) + "\" rx=\"" + num(kCorner - half_rim) + "\"";
    svg += "  <rect " + square + " fill=\"url(#sky)\" stroke=\"" + Hex(c.rim) + "\" stroke-width=\"" + num(kRim) +
           "\"/>\n";
    svg += "  <rect " + square + " fill=\"url(#glow)\"/>\n";
    // The cut-out disc is painted with the sky's own gradient, which lines
    // up with the tile's because both are in the same user space.
    svg += "  <circle cx=\"" + num(kMoonX) + "\" cy=\"" + num(kMoonY) + "\" r=\"" + num(kMoonR) + "\" fill=\"" +
           Hex(c.moon) + "\"/>\n";
    // It must follow the gold disc to cover it. Its nearest point is about 98.8 units from the
    // glow's centre, beyond the glow's radius of 96, so plain sky is the right colour here.
    svg += "  <circle cx=\"" + num(kCutX) + "\" cy=\"" + num(kCutY) + "\" r=\"" + num(kCutR) +
           "\" fill=\"url(#sky)\"/>\n";
    // Without crisp edges, smoothing could show thin seams between neighbouring squares.
    svg += "  <g shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < at.rows; ++y)
        for (const Run& run : RowRuns(hero, y))
            svg += "    <rect x=\"" + std::to_string(at.left + run.x * at.scale) + "\" y=\"" +
                   std::to_string(at.top + y * at.scale) + "\" width=\"" + std::to_string(run.length * at.scale) +
                   "\" height=\"" + std::to_string(at.scale) + "\" fill=\"" +
                   Hex(Colour(hero.palette, run.colour)) + "\"/>\n";
    svg += "  </g>\n</svg>\n";
    return svg;
}

bool WritePngRgba(const std::string& path, const RgbaPicture& picture, std::string* error) {
    png_image image;
    // Clearing the structure and setting its version is what libpng's simplified interface
    // requires before a write.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are packed without gaps, as DrawIcon makes
    // them. On failure it leaves its reason in image.message.
    if (!png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr)) {
        *error = path + ": " + image.message;
        return false;
    }
    return true;
}
