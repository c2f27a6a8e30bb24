// The quiz questions as a teacher writes them, and the bank file made from
// them. See data/quiz/README.md for the text form.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/types.h"
#include "quiz/quiz_bank.h"

// The fewest questions a bank may hold: the hardest range ends at 149.
constexpr u32 kQuizBankMinQuestions = 150;

struct SourceQuestion {
    std::string text;
    std::string answers[4];
    int correct = -1;    // 0..3
    std::string source;  // where the fact comes from; not put into the bank
    int line = 0;        // line of "Question:" in the text, 0 when read from a bank
};

// Reads the text form. Every fault found is added to `faults`, naming its
// line; the questions are good only when `faults` stays empty.
std::vector<SourceQuestion> ParseQuizSource(const std::string& text, std::vector<std::string>* faults);

// The bank file's bytes.
std::vector<u8> WriteQuizBank(const std::vector<SourceQuestion>& questions);

// The text form of the questions, as `dump` prints it: no comments and no
// source notes, one blank line between questions.
std::string FormatQuizSource(const std::vector<SourceQuestion>& questions);

// The source text with its comments and source notes taken out and blank
// lines tidied to one between questions: what `dump` gives back.
std::string StripQuizSource(const std::string& text);

// Every fault of a bank file, each naming its question number: too few
// questions, damaged records, fields over their limits or starting with a
// small letter.
std::vector<std::string> CheckQuizBank(const QuizBank& bank);

// The command line: build SOURCE BANK, dump BANK, check BANK. Returns the
// exit code.
int RunQuizBankTool(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
