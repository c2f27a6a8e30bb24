// A level description: the plain-text source from which the level generator
// draws a level's backdrop and its collision picture, and against which the
// reach check tests that the level can be finished. data/levels/README.md
// describes the format.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class FloorKind { Plain, Low, Heavy };
// How a floor is painted: a thin shelf or slab, a stack reaching down to the
// next floor beneath it, or solid ground down to the picture's bottom.
enum class FloorLook { Shelf, Stack, Ground, Hidden };

struct Floor {
    std::string name;
    int x1 = 0, x2 = 0, y = 0;
    FloorKind kind = FloorKind::Plain;
    FloorLook look = FloorLook::Shelf;
};

struct Ceiling {
    std::string name;
    int x1 = 0, x2 = 0, y = 0;
};

struct Wall {
    std::string name;
    int x = 0, y1 = 0, y2 = 0;
    bool door = false;   // blocks only until the key is taken
    bool hidden = false; // a line only, painted by some decoration instead
};

// A solid block: a floor on its top row, a ceiling on its bottom row and a
// wall line a little outside each side, so it cannot be passed through.
struct Block {
    std::string name;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Lift {
    std::string name;
    int x = 0, y = 0, range = 0;  // sprite position (feet) and travel either way
    int SurfaceTop() const { return y - range - 8; }
    int SurfaceBottom() const { return y + range - 8; }
};

enum class ObjectKind {
    Coin,       // coin-table entry: the coin shows at (x + 8, y - 16)
    Key,
    Bucket,
    Shop,
    Book,
    Door,       // the door picture; a door wall must stand at its x
    Crumble,    // crumbling floor slab, 32 x 16 with a centred handle
    Breakable,  // breakable block, same size
    Walker,     // counted enemy walking x1..x2 at y: needs a floor and a shot
    Flier,      // counted enemy flying over x1..x2 by y1..y2: needs a shot or a stomp
    Mark,       // anything else: only marked in the previews
    Front,      // scenery drawn in front of the hero over x1..x2 by y1..y2: no pickup behind it
};

struct Object {
    ObjectKind kind = ObjectKind::Mark;
    std::string name;
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;  // a point has x1 = x2, y1 = y2
    bool stomp = false;                   // fliers that may also be stomped
};

struct Decoration {
    std::string kind;
    std::vector<int> args;
    int line = 0;
};

struct LevelDesc {
    std::string source;  // file name, for messages
    int level = 0;
    std::string title;
    std::string theme;
    int width = 0, height = 0;
    std::string backdrop_file, collision_file;  // collision empty: the backdrop serves
    int start_x = 0, start_y = 0;
    std::vector<Floor> floors;
    std::vector<Ceiling> ceilings;
    std::vector<Wall> walls;
    std::vector<Block> blocks;
    std::vector<Lift> lifts;
    std::vector<Object> objects;
    std::vector<Decoration> decorations;
};

// Parses a description. On failure returns false with "file:line: message".
bool ParseLevelDesc(std::string_view text, const std::string& source, LevelDesc* out,
                    std::string* error);
bool LoadLevelDesc(const std::string& path, LevelDesc* out, std::string* error);

const char* ObjectKindName(ObjectKind kind);
// The box an object occupies (pickups) or passes through (enemies), in world
// pixels, inclusive.
struct Area {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
Area ObjectBox(const Object& object);
