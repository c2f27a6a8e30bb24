/*
 * Builds small RIFF WAVE blocks in memory, good and broken, and checks what the parser makes of
 * them. Riff joins chunks into a block and can be told to write false lengths; Parse runs the
 * parser on it and turns the pointers it gives into offsets, which the cases list as plain
 * numbers. The last test reads the format fields from the same fmt bytes that the blocks are built
 * with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/wave.h"

namespace {

struct Chunk {
    std::string id;
    std::vector<u8> payload;
    // 64 bits wide, so that -1 can mark "not set" while 0xFFFFFFFF is still a size that can be
    // written.
    i64 stated_size = -1;  // the size written in the header; -1: the payload's
};

void Put32(std::vector<u8>* out, u32 v) {
    // Lowest byte first, as RIFF wants it: 6 is written as 6, 0, 0, 0.
    for (int i = 0; i < 4; i++) out->push_back(static_cast<u8>(v >> (8 * i)));
}

// A RIFF WAVE block from chunks, padded to even lengths; riff_extra adds
// to the RIFF length so it can claim more than there is.
std::vector<u8> Riff(const std::vector<Chunk>& chunks, i64 riff_extra = 0) {
    std::vector<u8> body;
    for (const Chunk& c : chunks) {
        body.insert(body.end(), c.id.begin(), c.id.end());
        Put32(&body, static_cast<u32>(c.stated_size >= 0 ? c.stated_size : static_cast<i64>(c.payload.size())));
        body.insert(body.end(), c.payload.begin(), c.payload.end());
        // The pad byte is not counted in the chunk's own size, but it is in the RIFF length, which
        // is taken from the body.
        if (c.payload.size() % 2) body.push_back(0);
    }
    std::vector<u8> out = {'R', 'I', 'F', 'F'};
    // The length leaves out the first 8 bytes and counts the 4 of "WAVE". With kFmt and kData the
    // body is 24 + 14 = 38, so 42 is written and the block is 50 bytes.
    Put32(&out, static_cast<u32>(4 + body.size() + riff_extra));
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// 16 bytes of PCM layout: mono, 22050 Hz, 16 bits.
const Chunk kFmt = {"fmt ", {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0}};
const Chunk kData = {"data", {1, 2, 3, 4, 5, 6}};

struct Parsed {
    bool ok = false;
    // -1: the parser left the pointer null.
    i64 format_at = -1, data_at = -1;
    u32 data_size = 0;
};

// Parses a copy of exactly the block's size, so any read past it is caught
// by the address checker.
Parsed Parse(const std::vector<u8>& block) {
    std::vector<u8> exact(block);
    const u8 *format = nullptr, *data = nullptr;
    u32 format_size = 0;
    Parsed p;
    p.ok = ParseWave(exact.data(), static_cast<u32>(exact.size()), &format, &format_size, &data, &p.data_size);
    // Offsets, since the copy the pointers lead into is gone when Parse returns.
    if (format) p.format_at = format - exact.data();
    if (data) p.data_at = data - exact.data();
    return p;
}

TEST(ParseWave, FindsTheChunksInAnyOrderPastOddOnes) {
    const struct {
        const char* what;
        std::vector<u8> block;
        i64 format_at, data_at;
    } cases[] = {
        {"fmt then data", Riff({kFmt, kData}), 20, 44},
        {"data first", Riff({kData, kFmt}), 34, 20},
        {"odd chunk padded", Riff({{"LIST", {9, 9, 9}}, kFmt, kData}), 32, 56},
        {"odd data chunk last", Riff({kFmt, {"data", {7, 7, 7}}}), 20, 44},
        {"RIFF length past the block", Riff({kFmt, kData}, 1000), 20, 44},
    };
    // The offsets are of the payloads, past each 8-byte chunk header. In the padded case LIST
    // takes 12 + 8 + 3 + 1 = 24 bytes, so the fmt payload is at 32 and, 16 + 8 further on, the
    // data at 56.
    for (const auto& c : cases) {
        const Parsed p = Parse(c.block);
        ASSERT_TRUE(p.ok) << c.what;
        EXPECT_EQ(p.format_at, c.format_at) << c.what;
        EXPECT_EQ(p.data_at, c.data_at) << c.what;
    }
    // The pad byte is no part of the samples.
    EXPECT_EQ(Parse(Riff({kFmt, {"data", {7, 7, 7}}})).data_size, 3u);
}

TEST(ParseWave, MalformedBlocksGiveNoSound) {
    std::vector<u8> not_wave = Riff({kFmt, kData});
    not_wave[8] = 'X';
    std::vector<u8> not_riff = Riff({kFmt, kData});
    not_riff[0] = 'X';
    // The huge size is there for overflow: 44 + 0xFFFFFFFF wraps to 43 in 32 bits, so an end
    // worked out that way would seem to lie inside the block. With the RIFF length 10 short, 28
    // bytes are left for chunks: 24 for fmt and 4 more, too few for the next header.
    const struct {
        const char* what;
        std::vector<u8> block;
    } cases[] = {
        {"chunk size runs past the block", Riff({kFmt, {"data", {1, 2}, 4000}})},
        {"huge chunk size", Riff({kFmt, {"data", {1, 2}, 0xFFFFFFFF}})},
        {"fmt of 12 bytes", Riff({{"fmt ", std::vector<u8>(12, 1)}, kData})},
        {"no data", Riff({kFmt, {"LIST", {1, 2}}})},
        {"no fmt", Riff({kData})},
        {"RIFF length shorter than the chunks", Riff({kFmt, kData}, -10)},
        {"not WAVE", not_wave},
        {"not RIFF", not_riff},
        {"header only", Riff({})},
        {"too short", {'R', 'I', 'F', 'F'}},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.block);
        EXPECT_FALSE(p.ok) << c.what;
    }
    // Every cut of a good block fails cleanly; a cut only inside the
    // padding after the last chunk leaves it readable.
    const std::vector<u8> good = Riff({kFmt, kData});
    // kData has an even length and so no padding: even the longest cut, 49 of 50 bytes, takes away
    // a sample byte.
    for (size_t n = 0; n < good.size(); n++)
        EXPECT_FALSE(Parse(std::vector<u8>(good.begin(), good.begin() + static_cast<long>(n))).ok) << n;
    EXPECT_FALSE(ParseWave(nullptr, 100, nullptr, nullptr, nullptr, nullptr));
}

TEST(ParseWave, OutputsAreOptionalAndClearedOnFailure) {
    const std::vector<u8> block = Riff({kData, kFmt});
    // The outputs start with values that are neither a right answer nor a cleared one, so a call
    // that leaves them alone is noticed.
    u32 size = 99;
    EXPECT_TRUE(ParseWave(block.data(), static_cast<u32>(block.size()), nullptr, nullptr, nullptr, &size));
    EXPECT_EQ(size, 6u);
    const u8* format = block.data();
    // 20 bytes end just after the data chunk's header, so its 6 bytes are not there.
    EXPECT_FALSE(ParseWave(block.data(), 20, &format, nullptr, nullptr, &size));
    EXPECT_EQ(format, nullptr);
    EXPECT_EQ(size, 0u);
}

TEST(ReadWaveFormat, TakesIntegerPcmOnly) {
    AudioFormat f;
    ASSERT_TRUE(ReadWaveFormat(kFmt.payload.data(), 16, &f));
    EXPECT_EQ(f.rate, 22050u);
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.bits, 16);
    // The sample size is in bytes 14 and 15, so a chunk of 14 bytes ends just before it.
    EXPECT_FALSE(ReadWaveFormat(kFmt.payload.data(), 14, &f)) << "no room for the sample size";
    std::vector<u8> other = kFmt.payload;
    other[0] = 3;  // floating point
    EXPECT_FALSE(ReadWaveFormat(other.data(), 16, &f));
}

}  // namespace
