#include "play/level_start.h"

#include <cstdio>

i32 paused = 0;
i32 paused_in_quiz = 0;

std::FILE* debug_log = nullptr;

void CloseDebugLog() {
    if (!debug_log) return;
    std::fclose(debug_log);
    debug_log = nullptr;
}
