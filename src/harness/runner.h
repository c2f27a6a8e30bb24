// Runs driven from the command line: headless runs without a display,
// a fixed number of frames on a virtual clock, scripted input, and
// screenshots and state dumps at given frames. Tests and demos use them.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

struct FrameOutput {
    u32 frame = 0;
    std::string path;
};

struct RunnerOptions {
    bool help = false;     // --help or -h
    bool version = false;  // --version
    bool headless = false;
    bool measure = false;  // time every frame and the copy floor; print them at the end
    bool no_dialog = false;
    i64 frames = -1;    // -1: until the game ends
    i32 frame_ms = -1;  // virtual ms per frame; -1: the real clock (20 when headless)
    std::string input_path;
    std::string data_dir;
    std::string config_dir;
    std::string audio_path;  // everything the mixer produced, as a WAV file
    std::string memory_log;  // resident memory after every minute of game time
    std::string record_path;  // the run's input as a demo
    std::string demo_path;    // a demo to play back
    bool demo_on_other_data = false;  // play it even on other data, with a warning
    std::vector<FrameOutput> shots;
    std::vector<FrameOutput> dumps;
    // The program path and the game's own words, in order.
    std::vector<std::string> game_words;
};

// Takes the runner's options out of argv; everything else is left to the
// game as its own words. Returns false with a message for a bad option.
bool ParseRunnerOptions(int argc, const char* const* argv, RunnerOptions* options, std::string* error);
const char* RunnerHelpText();

enum ScriptAction : i32 {
    SCRIPT_KEY_DOWN,
    SCRIPT_KEY_UP,
    SCRIPT_MOVE,
    SCRIPT_BUTTON_DOWN,
    SCRIPT_BUTTON_UP,
    SCRIPT_CLOSE,
    SCRIPT_ACTIVATE,
    SCRIPT_DEACTIVATE,
    SCRIPT_TEXT,
    SCRIPT_PAD_ATTACH,
    SCRIPT_PAD_BUTTON,  // text: the button's name; button: 1 down, 0 up
    SCRIPT_PAD_STICK,   // x, y: -32768..32767
    SCRIPT_DIALOG_CLICK,   // text: a control of the launch dialog; frame 0
    SCRIPT_DIALOG_SHOT,    // text: where the dialog's picture goes; frame 0
    SCRIPT_SPLASH_SHOT,    // text: where the splash picture goes; frame 0
};

struct ScriptEntry {
    u32 frame = 0;  // delivered before this frame runs (frames count from 1)
    ScriptAction action = SCRIPT_CLOSE;
    i32 scan = 0;    // keys
    i32 button = 0;  // 1 left, 2 right
    i32 x = 0;       // moves, in client pixels
    i32 y = 0;
    std::string text;  // typed characters
    bool placed = false;  // a button with its own x and y (else the pointer's)
};

// Reads the input script format of the README. Entries come out in frame
// order (lines of one frame in their written order).
bool ParseInputScript(const std::string& text, std::vector<ScriptEntry>* entries, std::string* error);
// One line of it ("<frame> <action> [arguments]"); adds its entries.
bool ParseInputLine(const std::string& line, std::vector<ScriptEntry>* entries, std::string* error);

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
