// Replays fuzz inputs without libFuzzer: every file named on the command
// line, and every file in every folder named there, goes through the
// target once. Built by the normal compiler, so the test run needs no
// clang; under the sanitizers a fixed crash stays fixed.
#include "platform/whole_file.h"
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

namespace {

bool Replay(const fs::path& path) {
    // A block of exactly the file's size, so a read past its end shows.
    std::vector<u8> bytes;
    if (const FileReadResult read = ReadWholeFile(path.c_str(), 64u << 20, &bytes); read != FILE_READ_OK) {
        std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), FileReadResultText(read));
        return false;
    }
    bytes.shrink_to_fit();
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int replayed = 0;
    for (int i = 1; i < argc; i++) {
        const fs::path given(argv[i]);
        std::vector<fs::path> files;
        if (fs::is_directory(given)) {
            for (const auto& entry : fs::directory_iterator(given))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(given);
        }
        for (const fs::path& file : files) {
            if (!Replay(file)) return 1;
            replayed++;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    // An empty corpus would pass without testing anything.
    return replayed > 0 ? 0 : 1;
}
