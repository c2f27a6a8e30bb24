// soundgen: makes every sound of the game from the recipes in data/sounds/
// and writes them as WAV files, plus the source that embeds them in the
// executable.
//
//   soundgen --recipes DIR --out DIR --soundfont FILE [--resources FILE.cpp]
#include <cstdio>
#include <cstring>
#include <string>

#include "sound_maker.h"

int main(int argc, char** argv) {
    MakerOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--recipes") options.recipe_dir = argv[i + 1];
        else if (key == "--out") options.out_dir = argv[i + 1];
        else if (key == "--soundfont") options.soundfont = argv[i + 1];
        else if (key == "--resources") options.resource_source = argv[i + 1];
        else {
            std::fprintf(stderr, "soundgen: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (argc % 2 != 1 || options.recipe_dir.empty() || options.out_dir.empty() || options.soundfont.empty()) {
        std::fprintf(stderr, "usage: soundgen --recipes DIR --out DIR --soundfont FILE [--resources FILE.cpp]\n");
        return 2;
    }
    std::string error;
    if (!MakeAllSounds(options, &error)) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
