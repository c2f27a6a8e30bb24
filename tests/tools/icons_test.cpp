#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "icon_art.h"

namespace {

constexpr u8 kHead = 140;  // only in the top row
constexpr u8 kBody = 141;
constexpr u8 kFeet = 142;  // only in the bottom row

// A figure 5 wide and 32 tall (the hero's height) with a colour of its own
// in the top and the bottom row; pixels at its sides are transparent.
IndexedPicture TestFigure() {
    IndexedPicture f;
    f.width = 5;
    f.height = 32;
    f.pixels.assign(5 * 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 1; x < 4; ++x) f.pixels[static_cast<std::size_t>(y * 5 + x)] = y == 0 ? kHead : y == 31 ? kFeet : kBody;
    // Greys everywhere else, so no blend of the tile's colours can come out
    // as one of the figure's.
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) f.palette[static_cast<std::size_t>(i * 3 + c)] = static_cast<u8>(i);
    const auto set = [&f](u8 index, u8 r, u8 g, u8 b) {
        f.palette[index * 3u] = r, f.palette[index * 3u + 1] = g, f.palette[index * 3u + 2] = b;
    };
    set(kHead, 250, 20, 20);
    set(kBody, 20, 250, 20);
    set(kFeet, 20, 20, 250);
    return f;
}

int CountColour(const RgbaPicture& icon, const IndexedPicture& f, u8 index) {
    int n = 0;
    for (std::size_t i = 0; i < icon.rgba.size(); i += 4)
        n += icon.rgba[i] == f.palette[index * 3u] && icon.rgba[i + 1] == f.palette[index * 3u + 1] &&
             icon.rgba[i + 2] == f.palette[index * 3u + 2] && icon.rgba[i + 3] == 255;
    return n;
}

u8 Alpha(const RgbaPicture& icon, int x, int y) { return icon.rgba[static_cast<std::size_t>((y * icon.width + x) * 4 + 3)]; }

}  // namespace

// Every size: a square with clear corners and a solid middle; the figure
// enlarged by a whole number with nothing lost or smoothed (each of its
// pixels becomes exactly scale x scale icon pixels); small icons show the
// head and shoulders, large ones the feet too.
TEST(Icons, EachSizeShowsTheFigureCrisp) {
    const IndexedPicture f = TestFigure();
    for (const int size : kIconSizes) {
        SCOPED_TRACE(size);
        const RgbaPicture icon = DrawIcon(f, size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size * size * 4));
        EXPECT_EQ(Alpha(icon, 0, 0), 0);
        EXPECT_EQ(Alpha(icon, size - 1, size - 1), 0);
        EXPECT_EQ(Alpha(icon, size / 2, size / 4), 255);

        const int scale = HeroScale(f, size);
        const int rows = ShownRows(f, size);
        EXPECT_GE(scale, 1);
        EXPECT_LE(rows * scale, size);
        EXPECT_EQ(CountColour(icon, f, kHead), 3 * scale * scale);
        EXPECT_EQ(CountColour(icon, f, kBody), 3 * (rows - 1 - (rows == f.height)) * scale * scale);
        EXPECT_EQ(CountColour(icon, f, kFeet), rows == f.height ? 3 * scale * scale : 0);
    }
    EXPECT_LT(ShownRows(f, 16), f.height);
    EXPECT_EQ(ShownRows(f, 256), f.height);
}

// The scalable icon's squares are the 256 PNG's figure pixels, colour for
// colour and place for place.
TEST(Icons, ScalableIconMatchesTheLargestPicture) {
    const IndexedPicture f = TestFigure();
    const RgbaPicture png = DrawIcon(f, 256);
    const std::string svg = IconSvg(f);
    long covered = 0;
    for (std::size_t at = svg.find("<rect x="); at != std::string::npos; at = svg.find("<rect x=", at + 1)) {
        int x0 = 0, y0 = 0, w = 0, h = 0;
        unsigned rgb = 0;
        // The tile's rectangles have other attributes and do not scan.
        if (std::sscanf(svg.c_str() + at, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#%6x\"/>", &x0,
                        &y0, &w, &h, &rgb) != 5)
            continue;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                ASSERT_TRUE(x >= 0 && y >= 0 && x < 256 && y < 256);
                const u8* p = &png.rgba[static_cast<std::size_t>((y * 256 + x) * 4)];
                ASSERT_EQ((p[0] << 16) | (p[1] << 8) | p[2], static_cast<int>(rgb)) << x << "," << y;
                ++covered;
            }
    }
    const int scale = HeroScale(f, 256);
    EXPECT_EQ(covered, 3L * f.height * scale * scale);
}

TEST(Icons, ReadsTheHeroFromTheBuiltSheet) {
    IndexedPicture hero;
    std::string error;
    ASSERT_TRUE(LoadHeroFrame(ZELBO_TEST_DATA_DIR, &hero, &error)) << error;
    // He is taller than wide, and drawn with opaque pixels in his top and
    // bottom rows (the loader keeps the ground row).
    EXPECT_GT(hero.height, hero.width);
    int top = 0, bottom = 0;
    for (int x = 0; x < hero.width; ++x) top += hero.At(x, 0) != 0, bottom += hero.At(x, hero.height - 1) != 0;
    EXPECT_GT(top, 0);
    EXPECT_GT(bottom, 0);

    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "zelbo_icons_no_sheet";
    std::filesystem::create_directories(empty);
    EXPECT_FALSE(LoadHeroFrame(empty.string(), &hero, &error));
    EXPECT_NE(error.find("zelbo01m"), std::string::npos) << error;
    std::filesystem::remove_all(empty);
}
