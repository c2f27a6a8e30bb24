// The picture reader on any bytes, as an .LBM and as a brush.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "graphics/iff.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* name : {"fuzz.lbm", "fuzz.bbm"}) {
        IffImage image{};
        LoadIffImageFromMemory(&image, name, data, size);
        FreeIffImage(&image);
    }
    return 0;
}
