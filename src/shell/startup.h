// Start-up and shutdown of the whole game.
#pragma once

#include <string>
#include <vector>

#include "platform/processes.h"
#include "platform/types.h"

// The game from start to end: start-up in its fixed order, the message
// loop, shutdown. Returns 0 when the game ran (or another copy runs, or the
// player chose Quit before it started), 1 when start-up failed.
i32 WinMain(const char* command_line, i32 show_command);

// Set before WinMain for a run without a display: no single-instance test,
// no launch dialog, the windowed display, messages to stderr.
void SetHeadlessStart(bool headless);

// A run driven by a script (tests may start several at once): no
// single-instance test.
void SetScriptedStart(bool scripted);

// Starts without the launch dialog, in the display kind the settings and
// the command line give.
void SetLaunchDialogSkipped(bool skipped);

// False for a start where the desktop's ways do not apply (a page in a
// browser): no single-instance test and no launch dialog, the display kind
// the settings and the command line give. True by default.
void SetDesktopStart(bool desktop);
// What start-up will do, from the switches above.
bool SingleInstanceTestWanted();
bool LaunchDialogWanted();

// 1 when another copy of the game runs for this user on this display.
i32 AnotherInstanceRunning();
// That copy's process id, or 0.
i32 OtherInstancePid();
// The rule behind it: the first word of the command line (cut at the first
// blank or control character, double quotes removed) against each
// process's start path, without regard to letter case; only processes of
// the same user on the same display count, own process excluded, and a
// start without a display finds none. Gives the process id, or 0.
i32 FindOtherInstance(const char* command_line, const std::vector<ProcessEntry>& processes, const ProcessEntry& own);

// Releases everything, once; later calls do nothing.
void ShutdownGame();
