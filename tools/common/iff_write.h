// Writes IFF pictures in the two forms the game reads: PBM (one byte per
// pixel) and ILBM (bit planes, eight by default), raw or ByteRun1-packed.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

enum class IffForm { Pbm, Ilbm };
enum class IffPacking { Raw, ByteRun1 };

struct IffPicture {
    int width = 0;
    int height = 0;
    const u8* pixels = nullptr;  // colour indices, rows `pitch` bytes apart
    int pitch = 0;
    const u8* palette = nullptr;  // 768 bytes of red, green, blue
    int planes = 8;           // ILBM: bit planes written (the low bits of each pixel)
    bool mask_plane = false;  // ILBM: a mask plane (set where the pixel is not 0) follows each row's planes
};

// Packs one row with ByteRun1: literal runs of up to 128 bytes, repeats of
// 2 to 128 bytes. The game's unpacker reads it back exactly.
std::vector<u8> PackByteRun1(std::span<const u8> row);

// The whole file: FORM, BMHD, CMAP, BODY in that order, so the reader's
// chunk search finds them all near the start.
std::vector<u8> EncodeIff(const IffPicture& picture, IffForm form, IffPacking packing);

// Writes the file only when its bytes change, so rebuilding leaves unchanged
// outputs untouched. Returns false and fills `error` when it cannot.
bool WriteIffFile(const char* path, const IffPicture& picture, IffForm form, IffPacking packing,
                  std::string* error);
