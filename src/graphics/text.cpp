#include "graphics/text.h"

#include <cstdio>
#include <cstring>

#include "core/messages.h"
#include "core/state.h"

namespace {

// The quiz font: DejaVu Sans with lines of 13 pixels (11-pixel letters,
// capitals 8 high), hinted for one-colour pixels. At lines of 10 its v,
// w, x, y and G lost strokes ("You hare", "Oold"). Of the fonts that draw
// every character whole at this size, it is the one OCR reads back best
// (99.2 % of the bank's characters, against 97.5 % for Lucida Sans's and
// 97.1 % for Helvetica's 10-pixel bitmaps), and a child reads it as well.
const FontChoice kFonts[] = {
    {&menu_font, "Comic Neue", true, 20, "fonts-comic-neue", "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"},
    {&fixed_font, "Liberation Mono", true, 20, "fonts-liberation",
     "/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf"},
    {&table_font, "Liberation Sans", true, 18, "fonts-liberation",
     "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"},
    {&quiz_font, "DejaVu Sans", false, 13, "fonts-dejavu-core", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
};

constexpr u32 CARET_PHASE_MS = 400;
constexpr i32 CARET_WIDTH = 2;

i32 caret_on = 1;
u32 caret_toggle_time = 0;

i32 LengthOf(const char* text) { return static_cast<i32>(std::strlen(text)); }

void ReportMissingFont(const FontChoice& choice) {
    std::fprintf(stderr, "abuzelbo: the font \"%s%s\" is not installed (Debian package %s)\n", choice.family,
                 choice.bold ? " Bold" : "", choice.package);
    ErrorBox("The font \"%s%s\" is not installed, so some of the game's text cannot be shown.\n"
             "Install the Debian package %s to see it.",
             choice.family, choice.bold ? " Bold" : "", choice.package);
}

// The quiz cannot be played without its text: a game that went on would
// wait for an answer to a question nobody can see.
void ReportMissingQuizFont(const FontChoice& choice) {
    StopWithError("The font \"%s\" of the quiz is not installed, so the quiz could not show its questions.\n"
                  "Install the Debian package %s and start the game again.",
                  choice.family, choice.package);
}

// The caret: a line 2 pixels wide from 3 below the top to 5 above the
// bottom of the rectangle.
void DrawCaret(const PixelTarget& target, const TextRect* rect, i32 x) {
    const u8 colour = TextColourIndex(kTextWhite);
    for (i32 y = rect->top + 3; y < rect->bottom - 5; y++) {
        if (y < 0 || y >= target.height) continue;
        for (i32 px = x; px < x + CARET_WIDTH; px++)
            if (px >= 0 && px < target.width) target.pixels[y * target.pitch + px] = colour;
    }
}

}  // namespace

bool FindGameFontFile(const char* family, bool bold, char* out, std::size_t out_size) {
    const char* usual_path = nullptr;
    for (const FontChoice& choice : kFonts)
        if (std::strcmp(choice.family, family) == 0 && choice.bold == bold) usual_path = choice.usual_path;
    return FindFontFile(family, bold, out, out_size, usual_path);
}

i32 CreateFonts() { return MakeFonts(kFonts, static_cast<i32>(sizeof kFonts / sizeof kFonts[0])); }

i32 MakeFonts(const FontChoice* choices, i32 count) {
    bool reported = false;
    bool quiz_missing = false;
    for (i32 i = 0; i < count; i++) {
        const FontChoice& choice = choices[i];
        CloseGameFont(*choice.font);
        *choice.font = nullptr;
        char path[1024];
        if (FindGameFontFile(choice.family, choice.bold, path, sizeof path))
            *choice.font = OpenGameFont(path, choice.height);
        if (*choice.font) continue;
        if (choice.font == &quiz_font) {
            quiz_missing = true;
            ReportMissingQuizFont(choice);
        } else if (!reported) {
            // One message box is enough; the rest go to the error output.
            ReportMissingFont(choice);
            reported = true;
        } else {
            std::fprintf(stderr, "abuzelbo: the font \"%s\" is not installed (Debian package %s)\n", choice.family,
                         choice.package);
        }
    }
    DoneFindingFonts();
    return quiz_missing ? 0 : 1;
}

TextColour StyleColour(i32 style) {
    if (style & TEXT_WHITE) return kTextWhite;
    if (style & TEXT_RED) return kTextRed;
    if (style & TEXT_BLUE) return kTextBlue;
    if (style & TEXT_GREY) return kTextGrey;
    return kTextBlack;
}

GameFont* StyleFont(i32 style) { return (style & TEXT_FIXED_FONT) ? fixed_font : menu_font; }

void DrawStyledText(const TextRect* rect, const char* text, i32 style) {
    if (!rect || !text) return;
    const GameFont* font = StyleFont(style);
    const i32 length = LengthOf(text);
    PixelTarget target{};
    const bool began = BeginBackBufferText(&target);
    if (began) {
        DrawTextPiece(target, font, rect, rect->left + 1, rect->top + 1, text, length, kTextBlack);
        DrawTextPiece(target, font, rect, rect->left, rect->top, text, length, StyleColour(style));
    }
    EndBackBufferText(began);
}

void DrawTextBox(const TextRect* rect, const char* text, i32 style) {
    if (!rect || !text) return;
    const GameFont* font = StyleFont(style);
    const i32 line_height = FontLineHeight(font);
    PixelTarget target{};
    const bool began = BeginBackBufferText(&target);
    if (began) {
        i32 y = rect->top;
        const char* line = text;
        while (y < rect->bottom) {
            const char* end = std::strchr(line, '\n');
            i32 length = end ? static_cast<i32>(end - line) : LengthOf(line);
            if (length > 0 && line[length - 1] == '\r') length--;
            DrawTextPiece(target, font, rect, rect->left, y, line, length, StyleColour(style));
            if (!end) break;
            line = end + 1;
            y += line_height;
        }
    }
    EndBackBufferText(began);
}

void ResetTextCaret() {
    caret_on = 1;
    caret_toggle_time = 0;
}

void DrawNameText(const TextRect* rect, const char* text) {
    if (!rect || !text) return;
    if (now_ms > caret_toggle_time) {
        caret_on = !caret_on;
        caret_toggle_time = now_ms + CARET_PHASE_MS;
    }
    const i32 length = LengthOf(text);
    PixelTarget target{};
    const bool began = BeginBackBufferText(&target);
    if (began) {
        DrawTextPiece(target, menu_font, rect, rect->left, rect->top, text, length, kTextNameRed);
        if (caret_on) DrawCaret(target, rect, rect->left + FontTextWidth(menu_font, text, length));
    }
    EndBackBufferText(began);
}
