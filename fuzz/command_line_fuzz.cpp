// The command line on any text, one word a line: the runner's options, the
// game's own words and the debug words.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/state.h"
#include "platform/message_box.h"
#include "shell/command_words.h"
#include "shell/frame.h"
#include "harness/runner_options.h"

namespace {

// Turns the input into words and hands them to the parsers in two shapes: an argument array for
// ParseRunnerOptions, and one line joined by spaces for SplitCommandLine and ReadDebugWords. This
// handler answers OK at once, so a message box sent to it cannot hold up the run.
i32 QuietBox(const char*, const char*, i32) { return ANSWER_OK; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetMessageBoxHandler(QuietBox);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words{"abuzelbo"};
    std::string line = "abuzelbo";
    // The <= lets empty input still give one empty word, and a closing newline adds one: "a\n"
    // becomes "a" and "".
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        words.push_back(text.substr(start, end - start));
        line += ' ' + words.back();
        start = end + 1;
    }
    std::vector<const char*> argv;
    // Pointers are taken only once words is complete, since a growing vector moves its strings and
    // would leave them dangling.
    for (const std::string& word : words) argv.push_back(word.c_str());

    RunnerOptions options;
    std::string error;
    ParseRunnerOptions(static_cast<int>(argv.size()), argv.data(), &options, &error);

    SplitCommandLine(line.c_str());
    ApplyCommandLineOptions();

    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes above 127 can be.
    for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ResetProcessState();
    ReadDebugWords(line.c_str());
    return 0;
}
