#include "harness/runner.h"

#include <cstdio>

#include "core/state.h"
#include "harness/measure.h"
#include "harness/runner_state.h"
#include "harness/state_dump.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/paths.h"
#include "platform/present.h"
#include "shell/launch_dialog.h"
#include "shell/message_loop.h"
#include "shell/startup.h"

RunnerState runner;

void RunnerFail(const std::string& message) {
    std::fprintf(stderr, "abuzelbo: %s\n", message.c_str());
    runner.failed = true;
}

namespace {

// The virtual clock starts here, well away from 0, which timers read as
// "not set".
constexpr u32 VIRTUAL_CLOCK_START = 1000;

bool BeforeFrame() {
    const u32 frame = runner.frames_run + 1;
    bool posted = PostDueEntries(frame);
    if (runner_extra_input && runner_extra_input(frame)) posted = true;
    if (posted) return false;
    if (runner.recording && !VirtualClockInUse()) RecordFrameStart();
    if (runner.options.measure) StartMeasuredFrame();
    return true;
}

void AfterFrame() {
    if (runner.options.measure) EndMeasuredFrame(runner.frames_run);
    const u32 frame = ++runner.frames_run;
    if (runner.replaying) {
        const std::vector<DemoStep>& steps = runner.demo.steps;
        while (runner.next_step < steps.size() && steps[runner.next_step].frame <= frame)
            runner.step_ms = steps[runner.next_step++].ms;
    }
    if (VirtualClockInUse()) {
        // Without a device the sound moves on with the virtual clock.
        AdvanceVirtualClock(static_cast<u32>(runner.step_ms));
        AdvanceAudio(static_cast<u32>(runner.step_ms));
    }
    Checkpoint(frame);
    std::string error;
    for (const FrameOutput& shot : runner.options.shots)
        if (shot.frame == frame && !SaveLastPresentedPicture(shot.path.c_str(), &error))
            RunnerFail("screenshot of frame " + std::to_string(frame) + ": " + error);
    for (const FrameOutput& dump : runner.options.dumps)
        if (dump.frame == frame && !WriteStateDump(dump.path.c_str(), frame, &error))
            RunnerFail("state dump of frame " + std::to_string(frame) + ": " + error);
    if (!runner.options.memory_log.empty() && !LogMemory(runner.options.memory_log, runner.options.frame_ms, frame)) {
        RunnerFail("cannot write " + runner.options.memory_log);
        runner.options.memory_log.clear();
    }
    // Ends the run as the window's destruction would: no question asked.
    if (runner.options.frames >= 0 && frame >= runner.options.frames) {
        if (runner.options.measure) PrintMeasurements();
        quit_requested = 1;
    }
}

// The game is inactive and no message waits.
void Idle() {
    // A demo holds its own first activation.
    if (!runner.started && !runner.replaying) {
        // A scripted game is an active window the pointer has already moved
        // over, even on a desktop that gives it no focus (a virtual X
        // display has no window manager).
        runner.started = true;
        PostActivate(true);
        PostPointerMove(runner.pointer_x, runner.pointer_y);
        return;
    }
    if (!runner.options.headless && !runner.replaying) {
        WaitForWindowEvent(10);
        return;
    }
    // No frames run while inactive, so time stands still: the script's
    // next input comes at once.
    if (runner.next_entry < runner.script.size()) {
        PostDueEntries(runner.script[runner.next_entry].frame);
        return;
    }
    if (!runner.options.headless) {
        WaitForWindowEvent(10);
        return;
    }
    if (runner.options.frames >= 0) RunnerFail("the game is inactive and the input script has nothing more");
    quit_requested = 1;
}

constexpr LoopHooks kHooks = {BeforeFrame, AfterFrame, Idle, RecordEvent};

}  // namespace

const std::vector<std::string>& RunnerGameWords() { return runner.game_words; }

bool StartRunner(const RunnerOptions& options, std::string* error) {
    runner = RunnerState{};
    ResetMeasurements();
    ShutLiveInput(false);
    runner.options = options;
    if (runner.options.game_words.empty()) runner.options.game_words.push_back("abuzelbo");
    runner.game_words = runner.options.game_words;
    runner.used = options.headless || options.measure || !options.memory_log.empty() || options.frames >= 0 || options.frame_ms > 0 || !options.input_path.empty() ||
                  !options.shots.empty() || !options.dumps.empty() || !options.audio_path.empty() ||
                  !options.record_path.empty() || !options.demo_path.empty();
    if (!options.data_dir.empty()) SetDataDir(options.data_dir.c_str());
    if (!options.config_dir.empty()) SetConfigDir(options.config_dir.c_str());
    SetLaunchDialogSkipped(options.no_dialog);
    SetScriptedStart(runner.used);
    if (!runner.used) return true;
    if (!options.demo_path.empty() && !LoadDemo(error)) return false;
    // A demo in a window plays as recorded whatever the player's hands do.
    ShutLiveInput(runner.replaying);
    if (!options.record_path.empty() && !StartRecording(error)) return false;

    if (!options.input_path.empty()) {
        std::string text, why;
        if (!ReadScriptFile(options.input_path, &text, error)) return false;
        if (!ParseInputScript(text, &runner.script, &why)) {
            *error = options.input_path + ": " + why;
            return false;
        }
        // Frame 0 is the launch dialog's: those steps come before any frame.
        for (const ScriptEntry& entry : runner.script)
            if (entry.frame == 0) runner.dialog_steps.push_back(entry);
        std::erase_if(runner.script, [](const ScriptEntry& entry) { return entry.frame == 0; });
        if (!runner.dialog_steps.empty()) SetLaunchDialogHook(DialogTurn);
    }
    runner.step_ms = runner.options.frame_ms;
    if (runner.options.frame_ms > 0) UseVirtualClock(VIRTUAL_CLOCK_START);
    if (!options.audio_path.empty()) StartAudioCapture();
    SetHeadlessStart(options.headless);
    SetLoopHooks(&kHooks);
    return true;
}

int RunnerExitCode() {
    WriteRecording();
    // The game has already said why it stopped.
    if (error_stop) return 1;
    if (!runner.used) return 0;
    if (!message_loop_finished) {
        std::fprintf(stderr, "abuzelbo: the game did not start\n");
        return 1;
    }
    if (runner.replaying && runner.whole_demo && !runner.failed && runner.frames_run < runner.demo.frames)
        RunnerFail(runner.options.demo_path + " went its own way: the game ended at frame " + std::to_string(runner.frames_run) +
             ", the recording at frame " + std::to_string(runner.demo.frames));
    for (const auto* outputs : {&runner.options.shots, &runner.options.dumps})
        for (const FrameOutput& out : *outputs)
            if (out.frame > runner.frames_run)
                RunnerFail("frame " + std::to_string(out.frame) + " was never reached for " + out.path);

    const char* why = nullptr;
    if (!runner.options.audio_path.empty() && !WriteAudioCapture(runner.options.audio_path.c_str(), &why))
        RunnerFail(runner.options.audio_path + ": " + why);
    return runner.failed ? 1 : 0;
}
