/*
 * Sorts the command line into options for the runner and words for the game. ParseRunnerOptions
 * walks the arguments once: -h and words starting with two dashes are options, and the others go
 * to game_words untouched. Options that name a frame and a file pass through ParseFrameOutput.
 * Combinations are judged only after the walk, so the order of the options doesn't matter, and the
 * headless frame time is filled in last of all. The first fault ends the parse with false and a
 * message, which main prints before leaving with exit code 2.
 */
#include "harness/runner_options.h"

#include <cstdint>
#include <cstring>

#include "platform/number_text.h"

namespace {

// Kept by hand apart from the parser below: a new option, or a changed range or default, has to be
// entered in both places.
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

// Splits "120:out/a.png" into frame 120 and path "out/a.png". The first colon divides, so later
// ones belong to the path. *out is written only on success.
bool ParseFrameOutput(const char* option, const char* text, FrameOutput* out, std::string* error) {
    const char* colon = std::strchr(text, ':');
    i64 frame = 0;
    // The order of the tests matters: the length of the number is colon minus text, which has
    // meaning only once a colon was found. Frame 0 is refused because AfterFrame counts from 1 and
    // would never match it.
    if (!colon || !colon[1] || !ReadNumber(std::string_view(text, static_cast<std::size_t>(colon - text)), 1, UINT32_MAX, &frame)) {
        *error = std::string(option) + " wants N:FILE with a frame number from 1, not \"" + text + "\"";
        return false;
    }
    out->frame = static_cast<u32>(frame);
    out->path = colon + 1;
    return true;
}

}  // namespace

bool ParseRunnerOptions(int argc, const char* const* argv, RunnerOptions* options, std::string* error) {
    *options = RunnerOptions{};
    // The program path takes the first place among the game words, as argv[0] does in an ordinary
    // command line.
    if (argc > 0) options->game_words.push_back(argv[0] ? argv[0] : "");
    for (int i = 1; i < argc; i++) {
        const std::string word = argv[i] ? argv[i] : "";
        // Has to be tested before the two-dash check, which would hand it to the game as a word.
        // The parse goes on after it, so a faulty option later in the line still fails instead of
        // showing the help.
        if (word == "-h") {
            options->help = true;
            continue;
        }
        // Asking rfind for position 0 tests the start of the word only. Single-dash words such as
        // -W and settings such as level=3 go to the game whole, before any splitting at the equals
        // sign.
        if (word.rfind("--", 0) != 0) {
            options->game_words.push_back(word);
            continue;
        }
        // "--name value" or "--name=value".
        std::string name = word;
        std::string value;
        bool has_value = false;
        // Only the first equals sign splits: "--input=a=b" has the value "a=b".
        if (const std::size_t eq = word.find('='); eq != std::string::npos) {
            name = word.substr(0, eq);
            value = word.substr(eq + 1);
            has_value = true;
        }
        // Takes the value from behind the equals sign or else from the next argument. It moves the
        // loop's own i on, so that argument isn't read again as an option; whatever stands there
        // is taken, even if it begins with two dashes. Call it once for an option.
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
        // Switches take no value: "--headless=1" matches none of these branches and ends as an
        // unknown option.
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
            // 0 is a real limit, since the runner tests for 0 or more to see whether one was
            // given. With 0, AfterFrame asks to quit after the first frame it counts.
            if (!ReadNumber(value, 0, UINT32_MAX, &n)) {
                *error = "--frames wants a number of frames, not \"" + value + "\"";
                return false;
            }
            options->frames = n;
        } else if (name == "--frame-ms") {
            if (!take_value()) return false;
            // The lower bound is 1 because StartRunner turns the virtual clock on only for a frame
            // time above 0. The upper bound is written out in the message too, so change them
            // together.
            if (!ReadNumber(value, 1, MAX_FRAME_MS, &n)) {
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
            // The runner reads an empty string as "not given", so "--input=" would be dropped
            // silently if it weren't refused here. Given twice, such an option keeps its last
            // value, while --shot and --dump collect theirs.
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
    // These checks stand after the loop because either option of a pair may come first.
    if (!options->demo_path.empty() && (!options->input_path.empty() || !options->record_path.empty())) {
        *error = "--playdemo plays the demo's own input: it takes no --input or --record";
        return false;
    }
    if (options->demo_on_other_data && options->demo_path.empty()) {
        *error = "--demo-on-other-data goes with --playdemo";
        return false;
    }
    // Must stay ahead of the headless default below. With the two swapped, "--headless --playdemo
    // FILE" would already hold a frame time and be refused, though no --frame-ms was given.
    if (!options->demo_path.empty() && options->frame_ms > 0) {
        *error = "--playdemo runs at the demo's own frame times: it takes no --frame-ms";
        return false;
    }
    // A negative value means no --frame-ms was given, so "--headless --frame-ms 5" keeps 5 in
    // either order.
    if (options->headless && options->frame_ms < 0) options->frame_ms = HEADLESS_FRAME_MS;
    return true;
}

// The text is a constant that lasts as long as the program; the caller doesn't free it.
const char* RunnerHelpText() { return kHelp; }
