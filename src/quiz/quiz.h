// The quiz that wins lives back: after the last life is lost, a few
// questions are asked over the dimmed play field and answered with the
// mouse.
#pragma once

#include "core/play_state.h"
#include "platform/types.h"
#include "quiz/quiz_bank.h"

// Debug: questions per quiz when between 1 and 75.
extern i32 num_questions;

extern i32 quiz_count;        // quizzes started since the game started
extern i32 questions_total;   // questions in this quiz
extern i32 needed_for_life;   // right answers that win one life
extern i32 needed_for_bonus;  // right answers that win the bonus life; above the total: none
extern i32 questions_asked;
extern i32 correct_so_far;
extern i32 life_progress;     // right answers toward the next life
extern i32 bonus_progress;    // ... and toward the bonus life
extern i32 last_correct;      // the last answer was right
extern i32 correct_answer;    // 0..3, of the question on screen
extern i32 hovered_answer;    // under the pointer last frame, or -1
extern i32 question_number;   // of the question on screen, or -1
extern u32 result_until;      // the result phrase shows until this time
extern const char* result_phrase;
extern u32 jingle_time;       // when to play jingle_sound
extern i32 jingle_sound;      // sound table index, -1 none pending
extern QuizBank quiz_bank;    // empty when the file could not be read

constexpr i32 kQuizLineChars = 80;  // 79 characters and the NUL
constexpr i32 kQuizMaxLines = 16;
constexpr i32 kQuizLineStep = 15;
constexpr i32 kQuizLineHeight = 20;  // the rectangle a line answers clicks in
constexpr i32 kQuizRange = 75;       // questions of one difficulty

// One laid-out line of a question or an answer.
struct QuizLine {
    char text[kQuizLineChars];
    u32 normal_colour;   // 0x00BBGGRR
    u32 hover_colour;
    u32 pressed_colour;
    i32 width;
    i32 x;
    i32 answer;  // 0..3, or -1 for a line of the question
};

struct QuizLineList {
    i32 line_count;
    i32 first_line;
    i32 lines_drawn;
    i32 line_step;
    i32 left, top, right, bottom;  // the area, play-screen pixels
    QuizLine lines[kQuizMaxLines];
};

extern QuizLineList question_lines;
extern QuizLineList answer_lines;

// How the quiz measures and draws its text: the quiz font's width of a
// string, and a string in a colour (0x00BBGGRR) at a play-screen position.
// Tests put their own in place.
struct QuizText {
    i32 (*measure)(const char* text);
    void (*draw)(const char* text, i32 x, i32 y, u32 colour);
    // The result phrase in the big font: its width and its drawing.
    i32 (*measure_big)(const char* text);
    void (*draw_big)(const char* text, i32 x, i32 y, u32 colour);
};
extern QuizText quiz_text;

// Game modes 20 and 21.
void StartQuiz();
void RunQuiz();

// Questions in a quiz for this difficulty (0..2) when `earlier` quizzes
// have been started before it in the run; the debug count overrides.
i32 QuizQuestionCount(i32 difficulty, i32 earlier, i32 debug_count);
// Right answers needed for a life and for the bonus life.
void QuizNeeds(i32 difficulty, i32 questions, i32* for_life, i32* for_bonus);

// The next question of the selected player's order for this difficulty,
// making a new order when the old one is used up or was made for another
// difficulty; -1 with no player selected.
i32 NextQuestionNumber(i32 difficulty);
// Fills entries 0..n-1 with 0..n-1 in a random order. False, with the
// entries untouched, when n is not 1..kQuizShuffleMax.
constexpr i32 kQuizShuffleMax = 512;
bool ShuffleIndices(i16* entries, i32 n);

// Lays out question `number` of the bank and asks it: the status line in
// the message box, state 2. Does nothing for a question it cannot lay out.
void AskQuestion(i32 number);
// Lays out question `number`: the lines made, or -1 (nothing changed) when
// the bank lacks a sound question of that number.
i32 LayOutQuestion(const QuizBank* bank, i32 number);
// Greedy word wrap: fills up to max_lines lines and their widths; returns
// the lines made. A line keeps a blank after its last word when it fits.
i32 WrapText(char lines[][kQuizLineChars], const char* text, i32 max_width, i32 max_lines, i32 widths[]);
// Draws a line list, each line over its black shadow; the answer under the
// pointer (px, py) in its hover colour, or pressed while the left button is
// down. Gives the answer under the pointer in *hovered (-1 none) and
// returns the clicked answer, or -1.
i32 DrawQuizLines(QuizLineList* list, i32 px, i32 py, i32* hovered);

// A play-screen point inside the first shown line of answer k, for
// whoever drives the quiz from outside; false when it is not on screen.
bool QuizAnswerPoint(i32 answer, i32* x, i32* y);

void AnswerRight();
void AnswerWrong();
