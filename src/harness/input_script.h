// Input scripts: keys, pointer, text, a virtual gamepad and the launch
// dialog's steps, each at the frame it comes before (format in README.md).
// A demo's input is written in the same words.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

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

// The text of a script or demo file; a file too long to be one (a disk
// image given by mistake, /dev/zero) is refused rather than read without end.
bool ReadScriptFile(const std::string& path, std::string* text, std::string* error);
