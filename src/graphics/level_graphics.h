// Loading a level's pictures: the backdrop into its surface and the game
// palette, the collision picture into the line lists.
#pragma once

#include "graphics/iff.h"
#include "platform/types.h"

struct LevelGraphics {
    const char* backdrop;
    const char* collision;
};
// Indexed by level (NUM_LEVEL_SETUPS rows); a level beyond them uses the
// first row. The build writes it from the picture names of data/levels/.
extern const LevelGraphics level_graphics[];

// The current backdrop picture, kept until the next level: its size is the
// level's size and its palette the game palette. Its pixels are mostly the
// backdrop surface's own (then null here).
extern IffImage level_image;

// Loads the level's backdrop and collision pictures: 1, or 0 with the
// reason (which file and why) in LevelGraphicsError.
i32 LoadLevelGraphics(i32 level);
const char* LevelGraphicsError();
// Makes the backdrop surface of the picture and takes its palette; the
// surface may take the picture's pixels over (image.pixels is then null).
i32 CreateBackdropSurface(IffImage& image);
// Loads a collision picture and builds the line lists for the current level.
i32 LoadCollisionMap(const char* file_name);
