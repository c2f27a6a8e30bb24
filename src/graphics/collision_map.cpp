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

// A pixel of a colour with a kind, in the order the picture is read: row
// by row, left to right.
struct Hit {
    u16 x;
    u16 y;
    u8 colour;
};

// The pixels of one row with a kind.
void CollectHits(const u8* row, i32 width, i32 y, const Kinds& kinds, std::vector<Hit>* hits) {
    const auto take = [&](i32 x) {
        if (kinds.of[row[x]] != kNone) hits->push_back(Hit{static_cast<u16>(x), static_cast<u16>(y), row[x]});
    };
    i32 x = 0;
    for (; x + 8 <= width; x += 8) {
        if (kinds.all_high && x + 32 <= width && !MayHoldHighColour<32>(row + x)) {
            x += 24;
            continue;
        }
        if (kinds.all_high && !MayHoldHighColour<8>(row + x)) continue;
        for (i32 i = x; i < x + 8; i++) take(i);
    }
    for (; x < width; x++) take(x);
}

std::vector<Hit> PictureHits(const CollisionPicture& picture, const Kinds& kinds) {
    std::vector<Hit> hits;
    for (i32 y = 0; y < picture.height; y++)
        CollectHits(picture.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.stride),
                    picture.width, y, kinds, &hits);
    return hits;
}

u16 FlaggedValue(i32 position, u8 kind) {
    if (kind == kFlag8000) return static_cast<u16>(position | kLineFlag8000);
    if (kind == kFlag4000) return static_cast<u16>(position | kLineFlag4000);
    return static_cast<u16>(position);
}

// One list per even line below `lines`: for columns the line is x and the
// value y, for rows the other way round. Each list keeps its first
// kMaxLineValues values in order along the line, and no value is placed
// beyond what a u16 position can reach. Only the pixels with a kind are
// gone through, twice, counting and then filling; in the order they were
// read, each list's values come in order along its line.
u16* BuildLists(const std::vector<Hit>& hits, bool by_column, i32 lines, const Kinds& kinds) {
    const i32 lists = std::max(0, (lines + 1) / 2);
    const std::size_t most = static_cast<std::size_t>(lists) * (4 + 2 * kMaxLineValues);
    auto* block = static_cast<u16*>(std::malloc(std::max<std::size_t>(most, sizeof(u16))));
    if (!block) return nullptr;
    // The header's counts serve as the tally while counting.
    for (i32 k = 0; k < lists; k++) block[2 * k] = block[2 * k + 1] = 0;
    // Lists are for even lines, and serve the odd line after each too.
    const auto counted = [&](const Hit& hit) {
        return kinds.of[hit.colour] != kNone && ((by_column ? hit.x : hit.y) & 1) == 0;
    };
    const auto list_of = [by_column](const Hit& hit) { return (by_column ? hit.x : hit.y) / 2; };
    for (const Hit& hit : hits) {
        if (!counted(hit)) continue;
        u16& count = block[2 * list_of(hit) + 1];
        if (count < kMaxLineValues) count++;
    }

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
    for (const Hit& hit : hits) {
        if (!counted(hit)) continue;
        const i32 k = list_of(hit);
        u16& done = filled[static_cast<std::size_t>(k)];
        if (done >= block[2 * k + 1]) continue;
        block[block[2 * k] + done] = FlaggedValue(by_column ? hit.y : hit.x, kinds.of[hit.colour]);
        done++;
    }
    const std::size_t used = static_cast<std::size_t>(std::max(position, 1)) * sizeof(u16);
    if (auto* shrunk = static_cast<u16*>(std::realloc(block, used))) block = shrunk;
    return block;
}

const Kinds kFloorKinds(kFloorColour, kLowFloorColour, kHeavyFloorColour);
const Kinds kCeilingKinds(kCeilingColour, kNoColour, kNoColour);
const Kinds kWallKinds(kWallColour, kDoorWallColour, kNoColour);

// Every colour any of the three tables takes.
Kinds ReservedKinds() {
    Kinds all(kNoColour, kNoColour, kNoColour);
    for (const Kinds* table : {&kFloorKinds, &kCeilingKinds, &kWallKinds})
        for (int colour = 0; colour < 256; colour++)
            if (table->of[colour] != kNone) all.Add(colour, kPlain);
    return all;
}
const Kinds kReservedKinds = ReservedKinds();

// The picture of the collision map being read row by row.
struct RowsRead {
    std::vector<Hit> hits;
    i32 width = 0;
    i32 height = 0;
};
RowsRead rows_read;

i32 BuildTablesFromHits(const std::vector<Hit>& hits, i32 picture_width, i32 picture_height, i32 level_width,
                        i32 level_height) {
    FreeCollisionTables();
    floor_lists = BuildLists(hits, true, std::max(level_width, picture_width), kFloorKinds);
    if (floor_lists) ceiling_lists = BuildLists(hits, true, std::max(level_width, picture_width), kCeilingKinds);
    if (ceiling_lists) wall_lists = BuildLists(hits, false, std::max(level_height, picture_height), kWallKinds);
    if (wall_lists) return 1;
    FreeCollisionTables();
    return 0;
}

}  // namespace

u16* BuildColumnLists(const CollisionPicture& picture, i32 columns, int plain, int flagged_8000, int flagged_4000) {
    const Kinds kinds(plain, flagged_8000, flagged_4000);
    return BuildLists(PictureHits(picture, kinds), true, std::max(columns, picture.width), kinds);
}

u16* BuildRowLists(const CollisionPicture& picture, i32 rows, int plain, int flagged_8000) {
    const Kinds kinds(plain, flagged_8000, kNoColour);
    return BuildLists(PictureHits(picture, kinds), false, std::max(rows, picture.height), kinds);
}

void FreeCollisionTables() {
    std::free(floor_lists);
    std::free(ceiling_lists);
    std::free(wall_lists);
    floor_lists = ceiling_lists = wall_lists = nullptr;
}

i32 BuildCollisionTables(const CollisionPicture& picture, i32 level_width, i32 level_height) {
    return BuildTablesFromHits(PictureHits(picture, kReservedKinds), picture.width, picture.height, level_width,
                               level_height);
}

void StartCollisionRows() {
    rows_read.hits.clear();
    rows_read.width = rows_read.height = 0;
}

void TakeCollisionRow(i32 y, const u8* row, i32 width) {
    CollectHits(row, width, y, kReservedKinds, &rows_read.hits);
    rows_read.width = width;
    rows_read.height = y + 1;
}

i32 BuildCollisionTablesFromRows(i32 level_width, i32 level_height) {
    const i32 result = BuildTablesFromHits(rows_read.hits, rows_read.width, rows_read.height, level_width, level_height);
    rows_read.hits = std::vector<Hit>{};
    return result;
}
