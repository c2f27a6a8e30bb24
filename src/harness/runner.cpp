#include "harness/runner.h"

#include <strings.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/play_area.h"
#include "core/play_state.h"
#include "core/state.h"
#include "graphics/display.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/gamepad.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/present.h"
#include "platform/tool_window.h"
#include "platform/whole_file.h"
#include "shell/launch_dialog.h"
#include "playfield/sprite.h"
#include "harness/demo.h"
#include "shell/message_loop.h"
#include "shell/startup.h"
#include "harness/state_dump.h"

namespace {

constexpr i32 HEADLESS_FRAME_MS = 20;
constexpr i32 MAX_FRAME_MS = 60000;
// The virtual clock starts here, well away from 0, which timers read as
// "not set".
constexpr u32 VIRTUAL_CLOCK_START = 1000;

constexpr const char* kHelp =
    "Usage: abuzelbo [options] [game words]\n"
    "\n"
    "Options for test and demo runs:\n"
    "  --headless         run without a display or sound device, on a virtual\n"
    "                     clock, without the launch dialog\n"
    "  --frames N         run N frames, then end normally\n"
    "  --frame-ms MS      virtual milliseconds per frame (20 when headless)\n"
    "  --input FILE       scripted keys and pointer (format in README.md)\n"
    "  --shot N:FILE      write the picture presented at frame N as a PNG\n"
    "                     (may be repeated)\n"
    "  --dump N:FILE      write the game state after frame N as text\n"
    "                     (may be repeated)\n"
    "  --data DIR         the game's data files (default: ../share/abuzelbo\n"
    "                     from the executable's folder, then data beside it,\n"
    "                     then the folder the build installs into)\n"
    "  --config DIR       where the settings file lives (default:\n"
    "                     $XDG_CONFIG_HOME/abuzelbo, else ~/.config/abuzelbo)\n"
    "  --audio FILE       write everything the game's sound made as a WAV\n"
    "                     file (16-bit stereo, 22050 Hz); headless runs give\n"
    "                     the same bytes every time\n"
    "  --memory-log FILE  write the resident memory (KB) after every minute of\n"
    "                     game time, one \"minute KB\" line each\n"
    "  --record FILE      write the run's input, frame by frame, as a demo\n"
    "  --playdemo FILE    play a demo back on the virtual clock; a demo made\n"
    "                     on other game data or by another version is refused\n"
    "                     (exit code 2), one that no longer plays as recorded\n"
    "                     names the frame where it went its own way (exit\n"
    "                     code 1)\n"
    "  --demo-on-other-data  play the demo even on data it was not recorded on\n"
    "                     (with a warning): for tests that change a level on\n"
    "                     purpose to see where the demo parts from it\n"
    "  --measure          time each frame with the conversion of its picture\n"
    "                     to display colours, and the copy floor (one window\n"
    "                     of the backdrop copied and converted); print both,\n"
    "                     their ratio and the peak memory at the last frame\n"
    "  --no-dialog        start without the launch dialog, in the display kind\n"
    "                     the settings and the words give\n"
    "  --help, -h         this text\n"
    "  --version          the game's version\n"
    "\n"
    "The game's own words:\n"
    "  W                  windowed display (also -W, /W, \\W; any word starting with W)\n"
    "  Y                  present frames without waiting for the display\n"
    "  namaz=0            reaching the green book ends the level at once\n"
    "  softblit=N         software copying on (1) or off (0)\n"
    "  mouseadjust=0      no pointer position correction in full screen\n"
    "  auto=0             automatic speed correction off\n"
    "  timings            show frame timing statistics\n"
    "  width:N height:N   play-area size (320x200, 320x240, 400x300, 512x384,\n"
    "                     640x480)\n"
    "  \"tiblek morva\" level=N numquestions=N\n"
    "                     debug start: play level N (below 0: endless lives),\n"
    "                     N questions in each quiz\n"
    "The words softblit= and mouseadjust=0 are kept in the settings file.\n"
    "Settings, players and hiscores: kvwinconf.dat in the config folder\n"
    "($XDG_CONFIG_HOME/abuzelbo, else ~/.config/abuzelbo).\n";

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

RunnerState runner;

// Frame costs for --measure, on the machine's own steady clock (the game's
// clock may be virtual).
struct Measurements {
    std::chrono::steady_clock::time_point frame_start;
    std::vector<double> frame_us;
    std::vector<double> floor_us;  // a copy floor sampled after each frame
    std::vector<u32> display;  // the converted picture
    std::vector<u8> floor_window;
    std::vector<u32> floor_display;
};
Measurements measured;

double MicrosecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The last presented picture converted for the display, as a window does
// every frame.
void ConvertLastPicture() {
    const PresentedPicture& picture = LastPresentedPicture();
    if (picture.count == 0) return;
    measured.display.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    ConvertToDisplayColours(picture.pixels.data(), picture.width, picture.height, picture.width, picture.palette,
                            measured.display.data(), picture.width * 4);
}

// The least any frame must do: copy a play area's window out of the
// backdrop and convert it once. Sampled once after every frame, so a
// change in the machine's speed during the run moves frames and floor
// alike.
void SampleCopyFloor(u32 frame) {
    const DDSurface* backdrop = lpDDBackdrop;
    if (!backdrop || backdrop->width < GWIDTH || backdrop->height < GHEIGHT) return;
    std::vector<u8>& window = measured.floor_window;
    std::vector<u32>& display = measured.floor_display;
    window.resize(static_cast<std::size_t>(GWIDTH) * GHEIGHT);
    display.resize(window.size());
    // The frame's own palette, so neither finds the colour table made
    // for another.
    const u8* palette = LastPresentedPicture().palette;
    const auto start = std::chrono::steady_clock::now();
    const int left = static_cast<int>(frame % static_cast<u32>(backdrop->width - GWIDTH + 1));
    for (int y = 0; y < GHEIGHT; y++)
        std::memcpy(&window[static_cast<std::size_t>(y) * GWIDTH],
                    backdrop->memory + static_cast<std::size_t>(y) * backdrop->pitch + left, GWIDTH);
    ConvertToDisplayColours(window.data(), GWIDTH, GHEIGHT, GWIDTH, palette, display.data(), GWIDTH * 4);
    measured.floor_us.push_back(MicrosecondsSince(start));
}

void Fail(const std::string& message);

// The process's resident memory now, in KB (0 when it cannot be read).
long ResidentKilobytes() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const bool ok = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return ok ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// One line after every minute of game time.
void LogMemory(u32 frame) {
    const u32 frames_per_minute = 60000u / static_cast<u32>(runner.options.frame_ms > 0 ? runner.options.frame_ms : 20);
    if (frame % frames_per_minute != 0) return;
    FILE* f = std::fopen(runner.options.memory_log.c_str(), "a");
    if (!f) {
        Fail("cannot write " + runner.options.memory_log);
        runner.options.memory_log.clear();
        return;
    }
    std::fprintf(f, "%u %ld\n", frame / frames_per_minute, ResidentKilobytes());
    std::fclose(f);
}

void PrintMeasurements() {
    // The first frames load the level: they are start-up, not frame cost.
    constexpr std::size_t kSkipped = 10;
    std::vector<double> steady(measured.frame_us.begin() + static_cast<std::ptrdiff_t>(std::min(kSkipped, measured.frame_us.size())),
                               measured.frame_us.end());
    const double frame = Median(steady);
    const std::vector<double>& floors = measured.floor_us;
    const double floor =
        Median(std::vector<double>(floors.begin() + static_cast<std::ptrdiff_t>(std::min(kSkipped, floors.size())), floors.end()));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("measure: frames %zu, frame %.1f us (median), copy floor %.1f us, ratio %.2f, peak memory %ld KB\n",
                steady.size(), frame, floor, floor > 0 ? frame / floor : 0.0, usage.ru_maxrss);
    std::fflush(stdout);
}

bool ParseCount(const char* text, i64 low, i64 high, i64* value) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text, &end, 10);
    if (errno || *end || n < low || n > high) return false;
    *value = n;
    return true;
}

