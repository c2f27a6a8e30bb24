// A level description on any text: the tool's parser, then the drawing of
// both pictures for the descriptions it accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "level_build.h"
#include "level_desc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LevelDesc desc;
    std::string error;
    if (!ParseLevelDesc(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.lvl", &desc, &error))
        return 0;
    // The largest pictures take long to draw; the parser has already bounded
    // them, so the fuzzer spends its time on smaller ones.
    if (desc.width > 2048 || desc.height > 600) return 0;
    LevelPictures pictures;
    DrawLevelPictures(desc, &pictures, &error);
    return 0;
}
