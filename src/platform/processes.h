// The list of running processes, for the test that stops a second copy of
// the game from starting.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

struct ProcessEntry {
    i32 pid = 0;
    // The path by which the process was started: the first word of its own
    // command line, as it was typed.
    std::string start_path;
};

// Fills `out` with every process. Returns false when no list can be read.
using ProcessListSource = bool (*)(std::vector<ProcessEntry>* out);

// The system's list, read from /proc.
bool ReadSystemProcessList(std::vector<ProcessEntry>* out);

// Where TakeProcessSnapshot gets its list (tests put their own list here).
// Null restores the system's list.
void SetProcessListSource(ProcessListSource source);
bool TakeProcessSnapshot(std::vector<ProcessEntry>* out);

i32 CurrentProcessId();
