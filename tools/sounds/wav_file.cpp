/*
 * Converts between mono float samples and 16-bit PCM WAV files, assembling each little-endian
 * field byte by byte so the host's byte order does not matter. Reading loads the file whole, then
 * walks its chunks: the format chunk supplies the values by which the data chunk is accepted and
 * mixed down. Writing builds the complete file in memory before it touches the disk, so the same
 * bytes can be had without a file.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/whole_file.h"

namespace {

uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

void Put(std::vector<unsigned char>* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++) out->push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

// Minutes of CD-quality sound; the sounds we read are seconds long.
constexpr std::size_t MAX_WAV_BYTES = 64u << 20;

bool ReadWav(const std::string& path, Samples* out, std::string* error) {
    std::vector<u8> b;
    ReadWholeFile(path.c_str(), MAX_WAV_BYTES, &b);  // a file not read stays empty: no WAV
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
        *error = path + ": not a WAV file";
        return false;
    }
    int channels = 0, bits = 0;
    uint32_t rate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t length = Le32(&b[at + 4]);
        const size_t payload = at + 8;
        // Streamed files leave the data length unset: take what is there.
        const size_t end = std::min<size_t>(b.size(), payload + std::min<size_t>(length, b.size()));
        if (!std::memcmp(&b[at], "fmt ", 4) && end - payload >= 16) {
            channels = Le16(&b[payload + 2]);
            rate = Le32(&b[payload + 4]);
            bits = Le16(&b[payload + 14]);
        } else if (!std::memcmp(&b[at], "data", 4)) {
            // Without an earlier format chunk bits and rate are still 0, so data that comes before
            // its format is refused here as well.
            if (bits != 16 || channels < 1 || rate != SOUND_RATE) {
                *error = path + ": wanted 16-bit PCM at 22050 Hz";
                return false;
            }
            out->clear();
            // A frame cut short at the end is dropped. The channels are averaged, not summed, so
            // the mix stays within full scale.
            for (size_t i = payload; i + 2 * channels <= end; i += 2 * channels) {
                float sum = 0;
                for (int c = 0; c < channels; c++) sum += int16_t(Le16(&b[i + 2 * c])) / 32768.0f;
                out->push_back(sum / channels);
            }
            return true;
        }
        // Chunks are padded to an even length: a 5-byte chunk at 12 has its payload at 20, and the
        // next one starts at 26.
        at = payload + length + (length & 1);
    }
    *error = path + ": no sound data";
    return false;
}

std::vector<unsigned char> WavBytes(const Samples& samples) {
    const uint32_t data = uint32_t(samples.size() * 2);
    // Made with its first bytes and its whole size: an insert into an empty
    // vector trips a false overflow warning in optimised builds.
    std::vector<unsigned char> out{'R', 'I', 'F', 'F'};
    out.reserve(44 + data);
    // The size of all that follows this field: 36 more header bytes and the data. For 100 samples
    // data is 200, this field 236 and the file 244 bytes.
    Put(&out, 36 + data, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(&out, 16, 4);
    Put(&out, 1, 2);
    Put(&out, 1, 2);
    Put(&out, SOUND_RATE, 4);
    Put(&out, SOUND_RATE * 2, 4);
    Put(&out, 2, 2);
    Put(&out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put(&out, data, 4);
    for (float s : samples) {
        // Clamped before the narrowing below, where a louder sample would wrap: 1.5 would become
        // 49151 and come out negative.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put(&out, uint16_t(int16_t(v)), 2);
    }
    return out;
}

bool WriteWav(const std::string& path, const Samples& samples, std::string* error) {
    const std::vector<unsigned char> bytes = WavBytes(samples);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}
