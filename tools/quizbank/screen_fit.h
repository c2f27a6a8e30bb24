// Whether each question of a bank shows whole on the quiz screen, laid out
// in the quiz font exactly as the quiz lays it out.
#pragma once

#include <string>
#include <vector>

#include "quiz/quiz_bank.h"

// One fault for each question whose question or answers would be cut or
// hidden: more lines than the area shows, or a word wider than its line.
// Makes the game's fonts if they are not made yet; false, with a message in
// `faults`, when the quiz font is not installed.
bool CheckQuizScreenFit(const QuizBank& bank, std::vector<std::string>* faults);
