// The quiz's word wrap, line lists and pointer: measured and drawn through
// a stand-in font of five pixels a character, except the last test, which
// lays out every shipped question in the real quiz font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/text.h"
#include "input/pointer.h"
#include "quiz/quiz.h"
#include "quiz_source.h"

namespace {

struct Drawn {
    std::string text;
    i32 x, y;
    u32 colour;
};
std::vector<Drawn> drawn;

i32 FiveEach(const char* text) { return 5 * static_cast<i32>(std::strlen(text)); }
void Record(const char* text, i32 x, i32 y, u32 colour) { drawn.push_back({text, x, y, colour}); }

constexpr u32 kQuestion = 220 | 200 << 8 | 220 << 16;
constexpr u32 kNormal = 52 | 116 << 8 | 244 << 16;
constexpr u32 kHover = 244 | 116 << 8 | 52 << 16;
constexpr u32 kPressed = 220 | 220 << 8 | 220 << 16;

class QuizLayout : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = quiz_text;
        quiz_text = {FiveEach, Record, FiveEach, Record};
        drawn.clear();
        mouse_click = 0;
    }
    void TearDown() override {
        quiz_text = saved_;
        mouse_click = 0;
    }
    QuizText saved_{};
};

struct Wrap {
    const char* text;
    i32 max_width;
    i32 max_lines;
    std::vector<std::string> lines;
    std::vector<i32> widths;
};

const Wrap kWraps[] = {
    {"Alif Ba", 300, 10, {"Alif Ba "}, {40}},           // the blank after the last word stays
    {"Alif Ba Ta", 40, 10, {"Alif Ba", "Ta "}, {35, 15}},  // no room for the blank: the line is full
    {"  Alif\n\tBa  ", 300, 10, {"Alif Ba "}, {40}},    // any white space parts words
    {"Ab Cd Ef Gh", 20, 2, {"Ab ", "Cd "}, {15, 15}},   // stops at the most lines
    {"", 300, 10, {}, {}},
};

TEST_F(QuizLayout, WordWrapIsGreedyAndKeepsTheTrailingBlank) {
    for (const Wrap& w : kWraps) {
        SCOPED_TRACE(w.text);
        char lines[10][kQuizLineChars];
        i32 widths[10];
        const i32 n = WrapText(lines, w.text, w.max_width, w.max_lines, widths);
        ASSERT_EQ(n, static_cast<i32>(w.lines.size()));
        for (i32 i = 0; i < n; ++i) {
            EXPECT_EQ(lines[i], w.lines[static_cast<std::size_t>(i)]);
            EXPECT_EQ(widths[i], w.widths[static_cast<std::size_t>(i)]);
        }
    }
}

// A bank with one question whose first answer takes two lines.
std::vector<u8> OneQuestionBank() {
    SourceQuestion q;
    q.text = "Which letter comes first?";
    q.answers[0] = std::string(50, 'A') + " " + std::string(10, 'B');  // 255 px: wraps at 260
    q.answers[1] = "Ba";
    q.answers[2] = "Ta";
    q.answers[3] = "Tha";
    q.correct = 2;
    return WriteQuizBank({q});
}

