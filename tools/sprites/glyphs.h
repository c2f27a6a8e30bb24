// Text and letter shapes from the installed Debian fonts through FreeType:
// Amiri for the Arabic letters, the Eastern digits and the calligraphy,
// Comic Neue for the banners, buttons and popups. Glyphs come back as masks
// (1 = ink) so the artwork can colour, shade and outline them.
#pragma once

#include <string>
#include <string_view>

#include "sprites/raster.h"

enum class FontFace { Amiri, AmiriBold, Comic, ComicBold };

struct TextMask {
    Canvas mask;       // 1 where the glyphs cover enough of a pixel
    int baseline = 0;  // row of the baseline within the mask
};

// Opens the fonts; false with a message when one is missing.
bool OpenFonts(std::string* error);
void CloseFonts();

// Lays out code points left to right at the given pixel size. Arabic text
// must be passed already shaped (presentation forms), in visual order from
// right to left reversed: LayoutRtl does that reversal for logical order.
// `threshold` is the coverage (0..255) that counts as ink: lower values
// give bolder strokes at small sizes.
TextMask RenderText(FontFace face, std::u32string_view text, int pixel_size, int threshold = 128);
TextMask RenderRtl(FontFace face, std::u32string_view logical, int pixel_size, int threshold = 128);
