// One frame of the game, and the level set-up that the first frame of a
// level makes.
#pragma once

#include "platform/types.h"

// Runs one frame in its fixed order of work. Returns 1.
i32 RunFrame();

// Loads and sets up `level` (picked at random on the title screen) and
// starts the fade in. Runs at the start of a frame while setup_done is 0.
void PrepareLevel();

// The debug words are read on the first PrepareLevel of the process only;
// tests start over with this.
void ForgetDebugWordsRead();
