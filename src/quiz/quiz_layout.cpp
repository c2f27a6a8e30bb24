// The question and its answers laid out in lines, and the lines drawn with
// the answer under the pointer lit up.
#include <cstring>

#include "core/game_mode.h"
#include "input/pointer.h"
#include "play/screens.h"
#include "quiz/quiz.h"

namespace {

// Packs red into the low byte: Rgb(52, 116, 244) is 0x00F47434.
constexpr u32 Rgb(u32 r, u32 g, u32 b) { return r | g << 8 | b << 16; }

constexpr u32 kQuestionColour = Rgb(220, 200, 220);
constexpr u32 kAnswerColour = Rgb(52, 116, 244);
constexpr u32 kAnswerHoverColour = Rgb(244, 116, 52);
constexpr u32 kAnswerPressedColour = Rgb(220, 220, 220);
constexpr u32 kShadowColour = Rgb(0, 0, 0);

constexpr i32 kQuestionWidth = 300;
constexpr i32 kAnswerWidth = 260;
constexpr i32 kWrapMaxLines = 10;
constexpr i32 kAnswerGap = 4;  // extra room where one answer's lines end and the next one's begin

// Appends as much of `text` as the line has room for.
void Append(char* line, const char* text, std::size_t length) {
    const std::size_t used = std::strlen(line);
    // One byte is kept for the NUL, so text beyond 79 characters is cut off.
    const std::size_t room = kQuizLineChars - 1 - used;
    const std::size_t n = length < room ? length : room;
    std::memcpy(line + used, text, n);
    line[used + n] = 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void AddLine(QuizLineList* list, const char* text, i32 width, i32 x, i32 answer, u32 normal, u32 hover,
             u32 pressed) {
    // The four answers share one list, so lines past the sixteenth are dropped, whichever answer
    // they belong to.
    if (list->line_count >= kQuizMaxLines) return;
    QuizLine& line = list->lines[list->line_count++];
    // Also gives Append the empty string it needs, since it looks for the end of the existing
    // text.
    std::memset(&line, 0, sizeof line);
    Append(line.text, text, std::strlen(text));
    line.normal_colour = normal;
    line.hover_colour = hover;
    line.pressed_colour = pressed;
    line.width = width;
    line.x = x;
    line.answer = answer;
}

void ClearLines(QuizLineList* list) {
    list->line_count = 0;
    list->first_line = 0;
    list->lines_drawn = 0;
}

}  // namespace

// Adds words to the current line until one no longer fits, then closes the line and records its
// width. Both arrays must have room for max_lines entries.
i32 WrapText(char lines[][kQuizLineChars], const char* text, i32 max_width, i32 max_lines, i32 widths[]) {
    if (max_lines < 1) return 0;
    const i32 blank = quiz_text.measure(" ");
    i32 line = 0;
    i32 width = 0;
    lines[0][0] = 0;
    const char* p = text;
    for (;;) {
        while (*p && IsBlank(*p)) ++p;
        if (!*p) break;
        const char* word = p;
        while (*p && !IsBlank(*p)) ++p;
        const std::size_t length = static_cast<std::size_t>(p - word);
        char measured[kQuizLineChars];
        // Only the first 79 characters of a longer word are measured, as many as a line can hold.
        const std::size_t shown = length < sizeof measured - 1 ? length : sizeof measured - 1;
        std::memcpy(measured, word, shown);
        measured[shown] = 0;
        const i32 w = quiz_text.measure(measured);

        bool placed = false;
        bool full = false;
        // The limit itself is excluded. With a limit of 300 and a blank of 5, a 290-pixel word
        // gets its blank and the line stays open at 295; a 296-pixel word fits, but its blank
        // would make 301, so the line closes without it.
        if (width + w < max_width) {
            Append(lines[line], word, length);
            width += w;
            placed = true;
            if (width + blank < max_width) {
                Append(lines[line], " ", 1);
                width += blank;
            } else {
                full = true;
            }
        } else {
            full = true;
        }
        if (!full) continue;
        widths[line] = width;
        // At the line limit the rest of the text is dropped, including a word that has just failed
        // to fit.
        if (++line >= max_lines) return line;
        lines[line][0] = 0;
        width = 0;
        if (!placed) {
            // Placed even when it is wider than the line on its own.
            Append(lines[line], word, length);
            Append(lines[line], " ", 1);
            width = w + blank;
        }
    }
    widths[line] = width;
    // The last line is still empty when the final word closed the one before it, or when the text
    // had no words; it is then not counted.
    return width > 0 ? line + 1 : line;
}

i32 LayOutQuestion(const QuizBank* bank, i32 number) {
    QuizQuestion q;
    // The question is read into a local copy before either list is cleared, so a failure leaves
    // the one on screen intact.
    if (!bank || !GetQuizQuestion(&q, bank, number)) return -1;

    char wrapped[kWrapMaxLines][kQuizLineChars];
    i32 widths[kWrapMaxLines];
    ClearLines(&question_lines);
    const i32 question_count = WrapText(wrapped, q.text, kQuestionWidth, kWrapMaxLines, widths);
    for (i32 i = 0; i < question_count; ++i)
        AddLine(&question_lines, wrapped[i], widths[i], question_lines.left, -1, kQuestionColour, kQuestionColour,
                kQuestionColour);

    ClearLines(&answer_lines);
    for (i32 a = 0; a < 4; ++a) {
        // The same buffers serve each answer in turn, which works because AddLine copies the text
        // into the list.
        const i32 count = WrapText(wrapped, q.answers[a], kAnswerWidth, kWrapMaxLines, widths);
        for (i32 i = 0; i < count; ++i)
            AddLine(&answer_lines, wrapped[i], widths[i], answer_lines.left, a, kAnswerColour, kAnswerHoverColour,
                    kAnswerPressedColour);
    }
    correct_answer = static_cast<i32>(q.correct);
    question_number = number;
    ShowLevelTitle(0);
    game_mode = MODE_QUIZ;
    return question_lines.line_count + answer_lines.line_count;
}

// Steps down the lines exactly as DrawQuizLines does; a change to the spacing or the cut-off in
// one must be made in the other.
bool QuizAnswerPoint(i32 answer, i32* x, i32* y) {
    const QuizLineList* list = &answer_lines;
    i32 top = list->top;
    for (i32 i = list->first_line; i < list->line_count; ++i) {
        if (top + kQuizLineHeight + list->line_step >= list->bottom) break;
        const QuizLine& line = list->lines[i];
        // WrapText leaves a line of zero width when a word too wide for the area meets an empty
        // line; such a line has no inside to point at.
        if (line.answer == answer && line.width > 0) {
            *x = line.x + line.width / 2;
            *y = top + kQuizLineStep / 2;
            return true;
        }
        top += list->line_step;
        if (i + 1 < list->line_count && list->lines[i + 1].answer != line.answer) top += kAnswerGap;
    }
    return false;
}

i32 DrawQuizLines(QuizLineList* list, i32 px, i32 py, i32* hovered) {
    // Hit test first, so every line of the answer under the pointer lights
    // up, including those above the one the pointer is on.
    i32 hover = -1;
    i32 y = list->top;
    for (i32 i = list->first_line; i < list->line_count; ++i) {
        // A line needs its own height and one more step above the bottom. In the question area,
        // from 6 to 58, lines at 6 and 21 pass (41 and 56), but one at 36 gives 71, so two are
        // shown.
        if (y + kQuizLineHeight + list->line_step >= list->bottom) break;
        const QuizLine& line = list->lines[i];
        // Rectangles are 20 high but lines only 15 apart, so neighbours overlap and the upper one
        // wins. With one-line answers at 68 and 87, a pointer at y 87 still picks the first.
        if (hover < 0 && line.answer >= 0 && px >= line.x && px < line.x + line.width && py >= y &&
            py < y + kQuizLineHeight)
            hover = line.answer;
        y += list->line_step;
        if (i + 1 < list->line_count && list->lines[i + 1].answer != line.answer) y += kAnswerGap;
    }

    i32 clicked = -1;
    i32 drawn = 0;
    // This second pass must repeat the first one's steps, or the lit answer would not be the one
    // under the pointer.
    y = list->top;
    for (i32 i = list->first_line; i < list->line_count; ++i) {
        if (y + kQuizLineHeight + list->line_step >= list->bottom) break;
        const QuizLine& line = list->lines[i];
        u32 colour = line.normal_colour;
        if (hover >= 0 && line.answer == hover) {
            colour = line.hover_colour;
            // Reported on every frame while the button is down, not just on the press; AskingFrame
            // consumes the click after acting on it.
            if (mouse_click == 1) {
                colour = line.pressed_colour;
                clicked = hover;
            }
        }
        // The shadow goes first so that the coloured text covers it.
        quiz_text.draw(line.text, line.x + 1, y + 1, kShadowColour);
        quiz_text.draw(line.text, line.x, y, colour);
        ++drawn;
        y += list->line_step;
        if (i + 1 < list->line_count && list->lines[i + 1].answer != line.answer) y += kAnswerGap;
    }
    list->lines_drawn = drawn;
    *hovered = hover;
    return clicked;
}
