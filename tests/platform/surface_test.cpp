/*
 * Exercises the offscreen surface calls by writing pixels straight into surface memory, copying
 * them and reading the bytes back. Rows are addressed by the surface's pitch, which may be larger
 * than its width. A copy can stretch or skip a key colour, and it is refused while its source is
 * locked. Surfaces and palettes are created through an out pointer and given up with their release
 * call.
 */
#include <gtest/gtest.h>

#include "platform/surface.h"

namespace {

DDSurface* Make(i32 w, i32 h) {
    DDSurface* s = nullptr;
    // An ASSERT would need a void function, so a failed creation is only recorded and the caller
    // still gets the pointer.
    EXPECT_EQ(Surface_CreateOffscreen(w, h, &s), DD_OK);
    return s;
}

u8 At(const DDSurface* s, i32 x, i32 y) { return s->memory[y * s->pitch + x]; }

TEST(Surface, StretchedCopyPicksTheNearestSourcePixel) {
    DDSurface* src = Make(2, 2);
    DDSurface* dst = Make(5, 4);
    src->memory[0] = 1;
    src->memory[1] = 2;
    src->memory[src->pitch] = 3;
    src->memory[src->pitch + 1] = 4;
    // Right and bottom are exclusive: 4 by 4 pixels starting at column 1, so each source pixel
    // becomes a 2 by 2 block and column 0 keeps the zero of a new surface.
    const DDRect to{1, 0, 5, 4};
    ASSERT_EQ(Surface_Blt(dst, &to, src, nullptr, DDBLT_WAIT, 0), DD_OK);
    const u8 expected[4][5] = {{0, 1, 1, 2, 2}, {0, 1, 1, 2, 2}, {0, 3, 3, 4, 4}, {0, 3, 3, 4, 4}};
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 5; x++) EXPECT_EQ(At(dst, x, y), expected[y][x]) << x << "," << y;
    Surface_Release(src);
    Surface_Release(dst);
}

TEST(Surface, KeyedCopySkipsTheKeyColourByItsLowByte) {
    DDSurface* src = Make(4, 1);
    DDSurface* dst = Make(4, 1);
    const u8 row[4] = {255, 7, 255, 8};
    std::copy(row, row + 4, src->memory);
    std::fill(dst->memory, dst->memory + 4, u8{1});
    EXPECT_EQ(Surface_Blt(dst, nullptr, src, nullptr, DDBLT_KEYSRC, 0), DDERR_COLORKEYNOTSET);
    // Only the low byte of the key counts here, so 0xFFFFFF leaves out pixels of value 255.
    Surface_SetColorKey(src, DDCKEY_SRCBLT, 0xFFFFFF, 0xFFFFFF);
    ASSERT_EQ(Surface_Blt(dst, nullptr, src, nullptr, DDBLT_KEYSRC, 0), DD_OK);
    EXPECT_EQ(At(dst, 0, 0), 1);
    EXPECT_EQ(At(dst, 1, 0), 7);
    EXPECT_EQ(At(dst, 2, 0), 1);
    EXPECT_EQ(At(dst, 3, 0), 8);
    Surface_Release(src);
    Surface_Release(dst);
}

TEST(Surface, RefusesBadRectanglesSizesAndLockedSurfaces) {
    DDSurface* s = nullptr;
    EXPECT_EQ(Surface_CreateOffscreen(0, 10, &s), DDERR_INVALIDPARAMS);
    EXPECT_EQ(Surface_CreateOffscreen(kMaxSurfaceSide + 1, 10, &s), DDERR_TOOBIGSIZE);
    EXPECT_EQ(s, nullptr);
    DDSurface* a = Make(10, 10);
    DDSurface* b = Make(10, 10);
    // The right edge of 11 is one past the 10 pixels of the surface.
    const DDRect outside{5, 5, 11, 10};
    const DDRect empty{3, 3, 3, 8};
    EXPECT_EQ(Surface_Blt(a, nullptr, b, &outside, 0, 0), DDERR_INVALIDRECT);
    EXPECT_EQ(Surface_Blt(a, &empty, b, nullptr, 0, 0), DDERR_INVALIDRECT);
    DDSurfaceDesc desc;
    ASSERT_EQ(Surface_Lock(a, &desc), DD_OK);
    EXPECT_EQ(desc.pixels, a->memory);
    EXPECT_GE(desc.pitch, 10);
    EXPECT_EQ(Surface_Lock(a, &desc), DDERR_SURFACEBUSY);
    EXPECT_EQ(Surface_Blt(b, nullptr, a, nullptr, 0, 0), DDERR_SURFACEBUSY);
    EXPECT_EQ(Surface_Unlock(a), DD_OK);
    EXPECT_EQ(Surface_Unlock(a), DDERR_NOTLOCKED);
    Surface_Release(a);
    Surface_Release(b);
}

TEST(Palette, LivesWhileASurfaceCarriesIt) {
    PaletteEntry entries[256] = {};
    entries[3] = {1, 2, 3, 0};
    DDPalette* palette = nullptr;
    ASSERT_EQ(Palette_Create(entries, &palette), DD_OK);
    DDSurface* s = Make(4, 4);
    Surface_SetPalette(s, palette);
    Palette_Release(palette);  // the surface keeps it
    EXPECT_EQ(s->palette->entries[3].blue, 3);
    Surface_Release(s);  // and frees it with itself (checked by the leak sanitizer)
}

}  // namespace
