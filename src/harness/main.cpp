// Process entry point: takes the options of test and demo runs off the
// command line and starts the game with the rest.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/command_line.h"
#include "platform/window.h"
#include "shell/main_window.h"
#include "harness/runner.h"
#include "shell/startup.h"
#include "shell/window_icons.h"
#include "harness/state_dump.h"

#if defined(__SANITIZE_ADDRESS__)
// Checked builds: the desktop's own libraries (D-Bus behind the window
// system) keep a little memory until the process ends; that is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace {

// A page's tests read the game's state as a dump gives it.
const char* StateForThePage() {
    static std::string text;
    text = FormatStateDump(0);
    return text.c_str();
}

}  // namespace

int main(int argc, char** argv) {
    RunnerOptions options;
    std::string error;
    if (!ParseRunnerOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "abuzelbo: %s (see abuzelbo --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(RunnerHelpText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("abuzelbo %s\n", ZELBO_VERSION);
        return 0;
    }
    if (!StartRunner(options, &error)) {
        std::fprintf(stderr, "abuzelbo: %s\n", error.c_str());
        return 2;
    }

    // The game sees its command line without the runner's options.
    std::vector<const char*> words;
    for (const std::string& word : RunnerGameWords()) words.push_back(word.c_str());
    SetCommandLine(static_cast<int>(words.size()), words.data());

    UseWindowIcons(&window_icon_large, &window_icon_small);
    SetPageStateSource(StateForThePage);
    const int started = WinMain(GetCommandLine(), 1);
    const int ran = RunnerExitCode();
    const int code = started != 0 ? started : ran;
    StopPlatform();
    EndPageRun(code);
    return code;
}
