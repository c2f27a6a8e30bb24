// What a careful reader of the questions would object to, found by machine:
// not faults of the file, but of the quiz as a child meets it.
#pragma once

#include <string>
#include <vector>

#include "quiz_source.h"

// The share of questions (in per cent) whose right answer may be the
// longest of the four before "pick the longest" beats fair guessing.
constexpr int kLongestRightMaxPercent = 30;

// Every warning about the questions, each naming its question numbers:
// - the right answer is the longest (or tied longest) answer in more than
//   kLongestRightMaxPercent of the questions;
// - a question's text names the right answer of another question of its
//   block of kQuizOrderBlock, which the child may meet just before it;
// - two questions have the same right answer and nearly the same words:
//   the same fact asked twice.
std::vector<std::string> WarnQuizQuestions(const std::vector<SourceQuestion>& questions);

// The same for a bank file; none while any question of it is damaged
// (CheckQuizBank names those).
std::vector<std::string> WarnQuizBank(const QuizBank& bank);
