#include "graphics/collision_map.h"

#include <algorithm>
#include <cstdlib>

u16* floor_lists = nullptr;
u16* ceiling_lists = nullptr;
u16* wall_lists = nullptr;

namespace {

// Positions are u16, so no value may sit beyond this index of a block.
constexpr i32 kLastPosition = 0xFFFF;

// One list per even line below `lines`; `pixel(line, i)` gives pixel i along
// the line, or -1 beyond the picture.
template <typename PixelAt>
u16* BuildLists(i32 lines, i32 length, PixelAt pixel, int plain, int flagged_8000, int flagged_4000) {
    const i32 lists = std::max(0, (lines + 1) / 2);
    const std::size_t most = static_cast<std::size_t>(lists) * (4 + 2 * kMaxLineValues);
    auto* block = static_cast<u16*>(std::malloc(std::max<std::size_t>(most, sizeof(u16))));
    if (!block) return nullptr;

    i32 position = 2 * lists;  // values start right after the header
    for (i32 k = 0; k < lists; k++) {
        const i32 line = 2 * k;
        const i32 first = std::min(position, kLastPosition);
        i32 count = 0;
        for (i32 i = 0; i < length && count < kMaxLineValues && position <= kLastPosition; i++) {
            const int colour = pixel(line, i);
            u16 value;
            if (colour < 0) break;
            if (colour == plain)
                value = static_cast<u16>(i);
            else if (colour == flagged_8000)
                value = static_cast<u16>(i | kLineFlag8000);
            else if (colour == flagged_4000)
                value = static_cast<u16>(i | kLineFlag4000);
            else
                continue;
            block[position++] = value;
            count++;
        }
        block[2 * k] = static_cast<u16>(first);
        block[2 * k + 1] = static_cast<u16>(count);
    }
    const std::size_t used = static_cast<std::size_t>(std::max(position, 1)) * sizeof(u16);
    if (auto* shrunk = static_cast<u16*>(std::realloc(block, used))) block = shrunk;
    return block;
}

}  // namespace

u16* BuildColumnLists(const CollisionPicture& picture, i32 columns, int plain, int flagged_8000, int flagged_4000) {
    const auto pixel = [&](i32 x, i32 y) -> int {
        if (x >= picture.width) return -1;
        return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.stride) + x];
    };
    return BuildLists(std::max(columns, picture.width), picture.height, pixel, plain, flagged_8000, flagged_4000);
}

u16* BuildRowLists(const CollisionPicture& picture, i32 rows, int plain, int flagged_8000) {
    const auto pixel = [&](i32 y, i32 x) -> int {
        if (y >= picture.height) return -1;
        return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.stride) + x];
    };
    return BuildLists(std::max(rows, picture.height), picture.width, pixel, plain, flagged_8000, kNoColour);
}

void FreeCollisionTables() {
    std::free(floor_lists);
    std::free(ceiling_lists);
    std::free(wall_lists);
    floor_lists = ceiling_lists = wall_lists = nullptr;
}

i32 BuildCollisionTables(const CollisionPicture& picture, i32 level_width, i32 level_height) {
    FreeCollisionTables();
    floor_lists = BuildColumnLists(picture, level_width, kFloorColour, kLowFloorColour, kHeavyFloorColour);
    if (floor_lists) ceiling_lists = BuildColumnLists(picture, level_width, kCeilingColour, kNoColour, kNoColour);
    if (ceiling_lists) wall_lists = BuildRowLists(picture, level_height, kWallColour, kDoorWallColour);
    if (wall_lists) return 1;
    FreeCollisionTables();
    return 0;
}
