// levelgen: draws the level pictures from their descriptions.
//
//   levelgen --out FOLDER [--preview FOLDER] [--no-check] DESCRIPTION...
//
// Every level is checked (lines under the objects, everything in reach)
// before its files are written; a fault stops the build with a message that
// names the object.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "level_build.h"

int main(int argc, char** argv) {
    std::string out, preview;
    bool check = true;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else if (!std::strcmp(argv[i], "--preview") && i + 1 < argc) preview = argv[++i];
        else if (!std::strcmp(argv[i], "--no-check")) check = false;
        else sources.emplace_back(argv[i]);
    }
    if (out.empty() || sources.empty()) {
        std::fprintf(stderr, "usage: levelgen --out FOLDER [--preview FOLDER] [--no-check] DESCRIPTION...\n");
        return 2;
    }
    int failures = 0;
    for (const std::string& source : sources) {
        LevelDesc desc;
        LevelPictures pictures;
        std::string error;
        if (!LoadLevelDesc(source, &desc, &error) || !DrawLevelPictures(desc, &pictures, &error)) {
            std::fprintf(stderr, "levelgen: %s\n", error.c_str());
            ++failures;
            continue;
        }
        std::vector<std::string> problems;
        if (check && !CheckLevel(desc, pictures, &problems)) {
            for (const std::string& problem : problems) std::fprintf(stderr, "levelgen: %s\n", problem.c_str());
            ++failures;
            continue;
        }
        if (!WriteLevelPictures(desc, pictures, out, preview, &error)) {
            std::fprintf(stderr, "levelgen: %s\n", error.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
