#include "play/score.h"

i32 score = 0;
i32 level_score = 0;
