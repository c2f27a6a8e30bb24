#include "sprites/frames.h"

#include <algorithm>
#include <utility>

Frame Centred(Canvas pic, std::string label) {
    const int handle = pic.width / 2;
    return {std::move(pic), handle, std::move(label)};
}

Frame LeftAnchored(Canvas pic, std::string label) { return {std::move(pic), 0, std::move(label)}; }

Frame Trimmed(const Canvas& pic, int anchor_x, std::string label) {
    Box b;
    if (!OpaqueBox(pic, &b)) return Unused(std::move(label));
    b.x0 = std::min(b.x0, anchor_x);
    b.x1 = std::max(b.x1, anchor_x);
    return {Crop(pic, b.x0, b.y0, b.x1 - b.x0 + 1, pic.height - b.y0), anchor_x - b.x0, std::move(label)};
}

Frame Unused(std::string label) { return {Canvas(2, 2), 1, std::move(label)}; }

FrameTable DrawAllFrames() {
    FrameTable t(kFrameCount);
    for (int i = 0; i < kFrameCount; ++i) t[static_cast<size_t>(i)] = Unused("free");
    DrawHeroFrames(t);
    DrawCreatureFrames(t);
    DrawObjectFrames(t);
    DrawInterfaceFrames(t);
    return t;
}
