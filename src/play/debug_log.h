// The debug log, when one is open; closed at exit.
#pragma once

#include <cstdio>

extern std::FILE* debug_log;
void CloseDebugLog();
