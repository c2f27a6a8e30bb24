// Runs driven from the command line: headless runs without a display,
// a fixed number of frames on a virtual clock, scripted input, and
// screenshots and state dumps at given frames. Tests and demos use them.
// The runner drives the game through the message loop's hooks.
#pragma once

#include <string>
#include <vector>

#include "harness/input_script.h"
#include "harness/runner_options.h"
#include "platform/types.h"

// Input a test's own driver adds: called before each frame, after the
// script's entries for it are posted; returns true when it posted input
// (with PostScriptEntry). Null: none.
extern bool (*runner_extra_input)(u32 frame);
// Posts one entry's input now, as the script would.
void PostScriptEntry(const ScriptEntry& entry);


// Prepares the run: folders, clock, script, hooks into the message loop.
// Call before WinMain.
bool StartRunner(const RunnerOptions& options, std::string* error);
// The program path and the words the game starts with: a demo's own words
// come first, then those of the command line.
const std::vector<std::string>& RunnerGameWords();
// The process exit code once WinMain has returned: 0 when the game ran and
// ended normally and every screenshot and dump was written, and a demo
// played back as it was recorded, else 1 (also for any run the game stopped
// with an error).
int RunnerExitCode();
