// The quiz that wins lives back.
#pragma once

#include "platform/types.h"

// 1 fetch the next question, 2 asking, 3 and 4 showing a result; 0 none.
extern i32 quiz_state;
