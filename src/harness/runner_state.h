// What a run driven from the command line keeps between frames, shared by
// the harness's pieces: the runner, the scripted input, the demo recorder
// and player.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "harness/demo.h"
#include "harness/input_script.h"
#include "harness/runner_options.h"
#include "platform/events.h"
#include "platform/types.h"

struct RunnerState {
    RunnerOptions options;
    std::vector<ScriptEntry> script;
    std::vector<ScriptEntry> dialog_steps;
    std::size_t next_entry = 0;
    u32 frames_run = 0;
    bool used = false;
    bool started = false;  // the first activation has been given
    bool failed = false;
    i32 pointer_x = 0;
    i32 pointer_y = 0;
    i32 step_ms = 0;  // the virtual clock's step after each frame
    // --record: the demo so far, its clock step and the last frame's start.
    bool recording = false;
    std::string record;
    i32 recorded_step = 0;
    u32 frame_started = 0;
    // --playdemo
    bool replaying = false;
    bool whole_demo = false;  // played to its recorded end
    Demo demo;
    std::size_t next_step = 0;
    std::size_t next_check = 0;
    std::vector<std::string> game_words;
};

extern RunnerState runner;

// Says what went wrong; the run will end with exit code 1.
void RunnerFail(const std::string& message);

// Scripted input (scripted_input.cpp): posts every entry due up to `frame`;
// true when there was one.
bool PostDueEntries(u32 frame);
// Takes the launch dialog's steps, one a turn.
void DialogTurn(i32 turn);

// Demos (demo_run.cpp).
bool LoadDemo(std::string* error);
bool StartRecording(std::string* error);
void RecordFrameStart();
void RecordEvent(const WindowEvent& event);
// Every 100 frames: noted when recording, compared when playing back.
void Checkpoint(u32 frame);
void WriteRecording();
