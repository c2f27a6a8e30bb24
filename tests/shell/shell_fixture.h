// Puts the shell's and the game's process-wide state back to a fresh start
// around each test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_mode.h"
#include "core/play_state.h"
#include "core/state.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "play/pause_flags.h"
#include "playfield/salat.h"
#include "shell/frame.h"
#include "shell/main_window.h"

inline void ResetShellState() {
    game_mode = MODE_TITLE;
    ResetProcessState();
    ResetPlayState();
    quit_without_asking = 0;
    paused = paused_in_quiz = 0;
    level_complete = 0;
    RegisterMainWindowClass();
    ForgetDebugWordsRead();
}

// Message boxes are recorded instead of shown.
struct ShownBox {
    std::string text;
    std::string caption;
    i32 style = 0;
};
inline std::vector<ShownBox> shown_boxes;
inline i32 box_answer = ANSWER_OK;
inline i32 RecordBox(const char* text, const char* caption, i32 style) {
    shown_boxes.push_back({text, caption, style});
    return box_answer;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetShellState();
        shown_boxes.clear();
        box_answer = ANSWER_OK;
        SetMessageBoxHandler(RecordBox);
        UseVirtualClock(1000);
        // A game that ends saves its settings: never into the tester's own folder.
        SetConfigDir(ScratchConfigDir().c_str());
        const char* words[] = {"abuzelbo"};
        SetCommandLine(1, words);
    }
    void TearDown() override {
        SetMessageBoxHandler(nullptr);
        UseRealClock();
        ResetShellState();
        std::filesystem::remove_all(ScratchConfigDir());
    }
    static std::string ScratchConfigDir() {
        // One per process: ctest runs tests side by side.
        return (std::filesystem::temp_directory_path() / ("zelbo_shell_config_" + std::to_string(getpid()))).string();
    }
};
