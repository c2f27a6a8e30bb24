// A demo on any text. An accepted demo must be one that playback can walk
// front to back, and its header must read back the same once written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "harness/demo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Demo demo;
    std::string error;
    if (!ParseDemo(text, &demo, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (std::size_t i = 1; i < demo.input.size(); i++)
        if (demo.input[i].frame < demo.input[i - 1].frame) std::abort();
    for (std::size_t i = 1; i < demo.steps.size(); i++)
        if (demo.steps[i].frame < demo.steps[i - 1].frame) std::abort();
    for (std::size_t i = 1; i < demo.checks.size(); i++)
        if (demo.checks[i].frame <= demo.checks[i - 1].frame) std::abort();

    const std::string again =
        DemoHeader(demo.data_checksum, demo.frame_ms, demo.words) + "end " + std::to_string(demo.frames) + "\n";
    Demo read_back;
    if (!ParseDemo(again, &read_back, &error)) std::abort();
    if (read_back.data_checksum != demo.data_checksum || read_back.frame_ms != demo.frame_ms ||
        read_back.words != demo.words || read_back.frames != demo.frames)
        std::abort();
    return 0;
}
