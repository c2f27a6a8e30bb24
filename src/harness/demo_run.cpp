// Demos in a run: --record writes the run's input frame by frame with its
// clock steps and checkpoints; --playdemo plays one back and names the
// frame where the game went its own way.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/play_state.h"
#include "core/state.h"
#include "harness/runner_state.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "playfield/sprite.h"
#include "shell/message_loop.h"

namespace {

std::string CheckState() { return DemoCheckState(hero_x, hero_y, score, level_score); }

}  // namespace

// Reads the demo and takes its words, frame times and input; refuses one
// made on other data.
bool LoadDemo(std::string* error) {
    const std::string& path = runner.options.demo_path;
    std::string text, why, checksum;
    if (!ReadScriptFile(path, &text, error)) return false;
    if (!ParseDemo(text, &runner.demo, &why)) {
        *error = path + ": " + why;
        return false;
    }
    if (!DataFolderChecksum(DataDir(), &checksum, error)) return false;
    if (checksum != runner.demo.data_checksum) {
        const std::string why = path + " was recorded on other game data (checksum " + runner.demo.data_checksum +
                                ", the data in " + DataDir() + " has " + checksum + ")";
        if (!runner.options.demo_on_other_data) {
            *error = why + ": record it again";
            return false;
        }
        std::fprintf(stderr, "abuzelbo: warning: %s; playing it anyway (--demo-on-other-data)\n", why.c_str());
    }
    runner.replaying = true;
    runner.script = runner.demo.input;
    runner.options.frame_ms = runner.demo.frame_ms;
    // A run told its own length may stop early, or go on past the demo.
    runner.whole_demo = runner.options.frames < 0;
    if (runner.whole_demo) runner.options.frames = runner.demo.frames;
    std::vector<std::string> words(runner.options.game_words.begin(), runner.options.game_words.begin() + 1);
    words.insert(words.end(), runner.demo.words.begin(), runner.demo.words.end());
    words.insert(words.end(), runner.options.game_words.begin() + 1, runner.options.game_words.end());
    runner.game_words = words;
    return true;
}

bool StartRecording(std::string* error) {
    for (std::size_t i = 1; i < runner.options.game_words.size(); i++) {
        if (DemoWordFits(runner.options.game_words[i])) continue;
        *error = "cannot record: the game word \"" + runner.options.game_words[i] +
                 "\" holds a control character, which a demo cannot keep";
        return false;
    }
    std::string checksum;
    if (!DataFolderChecksum(DataDir(), &checksum, error)) return false;
    // Check now that the file can be written, not after the run.
    FILE* f = std::fopen(runner.options.record_path.c_str(), "w");
    if (!f) {
        *error = "cannot write " + runner.options.record_path + ": " + std::strerror(errno);
        return false;
    }
    std::fclose(f);
    runner.recording = true;
    runner.recorded_step = runner.options.frame_ms > 0 ? runner.options.frame_ms : HEADLESS_FRAME_MS;
    const std::vector<std::string> words(runner.options.game_words.begin() + 1, runner.options.game_words.end());
    runner.record = DemoHeader(checksum, runner.recorded_step, words);
    return true;
}

void WriteRecording() {
    if (!runner.recording) return;
    runner.record += "end " + std::to_string(runner.frames_run) + "\n";
    FILE* f = std::fopen(runner.options.record_path.c_str(), "w");
    const bool written = f && std::fwrite(runner.record.data(), 1, runner.record.size(), f) == runner.record.size();
    if (f && std::fclose(f) != 0) RunnerFail("cannot write " + runner.options.record_path);
    if (!written) RunnerFail("cannot write " + runner.options.record_path);
    runner.recording = false;
}



// A recording on the real clock notes each frame's length as the clock step
// that follows it, whenever it changes.
void RecordFrameStart() {
    const u32 now = timeGetTime();
    if (runner.frames_run > 0) {
        const i32 step = static_cast<i32>(std::clamp<u32>(now - runner.frame_started, 1, MAX_FRAME_MS));
        if (step != runner.recorded_step) {
            runner.record += std::to_string(runner.frames_run) + " ms " + std::to_string(step) + "\n";
            runner.recorded_step = step;
        }
    }
    runner.frame_started = now;
}


// Every 100 frames a recording notes where the game is, and a playback
// compares: the first frame where they part is where the demo stopped
// playing as recorded.
void Checkpoint(u32 frame) {
    if (runner.recording && frame % 100 == 0)
        runner.record += std::to_string(frame) + " check " + CheckState() + "\n";
    if (!runner.replaying) return;
    const std::vector<DemoCheck>& checks = runner.demo.checks;
    while (runner.next_check < checks.size() && checks[runner.next_check].frame < frame) runner.next_check++;
    if (runner.next_check == checks.size() || checks[runner.next_check].frame != frame) return;
    const std::string now = CheckState();
    if (now != checks[runner.next_check].state) {
        RunnerFail(runner.options.demo_path + " went its own way by frame " + std::to_string(frame) + ": hero x y, score, level score " +
             now + "; recorded " + checks[runner.next_check].state);
        quit_requested = 1;
    }
}

void RecordEvent(const WindowEvent& event) {
    if (!runner.recording) return;
    const std::string line = DemoInputLine(runner.frames_run + 1, event);
    if (!line.empty()) runner.record += line + "\n";
}

