// The command line of test and demo runs: the options the harness takes
// off it before the game sees the rest as its own words.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

// The virtual clock's step when a headless run is given none, and the
// longest step any run takes.
constexpr i32 HEADLESS_FRAME_MS = 20;
constexpr i32 MAX_FRAME_MS = 60000;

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
