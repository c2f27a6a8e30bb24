#include "graphics/blit.h"

#include <cstdio>
#include <cstring>

#include "graphics/display.h"
#include "graphics/sprite_bank.h"

i32 clip_left = 0;
i32 clip_top = 0;
i32 clip_right = GWIDTH;
i32 clip_bottom = GHEIGHT;
i32 blit_pitch = 0;
i32 digit_style = 0;

namespace {

constexpr u64 LOW_BITS = 0x0101010101010101ull;
constexpr u64 HIGH_BITS = 0x8080808080808080ull;
constexpr u64 SEVEN_BITS = 0x7F7F7F7F7F7F7F7Full;

// 0xFF in every byte of v that is not zero, 0x00 where it is.
inline u64 OpaqueMask(u64 v) {
    const u64 high = (((v & SEVEN_BITS) + SEVEN_BITS) | v) & HIGH_BITS;
    return (high >> 7) * 0xFF;
}

// Copies n source bytes, leaving the destination where the source is 0.
// Eight bytes at a time: solid stretches are stored whole, the rest blended.
inline void CopyRun(u8* dst, const u8* src, int n) {
    for (; n >= 8; n -= 8, src += 8, dst += 8) {
        u64 s;
        std::memcpy(&s, src, 8);
        const u64 mask = OpaqueMask(s);
        if (mask == ~0ull) {
            std::memcpy(dst, &s, 8);
        } else if (mask) {
            u64 d;
            std::memcpy(&d, dst, 8);
            d = (d & ~mask) | (s & mask);
            std::memcpy(dst, &d, 8);
        }
    }
    for (; n > 0; n--, src++, dst++)
        if (*src) *dst = *src;
}

// Writes `colour` wherever the source byte is not 0.
inline void FillRun(u8* dst, const u8* src, int n, u8 colour) {
    const u64 paint = LOW_BITS * colour;
    for (; n >= 8; n -= 8, src += 8, dst += 8) {
        u64 s;
        std::memcpy(&s, src, 8);
        const u64 mask = OpaqueMask(s);
        if (!mask) continue;
        u64 d;
        std::memcpy(&d, dst, 8);
        d = (d & ~mask) | (paint & mask);
        std::memcpy(dst, &d, 8);
    }
    for (; n > 0; n--, src++, dst++)
        if (*src) *dst = colour;
}

// Draws the rows of a frame whose top-left corner is at (x0, y0), each run
// clipped to the window; the row pointer moves by the pitch, never multiplied
// inside the loop.
template <typename RowWriter>
void DrawRows(const u8* rows, int height, i32 x0, i32 y0, RowWriter write) {
    i32 y = y0;
    const u8* p = rows;
    // Rows above the window are stepped over.
    for (; height > 0 && y < clip_top; height--, y++) p += 2 + p[1];
    if (height <= 0 || y >= clip_bottom) return;
    u8* dest_row = back_pixels + static_cast<std::ptrdiff_t>(y) * blit_pitch;
    for (; height > 0 && y < clip_bottom; height--, y++, dest_row += blit_pitch) {
        const int skip = p[0];
        const int count = p[1];
        const u8* run = p + 2;
        p = run + count;
        i32 left = x0 + skip;
        i32 right = left + count;
        if (right > clip_right) right = clip_right;
        const i32 cut = left < clip_left ? clip_left - left : 0;
        left += cut;
        if (left >= right) continue;
        write(dest_row + left, run + cut, right - left);
    }
}

}  // namespace

void SetClipToPlayArea() {
    blit_pitch = back_pitch;
    clip_left = 0;
    clip_top = 0;
    clip_right = screen_width;
    clip_bottom = screen_height;
}

i16 DrawSprite(u32 frame, i32 x, i32 y, ScreenRect* rect) {
    if (!IsSpriteFrame(frame)) return -1;
    const u8* record = SpriteFrameRecord(frame);
    const SpriteFrameHeader h = ReadFrameHeader(record);
    const i32 x0 = x - h.handle_x;
    const i32 y0 = y - h.height;
    if (rect) {
        *rect = ScreenRect{static_cast<i16>(x0), static_cast<i16>(y0), static_cast<i16>(x0 + h.width),
                           static_cast<i16>(y0 + h.height)};
        if (x0 + h.width < clip_left || x0 >= clip_right || y0 + h.height < clip_top || y0 >= clip_bottom)
            return -1;
    }
    DrawRows(record + SPRITE_FRAME_HEADER, h.height, x0, y0, CopyRun);
    return 0;
}

i16 DrawSpriteSilhouette(u32 frame, i32 x, i32 y, u8 colour) {
    if (!IsSpriteFrame(frame)) return -1;
    const u8* record = SpriteFrameRecord(frame);
    const SpriteFrameHeader h = ReadFrameHeader(record);
    DrawRows(record + SPRITE_FRAME_HEADER, h.height, x - h.handle_x, y - h.height,
             [colour](u8* dst, const u8* src, int n) { FillRun(dst, src, n, colour); });
    return 0;
}

i16 DrawSpriteOutline(u32 frame, i32 x, i32 y, u8 colour, i32 distance) {
    DrawSpriteSilhouette(frame, x - distance, y - distance, colour);
    DrawSpriteSilhouette(frame, x + distance, y - distance, colour);
    DrawSpriteSilhouette(frame, x - distance, y + distance, colour);
    DrawSpriteSilhouette(frame, x + distance, y + distance, colour);
    return 0;
}

void GetSpriteFrameRect(u32 frame, i32 x, i32 y, ScreenRect* rect) {
    if (!IsSpriteFrame(frame)) return;
    const SpriteFrameHeader h = ReadFrameHeader(SpriteFrameRecord(frame));
    const i16 bottom = static_cast<i16>(y);
    const i32 left = x - h.handle_x;
    *rect = ScreenRect{static_cast<i16>(left), static_cast<i16>(bottom - h.height), static_cast<i16>(left + h.width),
                       bottom};
}

namespace {

// Draws the characters of "%d" with frame = character + first_frame, moving
// right by advance(character, drawn rectangle) after each, until past the
// right edge of the play area.
template <typename Advance>
void DrawDigits(i32 x, i32 y, i32 value, int frame_offset, Advance advance) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    ScreenRect rect{};
    for (const char* c = text; *c; c++) {
        DrawSprite(static_cast<u32>(*c + frame_offset), x, y, &rect);
        x += advance(*c, rect);
        if (static_cast<u32>(x) >= static_cast<u32>(screen_width)) break;
    }
}

}  // namespace

void DrawNumberEastern(i32 x, i32 y, i32 value) {
    // "2" and "3" tuck the next digit in closer.
    DrawDigits(x, y, value, 101, [](char c, const ScreenRect& r) {
        return (r.x2 - r.x1) + (c == '2' || c == '3' ? -1 : 1);
    });
}

void DrawNumberWestern(i32 x, i32 y, i32 value) {
    DrawDigits(x, y, value, 265, [](char, const ScreenRect&) { return 9; });
}

void DrawNumber(i32 x, i32 y, i32 value) {
    if (digit_style == 0)
        DrawNumberEastern(x, y, value);
    else
        DrawNumberWestern(x, y - 3, value);
}
