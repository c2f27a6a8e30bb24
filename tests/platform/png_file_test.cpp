/*
 * Checks that an 8-bit PNG survives being written and read back, and that a missing or damaged
 * file is refused with an error text. Both tests put real files in the temp directory and remove
 * them at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/png_file.h"

TEST(PngFile, WritesAndReadsBackIndicesAndPalette) {
    const auto path = std::filesystem::temp_directory_path() / "zelbo_png_roundtrip.png";
    const std::array<u8, 6> pixels = {0, 1, 2, 250, 251, 255};
    std::array<u8, 768> palette{};
    // The cast keeps the low byte: entry 37 is 259 and is stored as 3, so the palette covers all
    // 256 byte values.
    for (int i = 0; i < 768; i++) palette[static_cast<std::size_t>(i)] = static_cast<u8>(i * 7);
    std::string error;
    ASSERT_TRUE(WritePng8(path.c_str(), 3, 2, pixels.data(), 3, palette.data(), &error)) << error;

    Png8 png;
    ASSERT_TRUE(ReadPng8(path.c_str(), &png, &error)) << error;
    EXPECT_EQ(png.width, 3);
    EXPECT_EQ(png.height, 2);
    EXPECT_EQ(std::vector<u8>(pixels.begin(), pixels.end()), png.pixels);
    EXPECT_EQ(0, std::memcmp(palette.data(), png.palette, 768));
    std::filesystem::remove(path);
}

TEST(PngFile, RefusesMissingAndBrokenFiles) {
    Png8 png;
    std::string error;
    EXPECT_FALSE(ReadPng8("/nonexistent/zelbo.png", &png, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);

    const auto path = std::filesystem::temp_directory_path() / "zelbo_png_broken.png";
    FILE* f = std::fopen(path.c_str(), "wb");
    // The signature is intact, so the reader has to fail on what follows it.
    std::fputs("\x89PNG\r\n\x1a\nnot really", f);
    std::fclose(f);
    EXPECT_FALSE(ReadPng8(path.c_str(), &png, &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(path);
}
