// The input script of test and demo runs on any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "harness/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptEntry> entries;
    std::string error;
    ParseInputScript(text, &entries, &error);
    return 0;
}
