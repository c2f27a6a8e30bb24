// splashgen: draws the splash picture and the window icons.
//
//   splashgen OUT_FOLDER SOUK_DESCRIPTION FONT
//
// writes splash.png (640 x 400), icon_large.png (32 x 32) and
// icon_small.png (16 x 16), 8-bit in the game palette, and
// window_icons.cpp: the same two icons as the source of a table the
// executable embeds and gives its window.
#include <cstdio>
#include <filesystem>
#include <fstream>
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

// One icon as 0xAARRGGBB words; index 0 (outside the rounded corners) is
// transparent.
void WriteIconTable(std::ofstream& out, const char* name, const ArtCanvas& icon) {
    const auto& palette = pal::GamePalette();
    out << "const u32 " << name << "[" << icon.width * icon.height << "] = {";
    for (size_t i = 0; i < icon.pixels.size(); ++i) {
        const u8 c = icon.pixels[i];
        const unsigned argb = c == 0 ? 0u
                                     : 0xFF000000u | static_cast<unsigned>(palette[c * 3]) << 16 |
                                           static_cast<unsigned>(palette[c * 3 + 1]) << 8 | palette[c * 3 + 2];
        char word[24];
        std::snprintf(word, sizeof word, "%s0x%08X", i % 8 ? ", " : (i ? ",\n    " : "\n    "), argb);
        out << word;
    }
    out << "};\n";
}

bool WriteIconSource(const std::string& path, const ArtCanvas& large, const ArtCanvas& small) {
    std::ofstream out(path);
    out << "// Made by tools/levels (splashgen): the window's icons, embedded.\n"
           "#include \"shell/window_icons.h\"\n\nnamespace {\n\n";
    WriteIconTable(out, "kLarge", large);
    WriteIconTable(out, "kSmall", small);
    out << "\n}  // namespace\n\n"
        << "const WindowIcon window_icon_large = {" << large.width << ", " << large.height << ", kLarge};\n"
        << "const WindowIcon window_icon_small = {" << small.width << ", " << small.height << ", kSmall};\n";
    out.close();
    if (out) return true;
    std::fprintf(stderr, "splashgen: cannot write %s\n", path.c_str());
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
    const ArtCanvas large = DrawIcon(32), small = DrawIcon(16);
    bool ok = Write(folder + "/splash.png", splash) && Write(folder + "/icon_large.png", large) &&
              Write(folder + "/icon_small.png", small) && WriteIconSource(folder + "/window_icons.cpp", large, small);
    return ok ? 0 : 1;
}
