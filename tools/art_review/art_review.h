// Before and after pictures of the game's artwork side by side: the sprite
// frames that changed, and the areas of each level backdrop that changed,
// for reviewing a change to the drawing code or the level descriptions.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

// An 8-bit picture with its palette.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<u8> pixels;
    u8 palette[768] = {};

    u8 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// One frame of the sprite sheet: its rectangle, corners included.
struct FrameRect {
    int x1, y1, x2, y2;
};

// Reads an offset file's frame rectangles; false with a message.
bool ReadFrameRects(const std::string& path, std::vector<FrameRect>* rects, std::string* error);

// A rectangle of a backdrop that differs, in pixels, x2/y2 excluded.
struct Area {
    int x1, y1, x2, y2;
};

// The areas where two pictures of one size differ: changed cells of
// `cell` pixels, joined where they touch, grown by `margin`.
std::vector<Area> ChangedAreas(const Picture& before, const Picture& after, int cell, int margin);

// The numbers of the frames that differ in size or pixels (a frame only
// one sheet has counts as changed).
std::vector<int> ChangedFrames(const Picture& before_sheet, const std::vector<FrameRect>& before,
                               const Picture& after_sheet, const std::vector<FrameRect>& after);

// A review sheet of the changed frames: each as "before | after" enlarged
// `scale` times, with its number, in rows. Empty when none changed.
Picture FrameReview(const Picture& before_sheet, const std::vector<FrameRect>& before, const Picture& after_sheet,
                    const std::vector<FrameRect>& after, const std::vector<int>& frames, int scale);

// A review sheet of backdrop areas: each area's before beside its after.
Picture AreaReview(const Picture& before, const Picture& after, const std::vector<Area>& areas);
