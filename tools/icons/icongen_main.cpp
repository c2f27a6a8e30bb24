// icongen DATA_DIR OUT_DIR: draws the desktop icons from the sprite sheet
// in DATA_DIR into OUT_DIR/hicolor/<size>x<size>/apps/abuzelbo.png and
// OUT_DIR/hicolor/scalable/apps/abuzelbo.svg.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "icon_art.h"

// Loads the hero once, then writes one PNG per size and finally the SVG. The exit code is 2 for
// wrong arguments and 1 when loading or writing fails; files written before a failure stay in
// place.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icongen DATA_DIR OUT_DIR\n");
        return 2;
    }
    IndexedPicture hero;
    std::string error;
    if (!LoadHeroFrame(argv[1], &hero, &error)) {
        std::fprintf(stderr, "icongen: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path theme = std::filesystem::path(argv[2]) / "hicolor";
    // Passing an error code keeps create_directories from throwing. A folder that couldn't be made
    // shows up as a failed write just after.
    std::error_code ec;
    for (const int size : kIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = theme / name / "apps";
        std::filesystem::create_directories(dir, ec);
        if (!WritePngRgba((dir / "abuzelbo.png").string(), DrawIcon(hero, size), &error)) {
            std::fprintf(stderr, "icongen: %s\n", error.c_str());
            return 1;
        }
    }
    const std::filesystem::path scalable = theme / "scalable" / "apps";
    std::filesystem::create_directories(scalable, ec);
    std::ofstream svg(scalable / "abuzelbo.svg");
    svg << IconSvg(hero);
    // Flushing forces the buffered text out, and the stream also remembers a failed open, so this
    // one test covers both.
    if (!svg.flush()) {
        std::fprintf(stderr, "icongen: cannot write %s\n", (scalable / "abuzelbo.svg").c_str());
        return 1;
    }
    return 0;
}
