// Reads IFF pictures (PBM and ILBM, raw or ByteRun1-packed) into one byte
// per pixel with their 256-colour palette.
#pragma once

#include <cstddef>

#include "platform/types.h"

// Codes returned by LoadIffImage; IffErrorText gives their texts.
enum : int {
    IFF_OK = 0,
    IFF_ILLEGAL_NAME = -1,  // also an ILBM with more bit planes than we read
    IFF_NO_MEMORY = -2,
    IFF_CANNOT_OPEN = -3,
    IFF_NO_BMHD = -4,
    IFF_NO_BODY = -5,
    IFF_BAD_WIDTH = -6,   // zero, or wider than the row work areas
    IFF_BAD_HEIGHT = -7,  // zero rows
    IFF_SEEK_ERROR = -8,  // the BODY lies beyond the end of the file
    IFF_TRUNCATED = -9,   // the file ends before the last row
    IFF_TOO_LARGE = -10,  // more pixels than any picture the game uses
    IFF_NO_PLANES = -11,  // an ILBM with 0 bit planes
    IFF_NOT_A_FILE = -12, // a folder, a FIFO or a device in the file's place
    IFF_FILE_TOO_BIG = -13,  // longer than the largest picture packed at its worst
};

// Flag bits of IffImage::flags.
constexpr u32 IFF_FLAG_MASKING = 0x1;     // BMHD masking byte is non-zero
constexpr u32 IFF_FLAG_COMPRESSED = 0x4;  // BMHD compression byte is non-zero
constexpr int IFF_KIND_SHIFT = 4;         // bits 4-7: 4 = ".LBM", 3 = ".BBM"
constexpr int IFF_FORM_SHIFT = 8;         // bits 8-11: 2 = ILBM, 1 = PBM (anything else)
constexpr u32 IFF_KIND_LBM = 4;
constexpr u32 IFF_KIND_BBM = 3;
constexpr u32 IFF_FORM_PBM = 1;
constexpr u32 IFF_FORM_ILBM = 2;

// Limits of the fixed work areas.
constexpr int IFF_ROW_BYTES = 4096;       // one PBM row, or all plane rows of one ILBM row
constexpr int IFF_PLANE_ROW_BYTES = 1024; // one ILBM plane row
constexpr int IFF_PLANE_BUFFERS = 9;      // eight colour planes and a mask
constexpr int IFF_HEADER_BYTES = 16000;   // chunks are looked for in this much of the file
// The largest picture we accept: far more than the widest level or the
// sprite sheet, far less than a damaged header can claim.
constexpr i64 IFF_MAX_PIXELS = 4096 * 2048;
// The longest file such a picture can take: its pixels with a mask plane,
// packed at their worst (ByteRun1 adds a byte in 128), and the chunks
// before them. A longer file is refused before it is read.
constexpr std::size_t IFF_MAX_FILE_BYTES =
    IFF_HEADER_BYTES + static_cast<std::size_t>(IFF_MAX_PIXELS) * IFF_PLANE_BUFFERS / 8 * 129 / 128;

struct IffImage {
    char name[260];  // the name given, in capitals
    i32 width;
    i32 height;
    i32 planes;
    i32 stride;  // bytes from one row of pixels to the next: width rounded up to 4, at least 8
    u8 palette[768];
    u8* pixels;  // height rows of stride bytes, owned by the record
    u32 flags;
    i16 bmhd_offset;
    i16 body_offset;
    i16 cmap_offset;  // -1 when the file has no CMAP
};

// Loads `file_name` (".LBM" or ".BBM", any letter case) into `image`, which
// the caller zeroes before its first load. A plain name is looked up in the
// data folder whatever the letter case of the file there; a name with a
// folder in it is opened as it stands. Returns IFF_OK or a negative code.
// A failed body read leaves `pixels` allocated; FreeIffImage releases it.
int LoadIffImage(IffImage* image, const char* file_name);

// The same from a whole file already in memory; `file_name` gives the
// name's kind (".LBM" or ".BBM") and is kept in the record. Nothing is read
// outside the `size` bytes at `data`.
int LoadIffImageFromMemory(IffImage* image, const char* file_name, const u8* data, std::size_t size);

// Reads the picture row by row without keeping its pixels: `take` (not
// null) gets each row's `width` pixels in turn, top to bottom, until the
// file fails or ends. `image` gets the header as LoadIffImage gives it,
// and no pixels (any it held are freed).
using IffRowTaker = void (*)(void* context, i32 y, const u8* row);
int ReadIffRows(IffImage* image, const char* file_name, IffRowTaker take, void* context);

// Frees the pixels and zeroes the whole record.
void FreeIffImage(IffImage* image);

const char* IffErrorText(int code);
