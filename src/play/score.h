// The score.
#pragma once

#include "core/play_state.h"
#include "platform/types.h"

// The score at the top right of the play screen, every gameplay frame.
void DrawScore();