bool ParseFrameOutput(const char* option, const char* text, FrameOutput* out, std::string* error) {
    const char* colon = std::strchr(text, ':');
    i64 frame = 0;
    if (!colon || !colon[1] || !ParseCount(std::string(text, colon).c_str(), 1, UINT32_MAX, &frame)) {
        *error = std::string(option) + " wants N:FILE with a frame number from 1, not \"" + text + "\"";
        return false;
    }
    out->frame = static_cast<u32>(frame);
    out->path = colon + 1;
    return true;
}

void Fail(const std::string& message) {
    std::fprintf(stderr, "abuzelbo: %s\n", message.c_str());
    runner.failed = true;
}

// Posts one script entry as the system would send it.
void Post(const ScriptEntry& entry) {
    switch (entry.action) {
        case SCRIPT_KEY_DOWN:
            PostKey(entry.scan, true);
            break;
        case SCRIPT_KEY_UP:
            PostKey(entry.scan, false);
            break;
        case SCRIPT_MOVE:
            runner.pointer_x = entry.x;
            runner.pointer_y = entry.y;
            PostPointerMove(entry.x, entry.y);
            break;
        case SCRIPT_BUTTON_DOWN:
        case SCRIPT_BUTTON_UP:
            PostButton(entry.button, entry.action == SCRIPT_BUTTON_DOWN, entry.placed ? entry.x : runner.pointer_x,
                       entry.placed ? entry.y : runner.pointer_y);
            break;
        case SCRIPT_CLOSE:
            PostCloseRequest();
            break;
        case SCRIPT_ACTIVATE:
            PostActivate(true);
            break;
        case SCRIPT_DEACTIVATE:
            PostActivate(false);
            break;
        case SCRIPT_TEXT:
            PostText(entry.text.c_str());
            break;
        case SCRIPT_PAD_ATTACH:
            if (!AttachVirtualGamepad()) Fail("no virtual gamepad could be attached");
            break;
        case SCRIPT_PAD_BUTTON:
            if (!SetVirtualGamepadButton(entry.text.c_str(), entry.button == 1)) Fail("pad button " + entry.text);
            break;
        case SCRIPT_PAD_STICK:
            if (!SetVirtualGamepadStick(entry.x, entry.y)) Fail("pad stick");
            break;
        case SCRIPT_DIALOG_CLICK:
        case SCRIPT_DIALOG_SHOT:
        case SCRIPT_SPLASH_SHOT:
            // The launch dialog's steps; they never reach the game window.
            break;
    }
}

