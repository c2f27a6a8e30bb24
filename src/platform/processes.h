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
    i32 uid = -1;  // the user it runs as
    // The display it was started on (DISPLAY, else WAYLAND_DISPLAY, as its
    // environment gave them); empty when none or not readable, as for every
    // other user's process.
    std::string display;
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
i32 CurrentUserId();
// This process's display, as ProcessEntry::display has it.
std::string CurrentDisplayName();

// True when process `pid` runs the same program file as this process.
bool RunsThisProgram(i32 pid);

// Asks the copy of the game in process `pid` to bring its window to the
// front (it must run this program). False when the request cannot be sent.
bool AskToComeToFront(i32 pid);
// In the running game: installs the handler for that request.
void ListenForFrontRequests();
// True once each time another start asked this game to come to the front.
bool TakeFrontRequest();
