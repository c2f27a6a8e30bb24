/*
 * Draws the splash picture and the icon as palette images. DrawSplash has the level pictures drawn
 * from the description, takes a cut of the backdrop at double size and stamps the title on it; the
 * title comes from RenderTitle, which turns FreeType glyphs into an on/off mask that StampTitle
 * then colours. DrawIcon needs nothing but a size and works out each pixel from simple shapes.
 */
#include "splash.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "backdrop.h"
#include "level_build.h"

namespace {

// The part of the souk the splash shows, doubled: stalls, awnings, the gate.
constexpr int kSceneX = 380, kSceneY = 300;

// One bit a pixel: where the title's letters are.
struct Mask {
    int width = 0, height = 0;
    std::vector<unsigned char> on;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[static_cast<size_t>(y) * width + x]; }
};

bool RenderTitle(const std::string& font, const char* text, int pixel_size, Mask* mask, std::string* error) {
    FT_Library library;
    if (FT_Init_FreeType(&library)) {
        *error = "cannot start FreeType";
        return false;
    }
    FT_Face face;
    if (FT_New_Face(library, font.c_str(), 0, &face)) {
        FT_Done_FreeType(library);
        *error = font + ": cannot open the font";
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
    // FreeType gives these metrics in 1/64 px, hence the shift by 6; the descender is negative
    // below the baseline, so its sign is turned round first.
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-face->size->metrics.descender >> 6);
    int width = 0;
    for (const char* c = text; *c; ++c) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_DEFAULT)) continue;
        width += static_cast<int>(face->glyph->advance.x >> 6);
    }
    // Four spare columns on each side, matching the pen's start at 4, for glyphs that reach beyond
    // their advance.
    mask->width = width + 8;
    mask->height = ascent + descent;
    mask->on.assign(static_cast<size_t>(mask->width) * mask->height, 0);
    int pen = 4;
    for (const char* c = text; *c; ++c) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_RENDER)) continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned col = 0; col < bitmap.width; ++col) {
                if (bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col] < 128) continue;
                int x = pen + face->glyph->bitmap_left + static_cast<int>(col);
                // `ascent` is the baseline's row and bitmap_top counts up from it: with an ascent
                // of 100 and a top of 80 the glyph begins at row 20.
                int y = ascent - face->glyph->bitmap_top + static_cast<int>(row);
                if (x >= 0 && y >= 0 && x < mask->width && y < mask->height) mask->on[static_cast<size_t>(y) * mask->width + x] = 1;
            }
        }
        pen += static_cast<int>(face->glyph->advance.x >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return true;
}

// The + 1 rounds the disc off: at radius 3 the limit is 10, so the offset (3, 1) counts, where 9
// would leave single points at the four ends.
bool Near(const Mask& mask, int x, int y, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius + 1 && mask.At(x + dx, y + dy)) return true;
    return false;
}

// Gold letters with a dark rim and a soft shadow, lit from the upper left.
void StampTitle(ArtCanvas* canvas, const Mask& mask, int left, int top) {
    for (int y = -8; y < mask.height + 8; ++y) {
        for (int x = -8; x < mask.width + 8; ++x) {
            int px = left + x, py = top + y;
            if (mask.At(x, y)) {
                // A letter pixel with no letter two px up and to the left lies on an edge facing
                // the light, which gives a narrow bevel.
                bool lit = !mask.At(x - 2, y - 2);
                float t = static_cast<float>(y) / static_cast<float>(mask.height);
                u8 c = lit ? pal::kGold.Lightest() : ToneFlat(pal::kGold, 5.0f - t * 4.0f, px, py);
                canvas->Put(px, py, c);
            } else if (Near(mask, x, y, 3)) {
                canvas->Put(px, py, pal::kInk.At(0));
            } else if (Near(mask, x - 6, y - 6, 3)) {
                canvas->Put(px, py, ShiftShade(canvas->At(px, py), -4));
            }
        }
    }
}

}  // namespace

bool DrawSplash(const LevelDesc& souk, const std::string& font, ArtCanvas* out, std::string* error) {
    LevelPictures pictures;
    if (!DrawLevelPictures(souk, &pictures, error)) return false;
    *out = ArtCanvas(kSplashWidth, kSplashHeight);
    for (int y = 0; y < kSplashHeight; ++y) {
        for (int x = 0; x < kSplashWidth; ++x) {
            int sx = std::min(kSceneX + x / 2, souk.width - 1), sy = std::min(kSceneY + y / 2, souk.height - 1);
            // The division below works in whole steps: 3 shades darker for y 0 to 35, 2 down to y
            // 80, 1 down to y 125 and none after.
            u8 c = pictures.backdrop.At(sx, sy);
            // a darker sky behind the title
            if (y < 170) c = ShiftShade(c, -static_cast<int>((170 - y) / 45));
            out->Put(x, y, c);
        }
    }
    Mask title;
    if (!RenderTitle(font, "Abu Zelbo", 112, &title, error)) return false;
    StampTitle(out, title, (kSplashWidth - title.width) / 2, 24);
    return true;
}

ArtCanvas DrawIcon(int size) {
    ArtCanvas icon(size, size);
    const float s = static_cast<float>(size) / 32.0f;
    auto in = [&](float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float fx = (static_cast<float>(x) + 0.5f) / s, fy = (static_cast<float>(y) + 0.5f) / s;  // in 32-px units
            // rounded square of night sky
            float cx = std::clamp(fx, 5.0f, 27.0f), cy = std::clamp(fy, 5.0f, 27.0f);
            // (cx, cy) is the nearest point of the inner square from 5 to 27. For (1, 1) that is
            // (5, 5), squared distance 32 against 25, so that corner pixel is left as the canvas
            // was made.
            if (!in(fx, fy, cx, cy, 5.0f)) continue;
            u8 c = pal::kBlue.At(fy < 16 ? 0 : 1);
            bool dome = fy >= 13 && fy < 24 && in(fx, fy, 16, 24, 10.5f);
            bool drum = fy >= 22 && fy < 29 && fx >= 6 && fx < 26;
            bool door = drum && fy >= 24 && std::abs(fx - 16) < 2.5f;
            bool finial = std::abs(fx - 16) < 1.0f && fy >= 9 && fy < 14;
            bool crescent = in(fx, fy, 16, 6, 4.2f) && !in(fx, fy, 17.8f, 4.8f, 3.6f);
            // Later shapes cover earlier ones: the drum hides the foot of the dome, and the door
            // is painted over the drum.
            if (dome) c = fx < 13 ? pal::kGold.Lightest() : pal::kGold.At(3);
            if (drum) c = fx < 10 ? pal::kCream.Lightest() : pal::kCream.At(3);
            if (door) c = pal::kGreen.At(2);
            if (finial || crescent) c = pal::kGold.Lightest();
            // Edge colour for the rounded corners only; the two range tests leave the straight
            // sides out.
            if (!in(fx, fy, cx, cy, 4.0f) && !(fx > 5 && fx < 27) && !(fy > 5 && fy < 27)) c = pal::kInk.At(1);
            icon.Put(x, y, c);
        }
    }
    return icon;
}
