// The collision picture of a level reduced to line lists: for every second
// column the rows holding a floor or a ceiling colour, for every second row
// the columns holding a wall colour.
//
// A table is one block of u16: a header of (position, count) per list, the
// position counted in u16 from the start of the block, then the lists. List
// k covers column (or row) 2k and serves 2k + 1 as well.
#pragma once

#include "platform/types.h"

constexpr int kMaxLineValues = 64;

// Reserved colours of collision pictures, and the flags they add to a value.
constexpr u8 kFloorColour = 255;
constexpr u8 kLowFloorColour = 251;    // value | 0x8000
constexpr u8 kHeavyFloorColour = 250;  // value | 0x4000
constexpr u8 kCeilingColour = 254;
constexpr u8 kWallColour = 253;
constexpr u8 kDoorWallColour = 252;  // value | 0x8000
constexpr u16 kLineFlag8000 = 0x8000;
constexpr u16 kLineFlag4000 = 0x4000;
// A colour argument that matches no pixel.
constexpr int kNoColour = -1;

struct CollisionPicture {
    const u8* pixels;
    i32 width;
    i32 height;
    i32 stride;
};

extern u16* floor_lists;
extern u16* ceiling_lists;
extern u16* wall_lists;

// Lists for the columns 0, 2, 4 ... below `columns` (at least the picture's
// width: the level may be wider than its collision picture, and columns
// beyond the picture get empty lists). An odd count still gets a list for
// its last even column. Returns a malloc'd block, or null without memory.
u16* BuildColumnLists(const CollisionPicture& picture, i32 columns, int plain, int flagged_8000, int flagged_4000);
// The same for the rows 0, 2, 4 ... below `rows`, scanned left to right.
u16* BuildRowLists(const CollisionPicture& picture, i32 rows, int plain, int flagged_8000);

// Reads list k of a table (no bounds beyond the table's own header).
inline u16 LineCount(const u16* table, int k) { return table[2 * k + 1]; }
inline const u16* LineValues(const u16* table, int k) { return table + table[2 * k]; }

// Builds the three tables from a picture covering a level of the given size.
// Returns 1, or 0 (tables left null) when memory runs out.
i32 BuildCollisionTables(const CollisionPicture& picture, i32 level_width, i32 level_height);
// The same from a picture given row by row, top to bottom, without keeping
// it: only its pixels of the reserved colours are kept, until the build.
void StartCollisionRows();
void TakeCollisionRow(i32 y, const u8* row, i32 width);
i32 BuildCollisionTablesFromRows(i32 level_width, i32 level_height);
void FreeCollisionTables();
