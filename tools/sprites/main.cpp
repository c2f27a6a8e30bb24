// Draws every frame of the sprite bank and writes the sheet and its offset
// file into the data folder; with --contact also a contact sheet PNG.
//
//   zelbo_sprites <data folder> [--contact <file.png> [first-last]]
//
// With a range the contact sheet shows only those frames, larger.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "common/palette.h"
#include "platform/png_file.h"
#include "platform/whole_file.h"
#include "sprites/glyphs.h"
#include "sprites/sheet.h"

namespace {

// Writes only when the content changes, so rebuilds leave the file alone.
bool WriteIfChanged(const std::string& path, const std::string& bytes) {
    std::string old;
    if (ReadWholeFile(path.c_str(), bytes.size(), &old) == FILE_READ_OK && old == bytes) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "zelbo_sprites: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 0, last = kFrameCount - 1, scale = 3;
    if (argc == 5 && std::sscanf(argv[4], "%d-%d", &first, &last) == 2) scale = 6;
    if (first < 0 || last >= kFrameCount || first > last ||
        (argc != 2 && !((argc == 4 || argc == 5) && std::strcmp(argv[2], "--contact") == 0)))
        return Fail("usage: zelbo_sprites <data folder> [--contact <file.png> [first-last]]");
    std::string error;
    if (!OpenFonts(&error)) return Fail(error);
    const FrameTable frames = DrawAllFrames();
    CloseFonts();

    const Sheet sheet = PackSheet(frames);
    if (!CheckLoaderLimits(frames, sheet, &error)) return Fail(error);
    const std::string folder = argv[1];
    const std::vector<u8> lbm = EncodeSheet(sheet);
    if (!WriteIfChanged(folder + "/zelbo01m.lbm", std::string(lbm.begin(), lbm.end())))
        return Fail("cannot write " + folder + "/zelbo01m.lbm");
    if (!WriteIfChanged(folder + "/zelbo01m.off", sheet.offsets))
        return Fail("cannot write " + folder + "/zelbo01m.off");

    if (argc >= 4) {
        std::array<u8, 768> palette;
        const Canvas contact = ContactSheet(frames, first, last, scale, &palette);
        if (!WritePng8(argv[3], contact.width, contact.height, contact.pixels.data(), contact.width,
                       palette.data(), &error))
            return Fail(error);
    }
    return 0;
}
