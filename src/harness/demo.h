// Demos: a run's input recorded frame by frame, played back on the virtual
// clock so that it gives the same game every time. A demo is plain text:
//
//   abuzelbo demo 1              the format's version
//   data 9f0c...                 checksum of the data folder it was made on
//   frame-ms 20                  the clock's step after each frame
//   word namaz=0                 the game's words, one a line, in order
//   10 down right                input, in the order the game took it, in
//   12 press left 180 340        the input script's words (the frame it
//   37 ms 33                     came before); "ms" changes the clock step
//   100 check 212.5 300 0 45     every 100 frames: the hero's x and y, the
//   ...                          banked score and the level's score
//   end 1234                     the number of frames; a demo without it
//                                was cut short
#pragma once

#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/types.h"
#include "harness/input_script.h"

constexpr i32 DEMO_VERSION = 1;

struct DemoStep {
    u32 frame = 0;  // from the end of this frame on
    i32 ms = 0;
};

struct DemoCheck {
    u32 frame = 0;
    std::string state;  // "x y score level_score"
};

struct Demo {
    std::string data_checksum;
    i32 frame_ms = 0;
    std::vector<std::string> words;
    std::vector<ScriptEntry> input;
    std::vector<DemoStep> steps;
    std::vector<DemoCheck> checks;
    u32 frames = 0;
};

// Reads a demo's text. A demo of another version, or one that is damaged
// or cut short, is refused with the reason.
bool ParseDemo(const std::string& text, Demo* demo, std::string* error);

// A checksum of every file in the folder and its subfolders (names and
// contents), as 16 hex digits.
bool DataFolderChecksum(const std::string& dir, std::string* checksum, std::string* error);

// The demo line of one input event taken before `frame`; empty for
// events that are not input (painting, moving the window).
std::string DemoInputLine(u32 frame, const WindowEvent& event);

// The checkpoint's state as its line holds it.
std::string DemoCheckState(f32 x, f32 y, i32 banked, i32 level_points);

// Whether a game word can stand on a demo's word line and read back the
// same: no control characters (a line feed would end the line, a carriage
// return at its end is dropped as Windows line ends are).
bool DemoWordFits(const std::string& word);

// The header lines of a new demo; every word must fit.
std::string DemoHeader(const std::string& checksum, i32 frame_ms, const std::vector<std::string>& words);