// Posts every entry due up to `frame`; true when there was one.
bool PostDueEntries(u32 frame) {
    bool posted = false;
    while (runner.next_entry < runner.script.size() && runner.script[runner.next_entry].frame <= frame) {
        Post(runner.script[runner.next_entry++]);
        posted = true;
    }
    return posted;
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

std::string CheckState() { return DemoCheckState(hero_x, hero_y, score, level_score); }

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
        Fail(runner.options.demo_path + " went its own way by frame " + std::to_string(frame) + ": hero x y, score, level score " +
             now + "; recorded " + checks[runner.next_check].state);
        quit_requested = 1;
    }
}

void EventTaken(const WindowEvent& event) {
    if (!runner.recording) return;
    const std::string line = DemoInputLine(runner.frames_run + 1, event);
    if (!line.empty()) runner.record += line + "\n";
}

bool BeforeFrame() {
    const u32 frame = runner.frames_run + 1;
    bool posted = PostDueEntries(frame);
    if (runner_extra_input && runner_extra_input(frame)) posted = true;
    if (posted) return false;
    if (runner.recording && !VirtualClockInUse()) RecordFrameStart();
    if (runner.options.measure) measured.frame_start = std::chrono::steady_clock::now();
    return true;
}

void AfterFrame() {
    if (runner.options.measure) {
        ConvertLastPicture();
        measured.frame_us.push_back(MicrosecondsSince(measured.frame_start));
        SampleCopyFloor(runner.frames_run);
    }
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
            Fail("screenshot of frame " + std::to_string(frame) + ": " + error);
    for (const FrameOutput& dump : runner.options.dumps)
        if (dump.frame == frame && !WriteStateDump(dump.path.c_str(), frame, &error))
            Fail("state dump of frame " + std::to_string(frame) + ": " + error);
    if (!runner.options.memory_log.empty()) LogMemory(frame);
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
    if (runner.options.frames >= 0) Fail("the game is inactive and the input script has nothing more");
    quit_requested = 1;
}

constexpr LoopHooks kHooks = {BeforeFrame, AfterFrame, Idle, EventTaken};

// Turns of the launch dialog a run waits after its last step before it
// gives up on the dialog.
constexpr i32 DIALOG_PATIENCE_TURNS = 500;

void DialogTurn(i32 turn) {
    const std::size_t step = static_cast<std::size_t>(turn - 1);
    if (step >= runner.dialog_steps.size()) {
        if (turn == static_cast<i32>(runner.dialog_steps.size()) + DIALOG_PATIENCE_TURNS) {
            Fail("the launch dialog was still open after the script's last step");
            i32 x = 0, y = 0;
            LaunchControlCentre(LAUNCH_QUIT, &x, &y);
            PostToolClick(TOOL_DIALOG, x, y);
        }
        return;
    }
    const ScriptEntry& entry = runner.dialog_steps[step];
    if (entry.action == SCRIPT_DIALOG_CLICK) {
        i32 x = 0, y = 0;
        LaunchControlCentre(LaunchControlByName(entry.text.c_str()), &x, &y);
        PostToolClick(TOOL_DIALOG, x, y);
    } else if (!SaveToolWindowPicture(entry.action == SCRIPT_DIALOG_SHOT ? TOOL_DIALOG : TOOL_SPLASH,
                                      entry.text.c_str())) {
        Fail("cannot write the picture " + entry.text);
    }
}

