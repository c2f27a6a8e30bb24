// Writes the before-and-after review of the artwork:
//   art_review <before data folder> <after data folder> <out folder>
// Each data folder holds a sprite sheet (zelbo01m.lbm with its .off file)
// and the level backdrops. Into the out folder go frames_1x.png and
// frames_3x.png (the changed frames, before left, after right) and
// backdrop_<name>.png for each backdrop with changed areas (before left).
#include <cstdio>
#include <cstring>
#include <string>

#include "art_review.h"
#include "graphics/iff.h"
#include "platform/png_file.h"

namespace {

// Each name is read with .lbm from both data folders and reused in the output name. One that
// cannot be read ends the run.
const char* const kBackdrops[] = {"zel01d", "zel02c", "zel03d", "zel04b"};

bool Load(const std::string& path, Picture* out) {
    IffImage image;
    // Cleared first, so that FreeIffImage on the failure path does not meet uninitialised fields.
    std::memset(&image, 0, sizeof image);
    const int rc = LoadIffImage(&image, path.c_str());
    if (rc != IFF_OK) {
        std::fprintf(stderr, "art_review: cannot read %s: %s\n", path.c_str(), IffErrorText(rc));
        FreeIffImage(&image);
        return false;
    }
    out->width = image.width;
    out->height = image.height;
    out->pixels.resize(static_cast<size_t>(image.width) * image.height);
    // Source rows lie `stride` bytes apart, but Picture::At expects them `width` apart, so they
    // are copied one by one.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&out->pixels[static_cast<size_t>(y) * image.width], image.pixels + static_cast<size_t>(y) * image.stride,
                    static_cast<size_t>(image.width));
    // Must come before FreeIffImage, like the pixel copy, since `out` keeps its own copy of
    // everything.
    std::memcpy(out->palette, image.palette, 768);
    FreeIffImage(&image);
    return true;
}

// Reports the failure itself, so the caller only has to stop.
bool Write(const std::string& path, const Picture& p) {
    std::string error;
    if (WritePng8(path.c_str(), p.width, p.height, p.pixels.data(), p.width, p.palette, &error)) return true;
    std::fprintf(stderr, "art_review: %s\n", error.c_str());
    return false;
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when a file cannot be read or written, and 0 otherwise,
// whether or not anything changed.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: art_review <before data folder> <after data folder> <out folder>\n");
        return 2;
    }
    const std::string before = argv[1], after = argv[2], out = argv[3];

    Picture sheet_before, sheet_after;
    std::vector<FrameRect> rects_before, rects_after;
    std::string error;
    if (!Load(before + "/zelbo01m.lbm", &sheet_before) || !Load(after + "/zelbo01m.lbm", &sheet_after)) return 1;
    // The second file is read only if the first succeeded, so `error` belongs to the one that
    // failed.
    if (!ReadFrameRects(before + "/zelbo01m.off", &rects_before, &error) ||
        !ReadFrameRects(after + "/zelbo01m.off", &rects_after, &error)) {
        std::fprintf(stderr, "art_review: %s\n", error.c_str());
        return 1;
    }
    const std::vector<int> frames = ChangedFrames(sheet_before, rects_before, sheet_after, rects_after);
    std::printf("%zu frames changed:", frames.size());
    for (int f : frames) std::printf(" %d", f);
    std::printf("\n");
    // With no changed frames FrameReview returns an empty picture, so nothing is written.
    if (!frames.empty()) {
        for (int scale : {1, 3}) {
            const Picture sheet = FrameReview(sheet_before, rects_before, sheet_after, rects_after, frames, scale);
            if (!Write(out + "/frames_" + std::to_string(scale) + "x.png", sheet)) return 1;
        }
    }

    for (const char* name : kBackdrops) {
        Picture b, a;
        if (!Load(before + "/" + name + ".lbm", &b) || !Load(after + "/" + name + ".lbm", &a)) return 1;
        // ChangedAreas needs equal sizes, so a resized backdrop is only reported, and the run goes
        // on with the next.
        if (b.width != a.width || b.height != a.height) {
            std::printf("%s: size changed from %d x %d to %d x %d\n", name, b.width, b.height, a.width, a.height);
            continue;
        }
        // One changed pixel at 100,50 marks the cell from 96,48 to 112,64, which the margin of 8
        // grows to 88,40 to 120,72.
        const std::vector<Area> areas = ChangedAreas(b, a, 16, 8);
        std::printf("%s: %zu areas changed\n", name, areas.size());
        if (!areas.empty() && !Write(out + "/backdrop_" + name + ".png", AreaReview(b, a, areas))) return 1;
    }
    return 0;
}
