/*
 * Finds a named sound among the embedded WAVE resources and reads its format and samples without
 * copying them. FindWaveResource picks the resource, ParseWave walks its chunks to the format and
 * data, and ReadWaveFormat accepts plain PCM only.
 */
#include "sound/wave.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "sound/wave_resources.h"

namespace {

// The top byte is cast first, because a value of 128 or more shifted by 24 would overflow a signed
// int.
u32 Le32(const u8* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<u32>(p[3]) << 24); }
u16 Le16(const u8* p) { return static_cast<u16>(p[0] | (p[1] << 8)); }

}  // namespace

// The results point into the block, which must outlive them. A part whose two outputs are both
// null is not looked for.
bool ParseWave(const u8* block, u32 size, const u8** format, u32* format_size, const u8** data, u32* data_size) {
    if (format) *format = nullptr;
    if (format_size) *format_size = 0;
    if (data) *data = nullptr;
    if (data_size) *data_size = 0;
    if (!block || size < 12 || std::memcmp(block, "RIFF", 4) != 0 || std::memcmp(block + 8, "WAVE", 4) != 0)
        return false;
    // The walk ends where the RIFF length says, but never past the block.
    const u64 end = std::min<u64>(8 + static_cast<u64>(Le32(block + 4)), size);
    bool need_format = format || format_size;
    bool need_data = data || data_size;

    for (u64 at = 12;;) {
        if (at + 8 > end) return false;
        const u8* id = block + at;
        const u32 length = Le32(block + at + 4);
        // A format chunk at 12 with length 16 has its payload at 20, and the next chunk starts at
        // 36. An odd length of 5 moves on by 6.
        const u64 payload = at + 8;
        // Compared by subtraction, which cannot go below zero since the chunk header was just
        // found to fit.
        if (length > end - payload) return false;
        if (std::memcmp(id, "fmt ", 4) == 0 && need_format) {
            if (length < 14) return false;
            if (format) *format = block + payload;
            if (format_size) *format_size = length;
            need_format = false;
            if (!need_data) return true;
        } else if (std::memcmp(id, "data", 4) == 0 && need_data) {
            if (data) *data = block + payload;
            if (data_size) *data_size = length;
            need_data = false;
            if (!need_format) return true;
        }
        // Chunks start on even bytes.
        at = payload + length + (length & 1u);
    }
}

bool ReadWaveFormat(const u8* format, u32 format_size, AudioFormat* out) {
    // The PCM layout needs the bits-per-sample field at 14.
    if (!format || format_size < 16 || Le16(format) != 1) return false;
    out->channels = Le16(format + 2);
    out->rate = Le32(format + 4);
    out->bits = Le16(format + 14);
    return true;
}

bool FindWaveResource(const char* name, AudioFormat* format, const u8** data, u32* data_size) {
    if (!name) return false;
    for (i32 i = 0; i < wave_resource_count; i++) {
        const WaveResource& r = wave_resources[i];
        if (strcasecmp(r.name, name) != 0) continue;
        const u8* fmt = nullptr;
        u32 fmt_size = 0;
        // The first name that matches decides, even if its data cannot be read. The data outputs
        // may already be set when the format is refused, so they count only when this gives true.
        return ParseWave(r.bytes, r.size, &fmt, &fmt_size, data, data_size) && ReadWaveFormat(fmt, fmt_size, format);
    }
    return false;
}
