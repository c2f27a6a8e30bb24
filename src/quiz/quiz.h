// The quiz that wins lives back.
#pragma once

#include "platform/types.h"

// 1 fetch the next question, 2 asking, 3 and 4 showing a result; 0 none.
extern i32 quiz_state;

// Debug: questions per quiz when between 1 and 75.
extern i32 num_questions;

void StartQuiz();  // game mode 20
void RunQuiz();    // game mode 21
