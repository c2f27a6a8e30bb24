#include "graphics/blit.h"

#include <cstdio>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/options.h"
#include "graphics/display.h"
#include "graphics/sprite_bank.h"

i32 clip_left = 0;
i32 clip_top = 0;
i32 clip_right = GWIDTH;
i32 clip_bottom = GHEIGHT;
i32 blit_pitch = 0;

namespace {

constexpr u64 LOW_BITS = 0x0101010101010101ull;
constexpr u64 HIGH_BITS = 0x8080808080808080ull;
constexpr u64 SEVEN_BITS = 0x7F7F7F7F7F7F7F7Full;

// 0xFF in every byte of v that is not zero, 0x00 where it is.
inline u64 OpaqueMask(u64 v) {
    const u64 high = (((v & SEVEN_BITS) + SEVEN_BITS) | v) & HIGH_BITS;
    return (high >> 7) * 0xFF;
}

// Blending a block: the destination keeps its bytes where the source is 0
// and takes the source (or the paint colour) elsewhere. Blending the same
// block twice changes nothing, so a run's last block may overlap the one
// before it. A solid block is stored without reading the destination,
// which is most blocks and much the fastest way.
inline void Copy8(u8* dst, const u8* src) {
    u64 s, d;
    std::memcpy(&s, src, 8);
    const u64 mask = OpaqueMask(s);
    if (mask != ~0ull) {  // solid blocks need not read the destination
        std::memcpy(&d, dst, 8);
        s |= d & ~mask;
    }
    std::memcpy(dst, &s, 8);
}

inline void Fill8(u8* dst, const u8* src, u64 paint) {
    u64 s, d;
    std::memcpy(&s, src, 8);
    std::memcpy(&d, dst, 8);
    const u64 mask = OpaqueMask(s);
    d = (d & ~mask) | (paint & mask);
    std::memcpy(dst, &d, 8);
}

#ifdef __SSE2__
inline void Copy16(u8* dst, const u8* src) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i hole = _mm_cmpeq_epi8(s, _mm_setzero_si128());
    if (_mm_movemask_epi8(hole) == 0) {  // solid: no need to read the destination
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
        return;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_and_si128(hole, d), s));
}

inline void Fill16(u8* dst, const u8* src, __m128i paint) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i hole = _mm_cmpeq_epi8(s, _mm_setzero_si128());
    if (_mm_movemask_epi8(hole) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), paint);
        return;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_and_si128(hole, d), _mm_andnot_si128(hole, paint)));
}
#endif

// Copies n source bytes, leaving the destination where the source is 0:
// whole blocks with a last overlapping one, short runs byte by byte.
inline void CopyRun(u8* dst, const u8* src, int n) {
#ifdef __SSE2__
    if (n >= 16) {
        for (int i = 0; i + 16 <= n; i += 16) Copy16(dst + i, src + i);
        if (n % 16) Copy16(dst + n - 16, src + n - 16);
        return;
    }
#else
    if (n >= 16) {
        for (int i = 0; i + 8 <= n; i += 8) Copy8(dst + i, src + i);
        if (n % 8) Copy8(dst + n - 8, src + n - 8);
        return;
    }
#endif
    if (n >= 8) {
        Copy8(dst, src);
        Copy8(dst + n - 8, src + n - 8);
        return;
    }
    for (int i = 0; i < n; i++)
        if (src[i]) dst[i] = src[i];
}

// Writes `colour` wherever the source byte is not 0.
inline void FillRun(u8* dst, const u8* src, int n, u8 colour) {
    const u64 paint = LOW_BITS * colour;
#ifdef __SSE2__
    if (n >= 16) {
        const __m128i paint16 = _mm_set1_epi8(static_cast<char>(colour));
        for (int i = 0; i + 16 <= n; i += 16) Fill16(dst + i, src + i, paint16);
        if (n % 16) Fill16(dst + n - 16, src + n - 16, paint16);
        return;
    }
#else
    if (n >= 16) {
        for (int i = 0; i + 8 <= n; i += 8) Fill8(dst + i, src + i, paint);
        if (n % 8) Fill8(dst + n - 8, src + n - 8, paint);
        return;
    }
#endif
    if (n >= 8) {
        Fill8(dst, src, paint);
        Fill8(dst + n - 8, src + n - 8, paint);
        return;
    }
    for (int i = 0; i < n; i++)
        if (src[i]) dst[i] = colour;
}

// Draws the rows of a frame whose top-left corner is at (x0, y0), each run
// clipped to the window; the row pointer moves by the pitch, never multiplied
// inside the loop. The window is read into locals once: stores through the
// byte pointers could otherwise alias it and force a reload on every row.
template <typename RowWriter>
void DrawRows(const u8* rows, int width, int height, i32 x0, i32 y0, RowWriter write) {
    const i32 left_edge = clip_left, right_edge = clip_right, bottom = clip_bottom, pitch = blit_pitch;
    i32 y = y0;
    const u8* p = rows;
    // Rows above the window are stepped over.
    for (; height > 0 && y < clip_top; height--, y++) p += 2 + p[1];
    if (height > bottom - y) height = bottom - y;
    if (height <= 0) return;
    u8* dest_row = back_pixels + static_cast<std::ptrdiff_t>(y) * pitch;

    if (x0 >= left_edge && x0 + width <= right_edge) {
        // The usual case: the frame lies inside the window from side to side.
        for (u8* dest = dest_row + x0; height > 0; height--, dest += pitch) {
            const int count = p[1];
            if (count) write(dest + p[0], p + 2, count);
            p += 2 + count;
        }
        return;
    }
    for (; height > 0; height--, dest_row += pitch) {
        const int skip = p[0];
        const int count = p[1];
        const u8* run = p + 2;
        p = run + count;
        i32 left = x0 + skip;
        i32 right = left + count;
        if (right > right_edge) right = right_edge;
        const i32 cut = left < left_edge ? left_edge - left : 0;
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
    DrawRows(record + SPRITE_FRAME_HEADER, h.width, h.height, x0, y0, CopyRun);
    return 0;
}

i16 DrawSpriteSilhouette(u32 frame, i32 x, i32 y, u8 colour) {
    if (!IsSpriteFrame(frame)) return -1;
    const u8* record = SpriteFrameRecord(frame);
    const SpriteFrameHeader h = ReadFrameHeader(record);
    DrawRows(record + SPRITE_FRAME_HEADER, h.width, h.height, x - h.handle_x, y - h.height,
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
