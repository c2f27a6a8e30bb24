// Drawing a line of text into an 8-bit surface in one exact palette
// colour, with the game's four fonts: the pieces the styled text of the
// menus, the quiz, the score tables and the message strip are built from.
#pragma once

#include "platform/font.h"
#include "platform/surface.h"
#include "platform/types.h"

struct TextRect {
    i32 left;
    i32 top;
    i32 right;
    i32 bottom;
};

struct TextColour {
    u8 red;
    u8 green;
    u8 blue;
};

inline constexpr TextColour kTextBlack = {0, 0, 0};
inline constexpr TextColour kTextBlue = {40, 70, 202};
inline constexpr TextColour kTextRed = {202, 70, 40};
inline constexpr TextColour kTextGrey = {160, 160, 160};
inline constexpr TextColour kTextWhite = {255, 255, 255};
inline constexpr TextColour kTextNameRed = {176, 16, 22};  // the name being typed
inline constexpr TextColour kTextOrange = {244, 116, 52};  // the message strip

// The four fonts; null until they are made, and when a font is not
// installed (its text is then not drawn).
extern GameFont* menu_font;   // menus, titles, prompts, name entry
extern GameFont* fixed_font;  // the debug text
extern GameFont* table_font;  // hiscore and personal-best rows
extern GameFont* quiz_font;   // quiz questions and answers, the message strip

// The palette entry text of this colour is written as: the one entry of
// the game palette holding exactly this colour, else the nearest.
u8 TextColourIndex(TextColour colour);

// Width in pixels of a line of text in a font.
i32 TextWidth(const GameFont* font, const char* text);

// One line with its top-left at (x, y) in the font and colour, clipped to
// `clip`, into the back buffer. The back buffer is unlocked around the
// drawing and locked again afterwards in every case, so callers that hold
// it locked (game-mode handlers) find it locked as before.
void DrawTextLine(const GameFont* font, const TextRect* clip, i32 x, i32 y, const char* text,
                  TextColour colour);
// The same into any 8-bit surface that is not locked (the message strip's).
void DrawTextOnSurface(DDSurface* surface, const GameFont* font, const TextRect* clip, i32 x, i32 y,
                       const char* text, TextColour colour);

// For drawings of several lines: Begin unlocks the back buffer and gives
// its pixels for drawing (false when there is no back buffer to draw on);
// End finishes and locks it again as described above. Every Begin is
// followed by an End with its result.
bool BeginBackBufferText(PixelTarget* target);
void EndBackBufferText(bool began);

// Writes `length` characters as one line into a picture: the common step
// of everything above.
void DrawTextPiece(const PixelTarget& target, const GameFont* font, const TextRect* clip, i32 x, i32 y,
                   const char* text, i32 length, TextColour colour);
