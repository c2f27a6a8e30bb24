// Turns one level description into the game's files: the backdrop and the
// collision picture as IFF pictures in the game's palette, after checking the
// art's colours, the lines under the objects and that the level can be won.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "level_desc.h"

struct LevelPictures {
    ArtCanvas backdrop{0, 0};
    std::vector<u8> collision;  // width x height; all 0 for the final scene
};

// Draws both pictures. Fails on a drawing fault (clashing lines, an unknown
// decoration, art in a colour backdrops may not use).
bool DrawLevelPictures(const LevelDesc& desc, LevelPictures* out, std::string* error);

// Runs the line and reach checks; adds a message for every fault found.
bool CheckLevel(const LevelDesc& desc, const LevelPictures& pictures, std::vector<std::string>* problems);

// Writes the IFF files into `folder` (and previews into `preview_folder`
// unless it is empty).
bool WriteLevelPictures(const LevelDesc& desc, const LevelPictures& pictures, const std::string& folder,
                        const std::string& preview_folder, std::string* error);
