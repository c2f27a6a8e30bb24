// Compares a picture the game wrote with its kept golden copy, colour by
// colour, and makes a copy with one pixel changed for the test that proves
// a difference is caught:
//
//   golden_compare compare GOLDEN.png SHOT.png
//     0 when every pixel shows the same colour; 1 when one differs, naming
//     the picture and the first differing pixel (rows from the top, left
//     to right) with both colours; 2 when a file cannot be read
//   golden_compare touch IN.png OUT.png X Y
//     IN with the pixel at (X, Y) in a colour of another value
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/number_text.h"
#include "platform/png_file.h"

namespace {

struct Colour {
    int r, g, b;
    bool operator==(const Colour&) const = default;
};

Colour ColourAt(const Png8& png, int x, int y) {
    const u8 index = png.pixels[static_cast<std::size_t>(y * png.width + x)];
    return {png.palette[index * 3], png.palette[index * 3 + 1], png.palette[index * 3 + 2]};
}

bool Read(const char* path, Png8* png) {
    std::string error;
    if (ReadPng8(path, png, &error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

// The file name without its folders: how a golden is named in messages.
std::string NameOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

int Compare(const char* golden_path, const char* shot_path) {
    Png8 golden, shot;
    if (!Read(golden_path, &golden) || !Read(shot_path, &shot)) return 2;
    const std::string name = NameOf(golden_path);
    if (golden.width != shot.width || golden.height != shot.height) {
        std::printf("%s: the picture is %dx%d, the golden %dx%d\n", name.c_str(), shot.width, shot.height, golden.width,
                    golden.height);
        return 1;
    }
    for (int y = 0; y < golden.height; y++)
        for (int x = 0; x < golden.width; x++) {
            const Colour want = ColourAt(golden, x, y), found = ColourAt(shot, x, y);
            if (want == found) continue;
            std::printf("%s: first differing pixel at (%d, %d): expected (%d, %d, %d), found (%d, %d, %d)\n",
                        name.c_str(), x, y, want.r, want.g, want.b, found.r, found.g, found.b);
            return 1;
        }
    std::printf("%s: the same\n", name.c_str());
    return 0;
}

int Touch(const char* in, const char* out, int x, int y) {
    Png8 png;
    if (!Read(in, &png)) return 2;
    if (x < 0 || y < 0 || x >= png.width || y >= png.height) {
        std::fprintf(stderr, "(%d, %d) is outside the %dx%d picture\n", x, y, png.width, png.height);
        return 2;
    }
    const Colour old = ColourAt(png, x, y);
    u8& pixel = png.pixels[static_cast<std::size_t>(y * png.width + x)];
    // The next index that shows another colour.
    for (int step = 1; step < 256; step++) {
        const u8 index = static_cast<u8>(pixel + step);
        if (!(Colour{png.palette[index * 3], png.palette[index * 3 + 1], png.palette[index * 3 + 2]} == old)) {
            pixel = index;
            break;
        }
    }
    std::string error;
    if (WritePng8(out, png.width, png.height, png.pixels.data(), png.width, png.palette, &error)) return 0;
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "compare") == 0) return Compare(argv[2], argv[3]);
    if (argc == 6 && std::strcmp(argv[1], "touch") == 0)
        return Touch(argv[2], argv[3], LeadingInt(argv[4]), LeadingInt(argv[5]));
    std::fprintf(stderr, "usage: golden_compare compare GOLDEN SHOT | touch IN OUT X Y\n");
    return 2;
}
