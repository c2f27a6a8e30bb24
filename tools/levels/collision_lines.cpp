/*
 * Draws a level's floors, ceilings and walls as coloured one-pixel lines, and turns such a picture
 * back into per-column and per-row line lists. DrawCollisionPicture sends each shape through one
 * Painter, whose Put clips, detects clashes and writes the pixel; the first clash ends the
 * drawing. ReadLineLists goes the other way: it has the game's builder make packed tables, copies
 * them into vectors and frees them.
 */
#include "collision_lines.h"

#include <cstdlib>

namespace {

// Treats every value from kHeavyFloorColour up as a line, so no other line colour may lie below
// it, or clashes with that colour would go unnoticed.
bool IsLineColour(u8 c) { return c >= kHeavyFloorColour; }
bool IsFloorish(u8 c) { return c == kFloorColour || c == kLowFloorColour || c == kHeavyFloorColour || c == kCeilingColour; }

class Painter {
public:
    Painter(const LevelDesc& desc, std::vector<u8>* pixels, std::string* error)
        : desc_(desc), pixels_(*pixels), error_(error) {
        // Clears the caller's buffer to 0, the value of a pixel without a line. The cast makes the
        // product a size_t rather than an int.
        pixels_.assign(static_cast<size_t>(desc.width) * desc.height, 0);
    }

    // Both ends are drawn; x2 below x1 draws nothing and still succeeds.
    bool Horizontal(int x1, int x2, int y, u8 colour, const std::string& name) {
        for (int x = x1; x <= x2; ++x) {
            if (!Put(x, y, colour, name)) return false;
        }
        return true;
    }

    bool Vertical(int x, int y1, int y2, u8 colour, const std::string& name) {
        for (int y = y1; y <= y2; ++y) {
            if (!Put(x, y, colour, name)) return false;
        }
        return true;
    }

private:
    // A horizontal line is read on even columns, a vertical one on even rows;
    // a clash only matters where the overwritten line would have been read.
    bool Put(int x, int y, u8 colour, const std::string& name) {
        // Pixels outside the picture are skipped without an error, so a wall line set outside a
        // block at the picture's edge may fall away.
        if (x < 0 || y < 0 || x >= desc_.width || y >= desc_.height) return true;
        u8& pixel = pixels_[static_cast<size_t>(y) * desc_.width + x];
        if (IsLineColour(pixel) && pixel != colour) {
            // The old line decides: a floor at column 100 may not be overwritten by a wall, but at
            // column 101 it may, since odd columns are not read for floors.
            bool old_read = IsFloorish(pixel) ? x % 2 == 0 : y % 2 == 0;
            if (old_read) {
                *error_ = desc_.source + ": line " + name + " crosses another line at " + std::to_string(x) + "," +
                          std::to_string(y);
                return false;
            }
        }
        pixel = colour;
        return true;
    }

    const LevelDesc& desc_;
    std::vector<u8>& pixels_;
    std::string* error_;
};

u8 FloorColour(FloorKind kind) {
    switch (kind) {
        case FloorKind::Low: return kLowFloorColour;
        case FloorKind::Heavy: return kHeavyFloorColour;
        case FloorKind::Plain: break;
    }
    return kFloorColour;
}

}  // namespace

bool DrawCollisionPicture(const LevelDesc& desc, std::vector<u8>* pixels, std::string* error) {
    Painter painter(desc, pixels, error);
    for (const Wall& wall : desc.walls) {
        if (!painter.Vertical(wall.x, wall.y1, wall.y2, wall.door ? kDoorWallColour : kWallColour, wall.name))
            return false;
    }
    for (const Block& block : desc.blocks) {
        // With x1 = 100, x2 = 140, y1 = 50, y2 = 90 the walls stand at columns 91 and 149 over
        // rows 51 to 90, the floor lies on row 50 and the ceiling on row 90.
        if (!painter.Vertical(block.x1 - kBlockWallInset, block.y1 + 1, block.y2, kWallColour, block.name) ||
            !painter.Vertical(block.x2 + kBlockWallInset, block.y1 + 1, block.y2, kWallColour, block.name) ||
            !painter.Horizontal(block.x1, block.x2, block.y1, kFloorColour, block.name) ||
            !painter.Horizontal(block.x1, block.x2, block.y2, kCeilingColour, block.name))
            return false;
    }
    for (const Floor& floor : desc.floors) {
        if (!painter.Horizontal(floor.x1, floor.x2, floor.y, FloorColour(floor.kind), floor.name)) return false;
    }
    for (const Ceiling& ceiling : desc.ceilings) {
        if (!painter.Horizontal(ceiling.x1, ceiling.x2, ceiling.y, kCeilingColour, ceiling.name)) return false;
    }
    return true;
}

namespace {

// A null table yields `count` empty lists, so callers can index the result either way.
std::vector<std::vector<u16>> CopyLists(const u16* table, int count) {
    std::vector<std::vector<u16>> lists(count);
    for (int k = 0; k < count && table; ++k) {
        const u16* values = LineValues(table, k);
        lists[k].assign(values, values + LineCount(table, k));
    }
    return lists;
}

}  // namespace

LineLists ReadLineLists(const u8* pixels, int width, int height) {
    LineLists lists;
    lists.width = width;
    lists.height = height;
    CollisionPicture picture{pixels, width, height, width};
    u16* floors = BuildColumnLists(picture, width, kFloorColour, kLowFloorColour, kHeavyFloorColour);
    u16* ceilings = BuildColumnLists(picture, width, kCeilingColour, kNoColour, kNoColour);
    u16* walls = BuildRowLists(picture, height, kWallColour, kDoorWallColour);
    lists.floors = CopyLists(floors, width / 2);
    lists.ceilings = CopyLists(ceilings, width / 2);
    lists.walls = CopyLists(walls, height / 2);
    // The lists hold their own copies by now, so the tables can go.
    std::free(floors);
    std::free(ceilings);
    std::free(walls);
    return lists;
}
