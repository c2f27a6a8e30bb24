// The WAVE block reader and its format reader on any bytes.
#include <cstddef>
#include <cstdint>

#include "sound/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > UINT32_MAX) return 0;
    const u8* format = nullptr;
    const u8* samples = nullptr;
    u32 format_size = 0, samples_size = 0;
    if (!ParseWave(data, static_cast<u32>(size), &format, &format_size, &samples, &samples_size)) return 0;
    AudioFormat layout{};
    ReadWaveFormat(format, format_size, &layout);
    // Touch every byte the reader handed out: it must lie inside the block.
    volatile u8 sum = 0;
    for (u32 i = 0; i < format_size; i++) sum = static_cast<u8>(sum + format[i]);
    for (u32 i = 0; i < samples_size; i++) sum = static_cast<u8>(sum + samples[i]);
    return 0;
}
