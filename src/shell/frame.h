// One frame of the game, and the level set-up that the first frame of a
// level makes.
#pragma once

#include "platform/types.h"

// Runs one frame in its fixed order of work. Returns 1, or 0 when the
// level could not be prepared and the game stops.
i32 RunFrame();

// Loads and sets up `level` (picked at random on the title screen) and
// starts the fade in. Runs at the start of a frame while setup_done is 0.
// False when the game cannot go on (StopWithError has said why).
bool PrepareLevel();

// The debug start in the lower-case command line: "level=N" starts play on
// level N (a negative N also gives endless lives), "numquestions=N" sets
// the quiz length. False, after StopWithError, for a level that does not
// exist.
bool ReadDebugWords(const char* line);

// The debug words are read on the first PrepareLevel of the process only;
// tests start over with this.
void ForgetDebugWordsRead();
