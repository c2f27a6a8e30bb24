// Draws a level's backdrop from its description: the theme's walls and
// lights, the decorations listed in the description, and every floor, wall,
// ceiling and block of the collision lines painted where the lines run, so
// the picture and what the hero stands on always agree.
#pragma once

#include <string>

#include "canvas.h"
#include "level_desc.h"

bool PaintBackdrop(const LevelDesc& desc, ArtCanvas* canvas, std::string* error);

// ---- Shared by the themes ---------------------------------------------------

// One scene's painters. Decorations unknown to a theme are refused.
struct Theme {
    const char* name;
    void (*lights)(const LevelDesc& desc, ArtCanvas* canvas);
    void (*background)(const LevelDesc& desc, ArtCanvas* canvas);
    // Returns false for a kind it does not know or bad numbers (error set).
    bool (*decoration)(const LevelDesc& desc, const Decoration& deco, ArtCanvas* canvas, std::string* error);
    void (*floor)(const LevelDesc& desc, const Floor& floor, int bottom, ArtCanvas* canvas);
    void (*wall)(const LevelDesc& desc, const Wall& wall, ArtCanvas* canvas);
    void (*ceiling)(const LevelDesc& desc, const Ceiling& ceiling, ArtCanvas* canvas);
    void (*block)(const LevelDesc& desc, const Block& block, ArtCanvas* canvas);
};

extern const Theme kWarehouseTheme;
extern const Theme kSoukTheme;
extern const Theme kVaultsTheme;
extern const Theme kMosqueTheme;

// The same colour `steps` shades darker (negative) or lighter within its ramp.
u8 ShiftShade(u8 index, int steps);
// Darkens the rectangle by `steps`, as a shadow falls.
void Shadow(ArtCanvas* canvas, int x1, int y1, int x2, int y2, int steps);
// Scenery that cannot be stood on: the rectangle (corners included) made
// darker and flatter, no lit edge left, so it reads as set back from
// everything the hero walks on.
void Recess(ArtCanvas* canvas, int x1, int y1, int x2, int y2);

// The first floor line strictly below y that overlaps x1..x2, or the picture's
// bottom row.
int FloorBelow(const LevelDesc& desc, int x1, int x2, int y);

// Checks a decoration's number count; sets the error naming its line.
bool DecoArgs(const LevelDesc& desc, const Decoration& deco, size_t count, std::string* error);
bool UnknownDeco(const LevelDesc& desc, const Decoration& deco, std::string* error);

// A slab x1..x2 from y down `depth` rows: a bright lit top edge so a child
// sees where to stand, the body in `body` around `step`, a dark underside.
void PaintSlab(ArtCanvas* canvas, int x1, int x2, int y, int depth, pal::Ramp body, float step, unsigned seed);
// The footing under a floor, rows top..bottom: courses of rough blocks of
// `ramp` around `step`, each block its own length and shade, mortar between,
// darker with depth.
void PaintFooting(ArtCanvas* canvas, int x1, int x2, int top, int bottom, pal::Ramp ramp, float step, unsigned seed);
// Crates stacked x1..x2 from y down to bottom.
void PaintCrates(ArtCanvas* canvas, int x1, int x2, int y, int bottom, float step, unsigned seed);
// A hanging lamp: chain from the top, shade and glowing bulb at (x, y).
void PaintHangingLamp(ArtCanvas* canvas, int x, int y, int top);
// A flame (torch or lantern light) with its bright core at (x, y).
void PaintFlame(ArtCanvas* canvas, int x, int y, int size);
