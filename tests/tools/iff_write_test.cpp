/*
 * Checks the IFF picture writer byte by byte. The packing is tested alone, on short rows with
 * known results and on a long row that is unpacked again by a small decoder kept here. The two
 * picture forms are written unpacked, so their bodies can be compared directly with bytes worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "common/iff_write.h"

namespace {

std::vector<u8> Unpack(const std::vector<u8>& packed) {
    std::vector<u8> out;
    for (std::size_t i = 0; i < packed.size();) {
        const int n = static_cast<i8>(packed[i++]);
        // From 0 up, the control byte says that n + 1 bytes follow as they are. Below 0, the next
        // byte is repeated 1 - n times: 0xFD is -3, so 4 times.
        if (n >= 0) {
            out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(i),
                       packed.begin() + static_cast<std::ptrdiff_t>(i + static_cast<std::size_t>(n) + 1));
            i += static_cast<std::size_t>(n) + 1;
        } else {
            out.insert(out.end(), static_cast<std::size_t>(1 - n), packed[i++]);
        }
    }
    return out;
}

u32 BigEndian32(const std::vector<u8>& b, std::size_t at) {
    return static_cast<u32>(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]);
}

}  // namespace

TEST(ByteRun1, PacksRepeatsAndLiterals) {
    EXPECT_EQ(PackByteRun1(std::vector<u8>{7, 7, 7, 7}), (std::vector<u8>{0xFD, 7}));
    EXPECT_EQ(PackByteRun1(std::vector<u8>{1, 2, 3}), (std::vector<u8>{2, 1, 2, 3}));
    // The single 1 goes out as a literal of one, control 0, before the run of three, control 0xFE.
    EXPECT_EQ(PackByteRun1(std::vector<u8>{1, 2, 2, 2}), (std::vector<u8>{0, 1, 0xFE, 2}));
    EXPECT_TRUE(PackByteRun1(std::vector<u8>{}).empty());
}

TEST(ByteRun1, RoundTripsLongAndMixedRows) {
    std::vector<u8> row;
    // A control byte covers at most 128 bytes, so 300 equal ones need three runs or more, and the
    // 200 differing ones after them at least two literals. The two 4s make the row end in a short
    // repeat.
    row.insert(row.end(), 300, 9);                  // longer than one run
    for (int i = 0; i < 200; i++) row.push_back(static_cast<u8>(i));  // longer than one literal
    row.push_back(4);
    row.push_back(4);
    const std::vector<u8> packed = PackByteRun1(row);
    EXPECT_EQ(Unpack(packed), row);
    // Looked for separately because the round trip would not show it: Unpack takes -128 as 129
    // copies, while ByteRun1 readers skip it as doing nothing.
    for (std::size_t i = 0; i < packed.size();) {  // no control byte of -128
        const int n = static_cast<i8>(packed[i]);
        ASSERT_NE(n, -128);
        // Steps from control byte to control byte: a literal is the control and n + 1 bytes, a run
        // is the control and one byte.
        i += n >= 0 ? static_cast<std::size_t>(n) + 2 : 2;
    }
}

TEST(IffWriter, PbmHasChunksInOrderWithPaddedOddRows) {
    const std::array<u8, 6> pixels = {1, 2, 3, 4, 5, 6};  // 3 x 2
    std::array<u8, 768> palette{};
    // The red of colour 1, which must turn up 3 bytes into the CMAP data, at 48 + 3.
    palette[3] = 255;
    const IffPicture picture{3, 2, pixels.data(), 3, palette.data()};
    const std::vector<u8> file = EncodeIff(picture, IffForm::Pbm, IffPacking::Raw);

    ASSERT_GT(file.size(), 12u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "FORM");
    // The FORM length leaves out its own 8 bytes of name and size.
    EXPECT_EQ(BigEndian32(file, 4), file.size() - 8);
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "PBM BMHD");
    EXPECT_EQ(file[20], 0);
    // Sizes are big-endian 16-bit numbers, so the 3 is in the second byte and byte 20 is 0.
    EXPECT_EQ(file[21], 3);  // width
    EXPECT_EQ(file[23], 2);  // height
    EXPECT_EQ(file[28], 8);  // planes
    EXPECT_EQ(std::string(file.begin() + 40, file.begin() + 44), "CMAP");
    EXPECT_EQ(file[48 + 3], 255);
    // 12 bytes of FORM header, 8 + 20 of BMHD and 8 of CMAP header come to 48; the palette's 768
    // follow.
    const std::size_t body = 48 + 768;
    EXPECT_EQ(std::string(file.begin() + static_cast<std::ptrdiff_t>(body), file.begin() + static_cast<std::ptrdiff_t>(body) + 4), "BODY");
    EXPECT_EQ(BigEndian32(file, body + 4), 8u);  // two rows of 3 bytes, each padded to 4
    EXPECT_EQ((std::vector<u8>(file.begin() + static_cast<std::ptrdiff_t>(body) + 8, file.end())),
              (std::vector<u8>{1, 2, 3, 0, 4, 5, 6, 0}));
}

TEST(IffWriter, IlbmSplitsPixelsIntoEightPlanesPerRow) {
    const std::array<u8, 2> pixels = {0x81, 0x02};  // 2 x 1
    std::array<u8, 768> palette{};
    const IffPicture picture{2, 1, pixels.data(), 2, palette.data()};
    const std::vector<u8> file = EncodeIff(picture, IffForm::Ilbm, IffPacking::Raw);
    // Here the 8 bytes of the BODY header are counted in, so this is where the planes start.
    const std::size_t body = 48 + 768 + 8;
    ASSERT_EQ(file.size(), body + 16);  // 8 planes of 2 bytes
    // Lowest bit's plane first, leftmost pixel in the top bit. 0x81 has bits 0 and 7, so the first
    // pixel sets 0x80 in the first and last planes; 0x02 has bit 1, so the second sets 0x40 in the
    // second plane. Each plane's single byte is padded to two.
    const std::vector<u8> expected = {0x80, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0};
    EXPECT_EQ(std::vector<u8>(file.begin() + static_cast<std::ptrdiff_t>(body), file.end()), expected);
}