// An input script or a demo: a line a frame at most, so hours of play fit
// in a few megabytes. A file past this is no script (/dev/zero, a disk
// image given by mistake) and is refused rather than read without end.
constexpr std::size_t MAX_SCRIPT_BYTES = 64u << 20;

bool ReadScriptFile(const std::string& path, std::string* text, std::string* error) {
    std::vector<u8> bytes;
    const FileReadResult read = ReadWholeFile(path.c_str(), MAX_SCRIPT_BYTES, &bytes);
    if (read == FILE_READ_TOO_BIG) {
        *error = "cannot read " + path + ": it is longer than " + std::to_string(MAX_SCRIPT_BYTES >> 20) +
                 " MB, more than any script or demo";
        return false;
    }
    if (read != FILE_READ_OK) {
        *error = "cannot read " + path + ": " + FileReadResultText(read);
        return false;
    }
    text->assign(bytes.begin(), bytes.end());
    return true;
}

i32 ButtonFromName(const std::string& name) {
    if (strcasecmp(name.c_str(), "left") == 0) return 1;
    if (strcasecmp(name.c_str(), "right") == 0) return 2;
    return 0;
}

// One line of the script: "<frame> <action> [arguments]". Adds its entries.
// "dialog click NAME", "dialog shot FILE", "dialog splash FILE": steps for
// the launch dialog, taken one a turn while it shows.
bool ParseDialogLine(std::istringstream& words, std::vector<ScriptEntry>* entries, std::string* error) {
    std::string what, argument, extra;
    words >> what >> argument;
    ScriptEntry entry;
    entry.frame = 0;
    entry.text = argument;
    if (what == "click" && LaunchControlByName(argument.c_str()) >= 0) {
        entry.action = SCRIPT_DIALOG_CLICK;
    } else if ((what == "shot" || what == "splash") && !argument.empty()) {
        entry.action = what == "shot" ? SCRIPT_DIALOG_SHOT : SCRIPT_SPLASH_SHOT;
    } else {
        *error = "dialog wants click CONTROL, shot FILE or splash FILE";
        return false;
    }
    if (words >> extra) {
        *error = "unexpected \"" + extra + "\"";
        return false;
    }
    entries->push_back(entry);
    return true;
}

}  // namespace

