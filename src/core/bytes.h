// Little-endian integers read from and written to byte buffers, one byte at
// a time, so a file's layout never depends on how the compiler lays out a
// record or on the machine's byte order.
#pragma once

#include "platform/types.h"

inline u32 GetU32LE(const u8* p) {
    return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
           static_cast<u32>(p[3]) << 24;
}
inline i32 GetI32LE(const u8* p) { return static_cast<i32>(GetU32LE(p)); }
inline u16 GetU16LE(const u8* p) { return static_cast<u16>(p[0] | p[1] << 8); }
inline i16 GetI16LE(const u8* p) { return static_cast<i16>(GetU16LE(p)); }

inline void PutU32LE(u8* p, u32 v) {
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
    p[2] = static_cast<u8>(v >> 16);
    p[3] = static_cast<u8>(v >> 24);
}
inline void PutI32LE(u8* p, i32 v) { PutU32LE(p, static_cast<u32>(v)); }
inline void PutU16LE(u8* p, u16 v) {
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
}
inline void PutI16LE(u8* p, i16 v) { PutU16LE(p, static_cast<u16>(v)); }
