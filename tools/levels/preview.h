// Previews for reviewing a level by eye: the backdrop as a PNG, and the
// backdrop with the collision lines over it in bright colours and every
// object's place marked with its name.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "level_desc.h"

bool WritePreviews(const LevelDesc& desc, const ArtCanvas& backdrop, const std::vector<u8>& collision,
                   const std::string& folder, std::string* error);

// Draws `text` (capitals, digits and a little punctuation) with a 3 x 5 font,
// each character 4 px apart, in colour `c` with a one-pixel dark rim.
void DrawSmallText(ArtCanvas* canvas, int x, int y, const std::string& text, u8 c, u8 rim);
