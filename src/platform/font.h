// Fonts for the game's text: found among the installed fonts by family and
// weight, each of the 256 characters of Windows-1252 rasterised without
// smoothing the first time it is used, and drawn into 8-bit pictures as one
// colour index, so every pixel a text writes is exactly the colour asked
// for.
#pragma once

#include <cstddef>

#include "platform/types.h"

struct GameFont;

// An 8-bit picture to draw into: one colour index per pixel.
struct PixelTarget {
    u8* pixels;
    i32 pitch;  // bytes from one row to the next
    i32 width;
    i32 height;
};

// Where drawing may write: right and bottom are exclusive.
struct ClipBox {
    i32 left;
    i32 top;
    i32 right;
    i32 bottom;
};

// The path of the installed font of this family (bold or regular) in
// `out`. False when no such family is installed: the font matching would
// otherwise hand back some other family, and that is not what was asked.
// Look-ups share the font configuration they load until DoneFindingFonts.
// `usual_path`, when not null, is where the family's package normally puts
// it: a file there that holds that family and weight is taken without
// asking the font configuration, whose loading costs more than the rest of
// the start-up together.
bool FindFontFile(const char* family, bool bold, char* out, std::size_t out_size,
                  const char* usual_path = nullptr);
void DoneFindingFonts();

// Opens a font file at the largest size whose lines are at most
// `pixel_height` pixels high. Null when the file is not a usable font.
GameFont* OpenGameFont(const char* path, i32 pixel_height);
void CloseGameFont(GameFont* font);

// Height of one line of text in pixels.
i32 FontLineHeight(const GameFont* font);

// Width in pixels of `length` characters: the sum of their advances.
// Control characters take no room.
i32 FontTextWidth(const GameFont* font, const char* text, i32 length);

// Draws `length` characters with the line's top-left corner at (x, y),
// writing `colour` into each pixel of a glyph that lies inside `clip` and
// the target; nothing else is touched.
void FontDrawText(const GameFont* font, const char* text, i32 length, i32 x, i32 y, u8 colour,
                  const PixelTarget& target, const ClipBox& clip);

// The Unicode code point of a Windows-1252 byte (the five bytes the code
// page leaves open map to the C1 controls of the same value).
u32 Cp1252ToUnicode(u8 byte);

// The Windows-1252 byte of a Unicode code point, or -1 when the code page
// lacks it.
i32 UnicodeToCp1252(u32 code);

// Decodes the UTF-8 character at *text and moves *text past it; 0 at the
// end. A byte that does not start a well-formed character (a stray
// continuation, a cut sequence, an overlong form, a surrogate) gives
// kBadUtf8 and is skipped alone.
inline constexpr u32 kBadUtf8 = 0xFFFFFFFFu;
u32 NextUtf8(const char** text);
