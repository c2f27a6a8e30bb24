// The quiz's text goes through the game's fonts: the small quiz font for
// questions and answers, the menu font for the result phrase.
#include "graphics/text_draw.h"
#include "graphics/display.h"
#include "quiz/quiz.h"

namespace {

TextColour Colour(u32 colour) {
    return {static_cast<u8>(colour), static_cast<u8>(colour >> 8), static_cast<u8>(colour >> 16)};
}

TextRect PlayScreen() { return {0, 0, screen_width, screen_height}; }

i32 MeasureQuiz(const char* text) { return TextWidth(quiz_font, text); }

void DrawQuiz(const char* text, i32 x, i32 y, u32 colour) {
    const TextRect clip = PlayScreen();
    DrawTextLine(quiz_font, &clip, x, y, text, Colour(colour));
}

i32 MeasureBig(const char* text) { return TextWidth(menu_font, text); }

void DrawBig(const char* text, i32 x, i32 y, u32 colour) {
    const TextRect clip = PlayScreen();
    DrawTextLine(menu_font, &clip, x, y, text, Colour(colour));
}

}  // namespace

QuizText quiz_text = {MeasureQuiz, DrawQuiz, MeasureBig, DrawBig};
