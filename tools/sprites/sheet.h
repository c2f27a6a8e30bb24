// Packs the frames into the sheet picture with its marker rows, writes the
// offset file beside it, and lays out the contact sheet for looking at them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sprites/frames.h"

struct Sheet {
    Canvas picture;
    std::string offsets;  // the .off text: one commented line per frame
};

// Frames go left to right in shelves, each with its marker row (one pixel of
// colour 15 at the anchor column) and one spare row beneath.
Sheet PackSheet(const FrameTable& frames);

// The sheet as an IFF PBM, ByteRun1-packed, carrying the game palette.
std::vector<u8> EncodeSheet(const Sheet& sheet);

// Checks the limits of the game's loader: every frame at most 255 wide and
// 32000 bytes encoded, all frames within the sheet area plus 2048 bytes,
// and no offset file line longer than the loader reads at once.
bool CheckLoaderLimits(const FrameTable& frames, const Sheet& sheet, std::string* error);

// Every frame enlarged, labelled with its number, on a neutral background.
// `palette` receives the colours to save it with.
// `first` to `last` picks a part of the bank, drawn `scale` times larger.
Canvas ContactSheet(const FrameTable& frames, int first, int last, int scale, std::array<u8, 768>* palette);
