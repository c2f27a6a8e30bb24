/*
 * Draws lines of text as palette indexes into 8-bit surfaces. The drawing functions all end in
 * DrawTextPiece, which turns the colour into an index and hands the line to FontDrawText; those
 * around it differ in the surface they lock. For the back buffer the order is BeginBackBufferText,
 * drawing, EndBackBufferText, since Begin gives up the existing lock and End takes it back.
 */
#include "graphics/text_draw.h"

#include <cstring>

#include "graphics/display.h"
#include "graphics/palette.h"

GameFont* menu_font = nullptr;
GameFont* fixed_font = nullptr;
GameFont* table_font = nullptr;
GameFont* quiz_font = nullptr;

namespace {

PixelTarget TargetOf(const DDSurfaceDesc& desc) { return {desc.pixels, desc.pitch, desc.width, desc.height}; }

i32 LengthOf(const char* text) { return static_cast<i32>(std::strlen(text)); }

}  // namespace

u8 TextColourIndex(TextColour colour) {
    i32 best = 0;
    // With channels of 0 to 255 the greatest distance is 3 * 255 * 255 = 195075, far below this
    // start, so entry 0 is taken first.
    i32 best_distance = 1 << 30;
    for (i32 i = 0; i < 256; i++) {
        const i32 dr = game_palette[i * 3] - colour.red;
        const i32 dg = game_palette[i * 3 + 1] - colour.green;
        const i32 db = game_palette[i * 3 + 2] - colour.blue;
        const i32 distance = dr * dr + dg * dg + db * db;
        // Strictly nearer, so of equally near entries the lowest index wins.
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
            if (distance == 0) break;
        }
    }
    return static_cast<u8>(best);
}

i32 TextWidth(const GameFont* font, const char* text) { return text ? FontTextWidth(font, text, LengthOf(text)) : 0; }

void DrawTextPiece(const PixelTarget& target, const GameFont* font, const TextRect* clip, i32 x, i32 y,
                   const char* text, i32 length, TextColour colour) {
    if (!clip || !text) return;
    FontDrawText(font, text, length, x, y, TextColourIndex(colour), target,
                 {clip->left, clip->top, clip->right, clip->bottom});
}

bool BeginBackBufferText(PixelTarget* target) {
    UnlockBackBuffer();
    DDSurfaceDesc desc{};
    if (!lpDDBack || Surface_Lock(lpDDBack, &desc) != DD_OK) return false;
    *target = TargetOf(desc);
    return true;
}

void EndBackBufferText(bool began) {
    // LockBackBuffer runs even after a failed Begin, which had already released the lock before it
    // could fail.
    if (began) Surface_Unlock(lpDDBack);
    LockBackBuffer();
}

void DrawTextLine(const GameFont* font, const TextRect* clip, i32 x, i32 y, const char* text, TextColour colour) {
    if (!clip || !text) return;
    PixelTarget target{};
    const bool began = BeginBackBufferText(&target);
    if (began) DrawTextPiece(target, font, clip, x, y, text, LengthOf(text), colour);
    EndBackBufferText(began);
}

void DrawTextOnSurface(DDSurface* surface, const GameFont* font, const TextRect* clip, i32 x, i32 y,
                       const char* text, TextColour colour) {
    DDSurfaceDesc desc{};
    // The lock comes last in this test, so a null argument returns with nothing locked.
    if (!surface || !clip || !text || Surface_Lock(surface, &desc) != DD_OK) return;
    DrawTextPiece(TargetOf(desc), font, clip, x, y, text, LengthOf(text), colour);
    Surface_Unlock(surface);
}
