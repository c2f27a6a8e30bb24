#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "graphics/collision_map.h"

namespace {

struct Picture {
    i32 width, height, stride;
    std::vector<u8> pixels;
    Picture(i32 w, i32 h) : width(w), height(h), stride((w + 3) & ~3), pixels(static_cast<std::size_t>(stride * h), 7) {}
    void Set(i32 x, i32 y, u8 colour) { pixels[static_cast<std::size_t>(y * stride + x)] = colour; }
    CollisionPicture View() const { return {pixels.data(), width, height, stride}; }
};

std::vector<u16> List(const u16* table, int k) {
    return std::vector<u16>(LineValues(table, k), LineValues(table, k) + LineCount(table, k));
}

struct Tables {
    u16* floors;
    u16* ceilings;
    u16* walls;
    Tables(const Picture& p, i32 level_width, i32 level_height)
        : floors(BuildColumnLists(p.View(), level_width, kFloorColour, kLowFloorColour, kHeavyFloorColour)),
          ceilings(BuildColumnLists(p.View(), level_width, kCeilingColour, kNoColour, kNoColour)),
          walls(BuildRowLists(p.View(), level_height, kWallColour, kDoorWallColour)) {}
    ~Tables() {
        std::free(floors);
        std::free(ceilings);
        std::free(walls);
    }
};

TEST(CollisionLists, FloorColumnHoldsRowsInOrderWithFlags) {
    Picture p(20, 400);
    p.Set(10, 150, kFloorColour);
    p.Set(10, 220, kLowFloorColour);
    p.Set(10, 300, kFloorColour);
    p.Set(10, 310, kHeavyFloorColour);
    p.Set(11, 100, kFloorColour);  // odd columns are not scanned
    p.Set(12, 50, kCeilingColour);
    Tables t(p, p.width, p.height);
    EXPECT_EQ(List(t.floors, 5), (std::vector<u16>{150, 220 | 0x8000, 300, 310 | 0x4000}));
    EXPECT_EQ(List(t.floors, 6), std::vector<u16>{});
    EXPECT_EQ(List(t.ceilings, 6), std::vector<u16>{50});
    EXPECT_EQ(List(t.ceilings, 5), std::vector<u16>{});
    // The header comes first: the first list's values start right after it.
    EXPECT_EQ(t.floors[0], 20);
}

TEST(CollisionLists, WallRowsHoldColumnsLeftToRight) {
    Picture p(300, 10);
    p.Set(250, 4, kWallColour);
    p.Set(30, 4, kDoorWallColour);
    p.Set(40, 5, kWallColour);  // odd row
    Tables t(p, p.width, p.height);
    EXPECT_EQ(List(t.walls, 2), (std::vector<u16>{30 | 0x8000, 250}));
    EXPECT_EQ(List(t.walls, 0), std::vector<u16>{});
}

TEST(CollisionLists, KeepsOnlyTheFirst64MatchesFromTheTop) {
    Picture p(4, 100);
    for (int y = 0; y < 100; y++) p.Set(2, y, kFloorColour);
    Tables t(p, p.width, p.height);
    const std::vector<u16> list = List(t.floors, 1);
    ASSERT_EQ(list.size(), 64u);
    EXPECT_EQ(list.front(), 0);
    EXPECT_EQ(list.back(), 63);
}

TEST(CollisionLists, PictureWithoutReservedColoursGivesEmptyLists) {
    Picture p(64, 32);
    for (std::size_t i = 0; i < p.pixels.size(); i++) p.pixels[i] = static_cast<u8>(i % 250);
    Tables t(p, p.width, p.height);
    for (int k = 0; k < 32; k++) EXPECT_EQ(LineCount(t.floors, k) + LineCount(t.ceilings, k), 0) << k;
    for (int k = 0; k < 16; k++) EXPECT_EQ(LineCount(t.walls, k), 0) << k;
}

// The picture is read eight pixels at a time where it can be: reserved
// colours at every place in those groups, among every other colour, and
// list colours below 128 (which no group may be passed over for) are all
// found, as the straightforward walk along each line finds them.
TEST(CollisionLists, EveryMatchIsFoundWhereverItSitsAmongOtherColours) {
    std::srand(12345);
    Picture mixed(37, 41), low(37, 41);
    for (u8& pixel : mixed.pixels) pixel = static_cast<u8>(std::rand() % 4 == 0 ? 250 + std::rand() % 6 : std::rand() % 256);
    for (u8& pixel : low.pixels) pixel = static_cast<u8>(std::rand() % 128);
    const auto expected = [](const Picture& p, bool by_column, i32 line, int plain, int flag8000) {
        std::vector<u16> values;
        const i32 length = by_column ? p.height : p.width;
        for (i32 i = 0; i < length && values.size() < kMaxLineValues; i++) {
            const u8 colour = by_column ? p.pixels[static_cast<std::size_t>(i * p.stride + line)]
                                        : p.pixels[static_cast<std::size_t>(line * p.stride + i)];
            if (colour == plain) values.push_back(static_cast<u16>(i));
            else if (colour == flag8000) values.push_back(static_cast<u16>(i | 0x8000));
        }
        return values;
    };
    Tables t(mixed, mixed.width, mixed.height);
    u16* low_columns = BuildColumnLists(low.View(), low.width, 5, 100, kNoColour);
    u16* low_rows = BuildRowLists(low.View(), low.height, 5, 100);
    for (i32 x = 0; x < mixed.width; x += 2) {
        EXPECT_EQ(List(t.ceilings, x / 2), expected(mixed, true, x, kCeilingColour, kNoColour)) << x;
        EXPECT_EQ(List(low_columns, x / 2), expected(low, true, x, 5, 100)) << x;
    }
    for (i32 y = 0; y < mixed.height; y += 2) {
        EXPECT_EQ(List(t.walls, y / 2), expected(mixed, false, y, kWallColour, kDoorWallColour)) << y;
        EXPECT_EQ(List(low_rows, y / 2), expected(low, false, y, 5, 100)) << y;
    }
    std::free(low_columns);
    std::free(low_rows);
}

// An odd size still gives its last even column and row a list, and a level
// larger than its collision picture gets empty lists beyond the picture.
TEST(CollisionLists, OddAndSmallPicturesCoverEveryEvenLineOfTheLevel) {
    Picture p(5, 5);
    p.Set(4, 4, kFloorColour);
    p.Set(4, 2, kWallColour);
    {
        Tables t(p, p.width, p.height);
        EXPECT_EQ(List(t.floors, 2), std::vector<u16>{4});
        EXPECT_EQ(List(t.walls, 1), std::vector<u16>{4});
    }
    Tables t(p, 320, 200);
    EXPECT_EQ(List(t.floors, 2), std::vector<u16>{4});
    for (int k = 3; k < 160; k++) EXPECT_EQ(LineCount(t.floors, k), 0) << k;
    for (int k = 3; k < 100; k++) EXPECT_EQ(LineCount(t.walls, k), 0) << k;
    EXPECT_EQ(t.floors[2 * 159], 2 * 160 + 1);  // empty lists point at the end
}

// The tables built from a picture given row by row are those built from
// the whole picture, for a level of the picture's size and a larger one.
TEST(CollisionLists, RowsGivenOneByOneBuildTheSameTables) {
    std::srand(777);
    Picture p(203, 77);
    for (u8& pixel : p.pixels) pixel = static_cast<u8>(std::rand() % 5 == 0 ? 250 + std::rand() % 6 : std::rand() % 256);
    const auto block = [](const u16* table, i32 lists) {
        const i32 end = table[2 * (lists - 1)] + table[2 * (lists - 1) + 1];
        return std::vector<u16>(table, table + end);
    };
    for (const auto& [width, height] : {std::pair{p.width, p.height}, std::pair{400, 100}}) {
        ASSERT_EQ(BuildCollisionTables(p.View(), width, height), 1);
        const std::vector<u16> floors = block(floor_lists, (width + 1) / 2);
        const std::vector<u16> ceilings = block(ceiling_lists, (width + 1) / 2);
        const std::vector<u16> walls = block(wall_lists, (height + 1) / 2);
        FreeCollisionTables();
        StartCollisionRows();
        for (i32 y = 0; y < p.height; y++) TakeCollisionRow(y, &p.pixels[static_cast<std::size_t>(y * p.stride)], p.width);
        ASSERT_EQ(BuildCollisionTablesFromRows(width, height), 1);
        EXPECT_EQ(block(floor_lists, (width + 1) / 2), floors) << width;
        EXPECT_EQ(block(ceiling_lists, (width + 1) / 2), ceilings) << width;
        EXPECT_EQ(block(wall_lists, (height + 1) / 2), walls) << width;
        FreeCollisionTables();
    }
}

// Positions are 16-bit: a picture with more values than they can address
// drops the excess instead of pointing lists at the wrong place.
TEST(CollisionLists, ValuesStayAddressableInHugeTables) {
    Picture p(2048, 66);
    std::fill(p.pixels.begin(), p.pixels.end(), kFloorColour);
    Tables t(p, p.width, p.height);
    u32 expected_position = 2048;
    for (int k = 0; k < 1024; k++) {
        const u32 count = LineCount(t.floors, k);
        if (count) {
            ASSERT_EQ(t.floors[2 * k], expected_position) << k;
        }
        ASSERT_LE(t.floors[2 * k] + count, 0x10000u) << k;
        expected_position += count;
    }
    EXPECT_EQ(expected_position, 0x10000u);
    EXPECT_EQ(LineCount(t.floors, 0), 64);
    EXPECT_EQ(LineCount(t.floors, 1023), 0);
}

}  // namespace
