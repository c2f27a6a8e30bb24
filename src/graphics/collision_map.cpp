#include "graphics/collision_map.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

u16* floor_lists = nullptr;
u16* ceiling_lists = nullptr;
u16* wall_lists = nullptr;

namespace {

// Positions are u16, so no value may sit beyond this index of a block.
constexpr i32 kLastPosition = 0xFFFF;

// What a pixel adds to a list: nothing, its position, or its position with
// a flag.
enum : u8 { kNone, kPlain, kFlag8000, kFlag4000 };

struct Kinds {
    u8 of[256] = {};
    bool all_high = true;  // every colour with a kind is 128 or more
    Kinds(int plain, int flagged_8000, int flagged_4000) {
        // Set in this order so that a colour given twice counts as plain.
        Add(flagged_4000, kFlag4000);
        Add(flagged_8000, kFlag8000);
        Add(plain, kPlain);
    }
    void Add(int colour, u8 kind) {
        if (colour < 0 || colour > 255) return;
        of[colour] = kind;
        if (colour < 128) all_high = false;
    }
};

// The reserved colours are all 250 or more, and most of a collision
// picture is not: 32 pixels at a time are passed over when none of them
// has its top bit set, then eight at a time.
template <int kPixels>
bool MayHoldHighColour(const u8* pixels) {
    u64 any = 0;
    for (int i = 0; i < kPixels; i += 8) {
        u64 word;
        std::memcpy(&word, pixels + i, sizeof word);
        any |= word;
    }
    return (any & 0x8080808080808080ull) != 0;
}

// Calls take(x, y, kind) for every pixel of the picture with a kind, in
// row order, on every second column when `even_columns` and every second
// row when `even_rows`.
template <typename Take>
void ScanPicture(const CollisionPicture& picture, const Kinds& kinds, bool even_columns, bool even_rows, Take take) {
    const i32 row_step = even_rows ? 2 : 1;
    for (i32 y = 0; y < picture.height; y += row_step) {
        const u8* row = picture.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.stride);
        i32 x = 0;
        for (; x + 8 <= picture.width; x += 8) {
            if (kinds.all_high && x + 32 <= picture.width && !MayHoldHighColour<32>(row + x)) {
                x += 24;
                continue;
            }
            if (kinds.all_high && !MayHoldHighColour<8>(row + x)) continue;
            for (i32 i = x; i < x + 8; i++)
                if (const u8 kind = kinds.of[row[i]]; kind != kNone && !(even_columns && (i & 1))) take(i, y, kind);
        }
        for (; x < picture.width; x++)
            if (const u8 kind = kinds.of[row[x]]; kind != kNone && !(even_columns && (x & 1))) take(x, y, kind);
    }
}

u16 FlaggedValue(i32 position, u8 kind) {
    if (kind == kFlag8000) return static_cast<u16>(position | kLineFlag8000);
    if (kind == kFlag4000) return static_cast<u16>(position | kLineFlag4000);
    return static_cast<u16>(position);
}

// One list per even line below `lines`: for columns the line is x and the
// value y, for rows the other way round. Each list keeps its first
// kMaxLineValues values in order along the line, and no value is placed
// beyond what a u16 position can reach. The picture is read in row order
// twice, counting and then filling, which is far quicker than walking down
// its columns.
u16* BuildLists(const CollisionPicture& picture, bool by_column, i32 lines, const Kinds& kinds) {
    const i32 lists = std::max(0, (lines + 1) / 2);
    const std::size_t most = static_cast<std::size_t>(lists) * (4 + 2 * kMaxLineValues);
    auto* block = static_cast<u16*>(std::malloc(std::max<std::size_t>(most, sizeof(u16))));
    if (!block) return nullptr;
    // The header's counts serve as the tally while counting.
    for (i32 k = 0; k < lists; k++) block[2 * k] = block[2 * k + 1] = 0;
    const auto list_of = [by_column](i32 x, i32 y) { return (by_column ? x : y) / 2; };
    ScanPicture(picture, kinds, by_column, !by_column, [&](i32 x, i32 y, u8) {
        u16& count = block[2 * list_of(x, y) + 1];
        if (count < kMaxLineValues) count++;
    });

    i32 position = 2 * lists;  // values start right after the header
    for (i32 k = 0; k < lists; k++) {
        const i32 room = std::max(0, kLastPosition + 1 - position);
        const i32 count = std::min<i32>(block[2 * k + 1], room);
        block[2 * k] = static_cast<u16>(std::min(position, kLastPosition));
        block[2 * k + 1] = static_cast<u16>(count);
        position += count;
    }

    // The fill writes each list from its start; `filled` is how far.
    std::vector<u16> filled(static_cast<std::size_t>(lists), 0);
    ScanPicture(picture, kinds, by_column, !by_column, [&](i32 x, i32 y, u8 kind) {
        const i32 k = list_of(x, y);
        u16& done = filled[static_cast<std::size_t>(k)];
        if (done >= block[2 * k + 1]) return;
        block[block[2 * k] + done] = FlaggedValue(by_column ? y : x, kind);
        done++;
    });
    const std::size_t used = static_cast<std::size_t>(std::max(position, 1)) * sizeof(u16);
    if (auto* shrunk = static_cast<u16*>(std::realloc(block, used))) block = shrunk;
    return block;
}

}  // namespace

u16* BuildColumnLists(const CollisionPicture& picture, i32 columns, int plain, int flagged_8000, int flagged_4000) {
    return BuildLists(picture, true, std::max(columns, picture.width), Kinds(plain, flagged_8000, flagged_4000));
}

u16* BuildRowLists(const CollisionPicture& picture, i32 rows, int plain, int flagged_8000) {
    return BuildLists(picture, false, std::max(rows, picture.height), Kinds(plain, flagged_8000, kNoColour));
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
