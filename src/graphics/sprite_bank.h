// The sprite bank: every frame of the one sprite sheet, cut at start-up by
// its offset file and stored row by row without transparent margins.
#pragma once

#include <cstddef>

#include "platform/types.h"

// A frame record in frame_data (little-endian, byte-packed):
//   i16 handle_x, i16 width, i16 height, i16 kind,
//   then `height` rows of: u8 skip, u8 count, count colour indices.
// skip is the transparent pixels before the first non-zero one; count runs
// from the first to the last non-zero pixel. A row of colour 0 is (0, 0).
constexpr int SPRITE_FRAME_HEADER = 8;
constexpr i16 FRAME_KIND_MARGINS = 0x100;     // some row has a transparent end
constexpr i16 FRAME_KIND_NO_MARGINS = 0x200;  // every row is solid at both ends

constexpr int MAX_SPRITE_FRAMES = 4096;
constexpr int MAX_FRAME_WIDTH = 255;  // skip and count are bytes

struct SpriteBank {
    u8* frame_data;      // all frame records back to back
    u32* frame_offsets;  // byte offset of each frame's record in frame_data
    i32 frame_count;     // valid frames are 0 .. frame_count - 1
};

extern SpriteBank sprite_bank;

// Cuts the bank from "<base>.lbm" and "<base>.off" in the data folder; the
// anchor of each frame is the `dot_colour` pixel in the row under it.
// Returns the number of frames, 0 when nothing could be loaded (an offset
// file without frames included); SpriteBankError then says which file and
// why, for the caller to report.
i32 LoadSpriteBank(const char* base_name, u8 dot_colour);
// The same from both files' bytes in memory; `base_name` names them in
// messages. Nothing is read outside the given bytes.
i32 LoadSpriteBankFromMemory(const char* base_name, const u8* sheet, std::size_t sheet_size, const char* offsets,
                             std::size_t offsets_size, u8 dot_colour);
// Empties the bank.
void FreeSpriteBank();
// The text of the last failed load, empty after a good one.
const char* SpriteBankError();

// The record of a valid frame: handle, size and the first row.
struct SpriteFrameHeader {
    i16 handle_x;
    i16 width;
    i16 height;
    i16 kind;
};
SpriteFrameHeader ReadFrameHeader(const u8* record);

inline const u8* SpriteFrameRecord(u32 frame) { return sprite_bank.frame_data + sprite_bank.frame_offsets[frame]; }
inline bool IsSpriteFrame(u32 frame) { return frame < static_cast<u32>(sprite_bank.frame_count); }
