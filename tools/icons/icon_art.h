// The desktop icons: the hero as he stands in the game, cut from the
// generated sprite sheet, on a rounded night-blue tile with a gold rim and
// a crescent. The PNGs enlarge his pixels by whole numbers only, so they
// stay as crisp as in play; the SVG draws the same pixels as squares.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/types.h"

// A sprite frame as colour indices (0 transparent) with the sheet's palette.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<u8> pixels;
    std::array<u8, 768> palette{};
    u8 At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<u8> rgba;  // four bytes a pixel, not premultiplied
};

// The sizes the icon theme gets a PNG of.
inline constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};

// Reads the hero's standing frame (facing right) from the sprite sheet in
// `data_dir` through the game's own loaders. False with a message when the
// sheet is missing or damaged.
bool LoadHeroFrame(const std::string& data_dir, IndexedPicture* out, std::string* error);

// The rows of the hero shown at a size: small icons show his head and
// shoulders, larger ones all of him.
int ShownRows(const IndexedPicture& hero, int size);
// How many times his pixels are enlarged in a `size` icon (at least 1).
int HeroScale(const IndexedPicture& hero, int size);

// The icon `size` pixels square.
RgbaPicture DrawIcon(const IndexedPicture& hero, int size);
// The scalable icon: the tile as shapes, the hero as pixel squares.
std::string IconSvg(const IndexedPicture& hero);

bool WritePngRgba(const std::string& path, const RgbaPicture& picture, std::string* error);