bool ParseInputLine(const std::string& line, std::vector<ScriptEntry>* entries, std::string* error) {
    std::istringstream words(line);
    if (line.find_first_not_of(" \t") == line.find("dialog")) {
        std::string dialog_word;
        words >> dialog_word;
        return ParseDialogLine(words, entries, error);
    }
    std::string frame_word, action, a, b, c, extra;
    words >> frame_word >> action;
    i64 frame = 0;
    if (!ParseCount(frame_word.c_str(), 1, UINT32_MAX - 1, &frame)) {
        *error = "a line starts with a frame number from 1";
        return false;
    }
    ScriptEntry entry;
    entry.frame = static_cast<u32>(frame);
    auto add = [&](ScriptAction what, u32 at) {
        entry.action = what;
        entry.frame = at;
        entries->push_back(entry);
    };
    const u32 next = entry.frame + 1;

    if (action == "down" || action == "up" || action == "tap") {
        words >> a;
        const KeyInfo* key = KeyFromName(a.c_str());
        if (!key) {
            *error = "unknown key \"" + a + "\"";
            return false;
        }
        entry.scan = key->scan;
        if (action != "up") add(SCRIPT_KEY_DOWN, entry.frame);
        if (action == "up") add(SCRIPT_KEY_UP, entry.frame);
        if (action == "tap") add(SCRIPT_KEY_UP, next);
    } else if (action == "move") {
        words >> a >> b;
        i64 x = 0, y = 0;
        // A held button follows the pointer out of the window.
        if (!ParseCount(a.c_str(), -65535, 65535, &x) || !ParseCount(b.c_str(), -65535, 65535, &y)) {
            *error = "move wants x and y in client pixels";
            return false;
        }
        entry.x = static_cast<i32>(x);
        entry.y = static_cast<i32>(y);
        add(SCRIPT_MOVE, entry.frame);
    } else if (action == "press" || action == "release" || action == "click") {
        words >> a;
        entry.button = ButtonFromName(a);
        if (!entry.button) {
            *error = action + " wants left or right";
            return false;
        }
        if (action == "click") {
            words >> b >> c;
            i64 x = 0, y = 0;
            if (!ParseCount(b.c_str(), 0, 65535, &x) || !ParseCount(c.c_str(), 0, 65535, &y)) {
                *error = "click wants a button, x and y";
                return false;
            }
            entry.x = static_cast<i32>(x);
            entry.y = static_cast<i32>(y);
            add(SCRIPT_MOVE, entry.frame);
            add(SCRIPT_BUTTON_DOWN, entry.frame);
            add(SCRIPT_BUTTON_UP, next);
        } else {
            // Optionally where the pointer was, as a demo records it.
            if (words >> b) {
                i64 x = 0, y = 0;
                if (!ParseCount(b.c_str(), -65535, 65535, &x) || !(words >> c) ||
                    !ParseCount(c.c_str(), -65535, 65535, &y)) {
                    *error = action + " wants a button, then x and y or nothing";
                    return false;
                }
                entry.x = static_cast<i32>(x);
                entry.y = static_cast<i32>(y);
                entry.placed = true;
            }
            add(action == "press" ? SCRIPT_BUTTON_DOWN : SCRIPT_BUTTON_UP, entry.frame);
        }
    } else if (action == "type") {
        // The rest of the line, as typed: blanks too.
        std::string rest;
        std::getline(words, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        if (rest.empty() || rest.size() >= 32) {
            *error = "type wants 1 to 31 characters";
            return false;
        }
        entry.text = rest;
        add(SCRIPT_TEXT, entry.frame);
    } else if (action == "pad") {
        // pad attach | pad press NAME | pad release NAME | pad stick X Y
        words >> a;
        if (a == "attach") {
            add(SCRIPT_PAD_ATTACH, entry.frame);
        } else if (a == "press" || a == "release") {
            words >> entry.text;
            if (entry.text.empty()) {
                *error = "pad " + a + " wants a button name";
                return false;
            }
            entry.button = a == "press" ? 1 : 0;
            add(SCRIPT_PAD_BUTTON, entry.frame);
        } else if (a == "stick") {
            words >> b >> c;
            char* end_x = nullptr;
            char* end_y = nullptr;
            const long x = std::strtol(b.c_str(), &end_x, 10), y = std::strtol(c.c_str(), &end_y, 10);
            if (b.empty() || c.empty() || end_x != b.c_str() + b.size() || end_y != c.c_str() + c.size() || x < -32768 || x > 32767 || y < -32768 || y > 32767) {
                *error = "pad stick wants x and y from -32768 to 32767";
                return false;
            }
            entry.x = static_cast<i32>(x);
            entry.y = static_cast<i32>(y);
            add(SCRIPT_PAD_STICK, entry.frame);
        } else {
            *error = "pad wants attach, press, release or stick";
            return false;
        }
    } else if (action == "close") {
        add(SCRIPT_CLOSE, entry.frame);
    } else if (action == "activate") {
        add(SCRIPT_ACTIVATE, entry.frame);
    } else if (action == "deactivate") {
        add(SCRIPT_DEACTIVATE, entry.frame);
    } else {
        *error = "unknown action \"" + action + "\"";
        return false;
    }
    if (words >> extra) {
        *error = "unexpected \"" + extra + "\"";
        return false;
    }
    return true;
}

bool (*runner_extra_input)(u32 frame) = nullptr;

void PostScriptEntry(const ScriptEntry& entry) { Post(entry); }

bool ParseRunnerOptions(int argc, const char* const* argv, RunnerOptions* options, std::string* error) {
    *options = RunnerOptions{};
    if (argc > 0) options->game_words.push_back(argv[0] ? argv[0] : "");
    for (int i = 1; i < argc; i++) {
        const std::string word = argv[i] ? argv[i] : "";
        if (word == "-h") {
            options->help = true;
            continue;
        }
        if (word.rfind("--", 0) != 0) {
            options->game_words.push_back(word);
            continue;
        }
        // "--name value" or "--name=value".
        std::string name = word;
        std::string value;
        bool has_value = false;
        if (const std::size_t eq = word.find('='); eq != std::string::npos) {
            name = word.substr(0, eq);
            value = word.substr(eq + 1);
            has_value = true;
        }
        auto take_value = [&]() {
            if (has_value) return true;
            if (i + 1 >= argc) {
                *error = name + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        i64 n = 0;
        if (name == "--help" && !has_value) {
            options->help = true;
        } else if (name == "--version" && !has_value) {
            options->version = true;
        } else if (name == "--headless" && !has_value) {
            options->headless = true;
        } else if (name == "--measure" && !has_value) {
            options->measure = true;
        } else if (name == "--no-dialog" && !has_value) {
            options->no_dialog = true;
        } else if (name == "--demo-on-other-data" && !has_value) {
            options->demo_on_other_data = true;
        } else if (name == "--frames") {
            if (!take_value()) return false;
            if (!ParseCount(value.c_str(), 0, UINT32_MAX, &n)) {
                *error = "--frames wants a number of frames, not \"" + value + "\"";
                return false;
            }
            options->frames = n;
        } else if (name == "--frame-ms") {
            if (!take_value()) return false;
            if (!ParseCount(value.c_str(), 1, MAX_FRAME_MS, &n)) {
                *error = "--frame-ms wants milliseconds from 1 to 60000, not \"" + value + "\"";
                return false;
            }
            options->frame_ms = static_cast<i32>(n);
        } else if (name == "--memory-log") {
            if (!take_value()) return false;
            if (value.empty()) {
                *error = name + " needs a value";
                return false;
            }
            options->memory_log = value;
        } else if (name == "--input" || name == "--data" || name == "--config" || name == "--audio" ||
                   name == "--record" || name == "--playdemo") {
            if (!take_value()) return false;
            if (value.empty()) {
                *error = name + " needs a value";
                return false;
            }
            (name == "--input"    ? options->input_path
             : name == "--data"   ? options->data_dir
             : name == "--config" ? options->config_dir
             : name == "--record" ? options->record_path
             : name == "--audio"  ? options->audio_path
                                  : options->demo_path) = value;
        } else if (name == "--shot" || name == "--dump") {
            if (!take_value()) return false;
            FrameOutput out;
            if (!ParseFrameOutput(name.c_str(), value.c_str(), &out, error)) return false;
            (name == "--shot" ? options->shots : options->dumps).push_back(out);
        } else {
            *error = "unknown option " + word;
            return false;
        }
    }
    if (!options->demo_path.empty() && (!options->input_path.empty() || !options->record_path.empty())) {
        *error = "--playdemo plays the demo's own input: it takes no --input or --record";
        return false;
    }
    if (options->demo_on_other_data && options->demo_path.empty()) {
        *error = "--demo-on-other-data goes with --playdemo";
        return false;
    }
    if (!options->demo_path.empty() && options->frame_ms > 0) {
        *error = "--playdemo runs at the demo's own frame times: it takes no --frame-ms";
        return false;
    }
    if (options->headless && options->frame_ms < 0) options->frame_ms = HEADLESS_FRAME_MS;
    return true;
}

const char* RunnerHelpText() { return kHelp; }

bool ParseInputScript(const std::string& text, std::vector<ScriptEntry>* entries, std::string* error) {
    entries->clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string why;
        if (!ParseInputLine(line, entries, &why)) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    std::stable_sort(entries->begin(), entries->end(),
                     [](const ScriptEntry& a, const ScriptEntry& b) { return a.frame < b.frame; });
    return true;
}

namespace {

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
    if (f && std::fclose(f) != 0) Fail("cannot write " + runner.options.record_path);
    if (!written) Fail("cannot write " + runner.options.record_path);
    runner.recording = false;
}

}  // namespace

const std::vector<std::string>& RunnerGameWords() { return runner.game_words; }

bool StartRunner(const RunnerOptions& options, std::string* error) {
    runner = RunnerState{};
    measured = Measurements{};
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
        Fail(runner.options.demo_path + " went its own way: the game ended at frame " + std::to_string(runner.frames_run) +
             ", the recording at frame " + std::to_string(runner.demo.frames));
    for (const auto* outputs : {&runner.options.shots, &runner.options.dumps})
        for (const FrameOutput& out : *outputs)
            if (out.frame > runner.frames_run)
                Fail("frame " + std::to_string(out.frame) + " was never reached for " + out.path);

    const char* why = nullptr;
    if (!runner.options.audio_path.empty() && !WriteAudioCapture(runner.options.audio_path.c_str(), &why))
        Fail(runner.options.audio_path + ": " + why);
    return runner.failed ? 1 : 0;
}
