/*
 * Closes the shared log; nulling the handle makes repeated calls do nothing.
 */
#include "play/debug_log.h"

std::FILE* debug_log = nullptr;

void CloseDebugLog() {
    if (!debug_log) return;
    std::fclose(debug_log);
    debug_log = nullptr;
}
