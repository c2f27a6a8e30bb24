// Styled text: the menus, titles, prompts, the top message, the debug text
// and the name being typed, and the making of the game's four fonts.
#pragma once

#include <cstddef>

#include "graphics/text_draw.h"
#include "platform/types.h"

// Style bits. With several colour bits, white wins over red, red over
// blue, blue over grey; with none the text is black.
enum : i32 {
    TEXT_BLUE = 1,
    TEXT_RED = 2,
    TEXT_GREY = 4,
    TEXT_WHITE = 8,
    TEXT_FIXED_FONT = 16,
};

// Makes the four fonts, remaking any made before. A font that is not
// installed is reported, naming the package that brings it, and its text
// is then not drawn. Returns 1; 0 when the quiz font is missing, which
// stops the game with a message (StopWithError).
i32 CreateFonts();

struct FontChoice {
    GameFont** font;
    const char* family;
    bool bold;
    i32 height;              // of a line, in pixels
    const char* package;     // the Debian package that installs it
    const char* usual_path;  // where that package puts it
};
// CreateFonts from another table (tests ask for fonts that are missing).
i32 MakeFonts(const FontChoice* choices, i32 count);

// Finds one of the game's families (regular or bold), looking first where
// its Debian package puts it. False when it is not installed.
bool FindGameFontFile(const char* family, bool bold, char* out, std::size_t out_size);

// One line clipped to the rectangle, with a one-pixel black shadow.
void DrawStyledText(const TextRect* rect, const char* text, i32 style);
// Several lines, broken only at line feeds, clipped to the rectangle; no
// shadow.
void DrawTextBox(const TextRect* rect, const char* text, i32 style);
// One line of the name being typed, with a caret after it that shows for
// 400 ms and hides for 400 ms in turn.
void DrawNameText(const TextRect* rect, const char* text);
// The caret starts shown, with its first change due at once.
void ResetTextCaret();

// The colour and font a style asks for.
TextColour StyleColour(i32 style);
GameFont* StyleFont(i32 style);