TEST_F(QuizLayout, PointerLightsUpTheWholeAnswerAndAClickGivesIt) {
    const std::vector<u8> bytes = OneQuestionBank();
    const QuizBank bank{bytes.data(), static_cast<u32>(bytes.size())};
    ASSERT_EQ(LayOutQuestion(&bank, 0), 6);
    EXPECT_EQ(correct_answer, 2);
    ASSERT_EQ(answer_lines.line_count, 5);
    EXPECT_EQ(answer_lines.lines[1].answer, 0);

    // Lines at 68 and 83 (answer 0), then 4 more between answers: 102, 121, 140.
    struct Point {
        i32 x, y;
        i32 hovered;
    };
    // "Ba " is 15 pixels wide; the rectangles are 20 high, and the first hit wins.
    const Point points[] = {{55, 70, 0}, {55, 101, 0}, {55, 104, 1}, {55, 140, 2}, {55, 142, 3},
                            {64, 104, 1}, {66, 104, -1}, {40, 70, -1}, {55, 170, -1}};
    for (const Point& p : points) {
        i32 hovered = 99;
        EXPECT_EQ(DrawQuizLines(&answer_lines, p.x, p.y, &hovered), -1);
        EXPECT_EQ(hovered, p.hovered) << p.x << "," << p.y;
    }

    // The points the state dump gives for clicking hover their answers.
    for (i32 k = 0; k < 4; ++k) {
        i32 x = 0;
        i32 y = 0;
        ASSERT_TRUE(QuizAnswerPoint(k, &x, &y));
        i32 hovered = -1;
        DrawQuizLines(&answer_lines, x, y, &hovered);
        EXPECT_EQ(hovered, k);
    }

    drawn.clear();
    i32 hovered = -1;
    DrawQuizLines(&answer_lines, 55, 90, &hovered);
    ASSERT_EQ(drawn.size(), 10u);  // each line over its shadow
    EXPECT_EQ(drawn[0].colour, 0u);
    EXPECT_EQ(drawn[0].x, 51);
    EXPECT_EQ(drawn[0].y, 69);
    EXPECT_EQ(drawn[1].colour, kHover);
    EXPECT_EQ(drawn[3].colour, kHover);  // the answer's other line too
    EXPECT_EQ(drawn[5].colour, kNormal);
    EXPECT_EQ(drawn[5].y, 102);

    mouse_click = 1;
    drawn.clear();
    EXPECT_EQ(DrawQuizLines(&answer_lines, 55, 122, &hovered), 2);
    EXPECT_EQ(drawn[7].colour, kPressed);
    EXPECT_EQ(drawn[7].y, 121);

    drawn.clear();
    DrawQuizLines(&question_lines, 55, 8, &hovered);  // question lines never answer
    EXPECT_EQ(hovered, -1);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].colour, kQuestion);
    EXPECT_EQ(drawn[1].x, 10);
}

TEST_F(QuizLayout, AQuestionThatCannotBeReadChangesNothing) {
    const std::vector<u8> bytes = OneQuestionBank();
    const QuizBank bank{bytes.data(), static_cast<u32>(bytes.size())};
    ASSERT_GT(LayOutQuestion(&bank, 0), 0);
    std::vector<u8> damaged = bytes;
    damaged[12 + 4] = 7;  // correct answer 7
    const QuizBank bad{damaged.data(), static_cast<u32>(damaged.size())};
    EXPECT_EQ(LayOutQuestion(&bad, 0), -1);
    EXPECT_EQ(LayOutQuestion(&bank, 1), -1);
    EXPECT_EQ(LayOutQuestion(nullptr, 0), -1);
    EXPECT_EQ(answer_lines.line_count, 5);
    EXPECT_EQ(correct_answer, 2);
}

// Every shipped question shows whole in the quiz font: no line of the
// question or an answer falls off the bottom of its area or past its
// right edge.
TEST(QuizShippedLayout, EveryQuestionFitsOnTheScreen) {
    if (!quiz_font) CreateFonts();
    ASSERT_NE(quiz_font, nullptr);
    QuizBank bank;
    ASSERT_TRUE(LoadQuizBank(ZELBO_TEST_DATA_DIR "/vorlenta.x", &bank));
    for (u32 n = 0; n < QuizBankCount(&bank); ++n) {
        SCOPED_TRACE(testing::Message() << "question " << n);
        ASSERT_GT(LayOutQuestion(&bank, static_cast<i32>(n)), 0);
        i32 hovered = -1;
        const QuizText saved = quiz_text;
        quiz_text.draw = [](const char*, i32, i32, u32) {};
        DrawQuizLines(&question_lines, -1, -1, &hovered);
        DrawQuizLines(&answer_lines, -1, -1, &hovered);
        quiz_text = saved;
        EXPECT_EQ(question_lines.lines_drawn, question_lines.line_count);
        EXPECT_EQ(answer_lines.lines_drawn, answer_lines.line_count);
        for (i32 i = 0; i < question_lines.line_count; ++i)
            EXPECT_LE(question_lines.lines[i].x + question_lines.lines[i].width, question_lines.right);
        for (i32 i = 0; i < answer_lines.line_count; ++i)
            EXPECT_LE(answer_lines.lines[i].x + answer_lines.lines[i].width, answer_lines.right);
    }
}

}  // namespace
