/*
 * Turns strings into ink masks through FreeType. The library and face handles are shared by the
 * whole file, so OpenFonts must succeed before text is rendered, and after CloseFonts it must run
 * again. Rendering measures all glyphs first, then paints them into one mask; right-to-left text
 * is reversed and takes the same path.
 */
#include "sprites/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

namespace {

// Keep the order of FontFace, whose values index `faces`.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf",
    "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Bold.ttf",
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
};
constexpr const char* kFontPackages[] = {"fonts-hosny-amiri", "fonts-hosny-amiri", "fonts-comic-neue",
                                         "fonts-comic-neue"};

FT_Library library = nullptr;
FT_Face faces[4] = {};

struct Placed {
    int x, y;  // top-left of the bitmap relative to pen origin on the baseline
    int w, h;
    std::vector<u8> ink;
};

}  // namespace

bool OpenFonts(std::string* error) {
    if (library) return true;
    if (FT_Init_FreeType(&library) != 0) {
        *error = "cannot start FreeType";
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (FT_New_Face(library, kFontFiles[i], 0, &faces[i]) != 0) {
            *error = std::string("cannot open font ") + kFontFiles[i] + " (install " + kFontPackages[i] + ")";
            // Frees the faces opened so far and clears `library`, so a later call starts afresh
            // instead of returning true early.
            CloseFonts();
            return false;
        }
    }
    return true;
}

void CloseFonts() {
    // Faces go before the library, since FT_Done_FreeType destroys any still open and would leave
    // these handles dangling.
    for (FT_Face& f : faces) {
        if (f) FT_Done_Face(f);
        f = nullptr;
    }
    if (library) FT_Done_FreeType(library);
    library = nullptr;
}

TextMask RenderText(FontFace which, std::u32string_view text, int pixel_size, int threshold) {
    FT_Face face = faces[static_cast<int>(which)];
    TextMask out;
    if (!face) return out;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
    std::vector<Placed> placed;
    // These starting bounds keep the pen origin inside and the mask at least 1 x 1, even for empty
    // text.
    int pen = 0, left = 0, right = 1, top = 0, bottom = 1;
    for (char32_t cp : text) {
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        // FreeType measures bitmap_top upwards, while rows here grow downwards: a top of 12 with
        // 15 rows spans rows -12..2, giving baseline 12.
        Placed p{pen + g->bitmap_left, -g->bitmap_top, static_cast<int>(g->bitmap.width),
                 static_cast<int>(g->bitmap.rows), {}};
        // The ink is copied because the next FT_Load_Glyph reuses the slot.
        p.ink.resize(static_cast<size_t>(p.w * p.h));
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                p.ink[static_cast<size_t>(y * p.w + x)] = g->bitmap.buffer[y * g->bitmap.pitch + x] >= threshold;
        if (p.w > 0 && p.h > 0) {
            left = std::min(left, p.x);
            right = std::max(right, p.x + p.w);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y + p.h);
        }
        // Advances are in 64ths of a pixel: 640 moves the pen 10.
        pen += static_cast<int>(g->advance.x >> 6);
        placed.push_back(std::move(p));
    }
    // Counts trailing advance, so a final space still widens the mask.
    right = std::max(right, pen);
    out.mask = Canvas(right - left, bottom - top);
    out.baseline = -top;
    for (const Placed& p : placed)
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.ink[static_cast<size_t>(y * p.w + x)]) out.mask.Set(p.x - left + x, p.y - top + y, 1);
    return out;
}

TextMask RenderRtl(FontFace face, std::u32string_view logical, int pixel_size, int threshold) {
    const std::u32string visual(logical.rbegin(), logical.rend());
    return RenderText(face, visual, pixel_size, threshold);
}
