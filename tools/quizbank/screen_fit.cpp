#include "screen_fit.h"

#include "graphics/text.h"
#include "platform/message_box.h"
#include "quiz/quiz.h"

namespace {

void NoDrawing(const char*, i32, i32, u32) {}

// What the quiz shows of a list: its lines drawn in their area, none of
// them past the area's right edge.
void CheckList(QuizLineList* list, const std::string& where, const char* what, std::vector<std::string>* faults) {
    i32 hovered = -1;
    DrawQuizLines(list, -1, -1, &hovered);
    if (list->lines_drawn < list->line_count)
        faults->push_back(where + ": " + what + " take " + std::to_string(list->line_count) +
                          " lines on the quiz screen, which shows " + std::to_string(list->lines_drawn));
    for (i32 i = 0; i < list->line_count; ++i) {
        const QuizLine& line = list->lines[i];
        if (line.x + line.width > list->right)
            faults->push_back(where + ": \"" + line.text + "\" is wider than the quiz screen's line (" +
                              std::to_string(line.width) + " of " + std::to_string(list->right - line.x) + " pixels)");
    }
}

}  // namespace

bool CheckQuizScreenFit(const QuizBank& bank, std::vector<std::string>* faults) {
    if (!quiz_font) {
        // The tool has no window: the missing font is reported on stderr.
        SetMessageBoxHandler(PrintMessageBox);
        CreateFonts();
        SetMessageBoxHandler(nullptr);
    }
    if (!quiz_font) {
        faults->push_back("the quiz font is not installed, so the layout cannot be checked");
        return false;
    }
    const QuizText saved = quiz_text;
    quiz_text.draw = NoDrawing;
    for (u32 n = 0; n < QuizBankCount(&bank); ++n) {
        if (QuizQuestionFault(&bank, static_cast<i32>(n))) continue;  // named by the other checks
        if (LayOutQuestion(&bank, static_cast<i32>(n)) < 0) continue;
        const std::string where = "question " + std::to_string(n);
        CheckList(&question_lines, where, "the question's words", faults);
        CheckList(&answer_lines, where, "the four answers", faults);
    }
    quiz_text = saved;
    return true;
}
