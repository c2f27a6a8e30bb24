/*
 * Paints a level description into a collision picture and scans such a picture into line lists.
 * Painting runs walls, blocks, floors, then ceilings through a Painter that stops at the first
 * harmful crossing. Scanning visits even columns for floors and ceilings and even rows for walls,
 * the same grid on which Painter judges a crossing, so the two halves must agree on it.
 */
#include "collision_map.h"

namespace {

// Lines past this many in one column or row are left out of its list.
constexpr size_t kMaxListValues = 64;

bool IsLineColour(u8 c) { return c >= kHeavyFloorColour; }
// The colours of horizontal lines, which are read on even columns; any other line colour is taken
// as a wall, read on even rows.
bool IsFloorish(u8 c) { return c == kFloorColour || c == kLowFloorColour || c == kHeavyFloorColour || c == kCeilingColour; }

class Painter {
public:
    // Keeps references to the description and the pixel buffer, so both must outlive the painter.
    Painter(const LevelDesc& desc, std::vector<u8>* pixels, std::string* error)
        : desc_(desc), pixels_(*pixels), error_(error) {
        pixels_.assign(static_cast<size_t>(desc.width) * desc.height, 0);
    }

    bool Horizontal(int x1, int x2, int y, u8 colour, const std::string& name) {
        for (int x = x1; x <= x2; ++x) {
            if (!Put(x, y, colour, name)) return false;
        }
        return true;
    }

    // Stops at the first clash, leaving the pixels above it already drawn.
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
        if (x < 0 || y < 0 || x >= desc_.width || y >= desc_.height) return true;
        u8& pixel = pixels_[static_cast<size_t>(y) * desc_.width + x];
        // Lines of the same colour may overlap freely, as when two plain floors share pixels.
        if (IsLineColour(pixel) && pixel != colour) {
            bool old_read = IsFloorish(pixel) ? x % 2 == 0 : y % 2 == 0;
            if (old_read) {
                *error_ = desc_.source + ": line " + name + " crosses another line at " + std::to_string(x) + "," +
                          std::to_string(y);
                return false;
            }
        }
        // The later line wins where the old one is not read: a floor crossing a wall on row 101
        // replaces the wall's pixel there.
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
        // The walls start one row below the block's top, so the floor row itself has no wall
        // beside it. Either wall may fall outside the picture, where Put drops it.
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

// Width and height must be even, as the parser demands: an odd width would give the last even
// column no list. Rows and columns must stay within kValueMask, or they would run into the flag
// bits.
LineLists ReadLineLists(const u8* pixels, int width, int height) {
    LineLists lists;
    lists.width = width;
    lists.height = height;
    lists.floors.resize(width / 2);
    lists.ceilings.resize(width / 2);
    lists.walls.resize(height / 2);
    for (int x = 0; x < width; x += 2) {
        std::vector<u16>& floors = lists.floors[x / 2];
        std::vector<u16>& ceilings = lists.ceilings[x / 2];
        for (int y = 0; y < height; ++y) {
            u8 c = pixels[static_cast<size_t>(y) * width + x];
            // Rows are visited downwards, so each list is sorted and a full one keeps the topmost
            // lines. A low floor on row 120 of column 10 puts 0x8078 into floors[5].
            if (floors.size() < kMaxListValues) {
                if (c == kFloorColour) floors.push_back(static_cast<u16>(y));
                else if (c == kLowFloorColour) floors.push_back(static_cast<u16>(y | kLowFlag));
                else if (c == kHeavyFloorColour) floors.push_back(static_cast<u16>(y | kHeavyFlag));
            }
            if (c == kCeilingColour && ceilings.size() < kMaxListValues) ceilings.push_back(static_cast<u16>(y));
        }
    }
    for (int y = 0; y < height; y += 2) {
        std::vector<u16>& walls = lists.walls[y / 2];
        const u8* row = pixels + static_cast<size_t>(y) * width;
        // The scan of a row ends early once its list is full. A door wall at column 300 is stored
        // as 0x812C.
        for (int x = 0; x < width && walls.size() < kMaxListValues; ++x) {
            if (row[x] == kWallColour) walls.push_back(static_cast<u16>(x));
            else if (row[x] == kDoorWallColour) walls.push_back(static_cast<u16>(x | kDoorFlag));
        }
    }
    return lists;
}
