#include "quiz/quiz.h"

i32 num_questions = 0;
