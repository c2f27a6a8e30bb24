// Text drawing with the game's fonts.
#pragma once

#include "platform/types.h"

struct TextRect {
    i32 left;
    i32 top;
    i32 right;
    i32 bottom;
};

// Style bits: 1 blue, 2 red, 4 grey, 8 white, 16 the fixed font.
// One line clipped to the rectangle, with a shadow.
void DrawStyledText(const TextRect* rect, const char* text, i32 style);
// Several lines, no shadow.
void DrawTextBox(const TextRect* rect, const char* text, i32 style);
// Makes the four fonts; returns 1.
i32 CreateFonts();
