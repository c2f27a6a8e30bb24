// splashgen: draws the splash picture and the window icons.
//
//   splashgen OUT_FOLDER SOUK_DESCRIPTION FONT
//
// writes splash.png (640 x 400), icon_large.png (32 x 32) and
// icon_small.png (16 x 16), 8-bit in the game palette.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/png_file.h"
#include "splash.h"

namespace {

bool Write(const std::string& path, const ArtCanvas& picture) {
    std::string error;
    if (WritePng8(path.c_str(), picture.width, picture.height, picture.pixels.data(), picture.width,
                  pal::GamePalette().data(), &error))
        return true;
    std::fprintf(stderr, "splashgen: %s\n", error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: splashgen OUT_FOLDER SOUK_DESCRIPTION FONT\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    LevelDesc souk;
    ArtCanvas splash(0, 0);
    std::string error;
    if (!LoadLevelDesc(argv[2], &souk, &error) || !DrawSplash(souk, argv[3], &splash, &error)) {
        std::fprintf(stderr, "splashgen: %s\n", error.c_str());
        return 1;
    }
    bool ok = Write(folder + "/splash.png", splash) && Write(folder + "/icon_large.png", DrawIcon(32)) &&
              Write(folder + "/icon_small.png", DrawIcon(16));
    return ok ? 0 : 1;
}
