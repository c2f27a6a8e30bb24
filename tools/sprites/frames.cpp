/*
 * Wraps finished canvases as frames with an anchor column and a label, and assembles the whole
 * table. Every slot starts as a small blank, then four drawing passes overwrite slots in turn. A
 * separate step recolours a frame pixel by pixel.
 */
#include "sprites/frames.h"

#include <algorithm>
#include <array>
#include <utility>

Frame Centred(Canvas pic, std::string label) {
    // Read before the move, because the braced list is evaluated left to right and takes `pic`
    // first.
    const int handle = pic.width / 2;
    return {std::move(pic), handle, std::move(label)};
}

Frame LeftAnchored(Canvas pic, std::string label) { return {std::move(pic), 0, std::move(label)}; }

Frame Trimmed(const Canvas& pic, int anchor_x, std::string label) {
    Box b;
    if (!OpaqueBox(pic, &b)) return Unused(std::move(label));
    // Widening the box keeps the anchor inside the crop: ink in columns 5..9 with anchor 3 gives
    // columns 3..9 and handle 0.
    b.x0 = std::min(b.x0, anchor_x);
    b.x1 = std::max(b.x1, anchor_x);
    return {Crop(pic, b.x0, b.y0, b.x1 - b.x0 + 1, pic.height - b.y0), anchor_x - b.x0, std::move(label)};
}

Frame Unused(std::string label) { return {Canvas(2, 2), 1, std::move(label)}; }

namespace {

// Distance between two palette entries as the eye judges colour, roughly:
// red and blue weighted by how red the pair is ("redmean").
long ColourDistance(const std::array<u8, 768>& palette, int a, int b) {
    const long r1 = palette[a * 3], g1 = palette[a * 3 + 1], b1 = palette[a * 3 + 2];
    const long r2 = palette[b * 3], g2 = palette[b * 3 + 1], b2 = palette[b * 3 + 2];
    const long mean = (r1 + r2) / 2, dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
    // As the mean red goes from 0 to 255, red's weight rises from 2 to about 3 and blue's falls
    // from about 3 to 2.
    return ((512 + mean) * dr * dr >> 8) + 4 * dg * dg + ((767 - mean) * db * db >> 8);
}

// The backdrop entry nearest to `index`; never 0, which is transparent here.
u8 NearestLevelColour(int index) {
    const std::array<u8, 768>& palette = pal::GamePalette();
    int best = -1;
    for (int i = 1; i < 256; ++i) {
        if (!pal::IsBackdropIndex(i)) continue;
        // The strict comparison keeps the lowest index on a tie.
        if (best < 0 || ColourDistance(palette, index, i) < ColourDistance(palette, index, best)) best = i;
    }
    return static_cast<u8>(best);
}

}  // namespace

Frame InLevelColours(Frame frame) {
    for (u8& p : frame.pic.pixels)
        if (p != pal::kTransparent && !pal::IsBackdropIndex(p)) p = NearestLevelColour(p);
    return frame;
}

FrameTable DrawAllFrames() {
    FrameTable t(kFrameCount);
    for (int i = 0; i < kFrameCount; ++i) t[static_cast<size_t>(i)] = Unused("free");
    DrawHeroFrames(t);
    DrawCreatureFrames(t);
    DrawObjectFrames(t);
    DrawInterfaceFrames(t);
    return t;
}
