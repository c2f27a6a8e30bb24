/*
 * Draws a message once into an off-screen text surface, then copies a moving slice of it onto the
 * back buffer each frame. ShowMessage resets the geometry, renders the text and sets the deadline;
 * ScrollyText_BlitEx then first shrinks the indent to zero and afterwards raises the scroll
 * offset. All state is global, so a new message replaces the current one.
 */
#include "graphics/scrolly_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/state.h"
#include "graphics/display.h"
#include "graphics/text_draw.h"

i32 message_on = 0;
u32 message_until = 0;
BoxRect text_rect = {0, 0, 316, 18};
BoxRect box_rect = {2, 180, 318, 199};
i32 text_width = 0;
i32 text_scroll = 0;
i32 text_indent = 0;
u32 scroll_tick = 0;

namespace {

constexpr u8 TEXT_SURFACE_KEY = 255;
constexpr i32 TEXT_SURFACE_ROWS = 19;  // rows 0..18 of the text surface make the strip
constexpr u32 SLIDE_EVERY = 4;         // calls per pixel of sliding or scrolling

// The text starts two thirds of the way along the box.
i32 StartIndent() { return (box_rect.x2 - box_rect.x1) * 2 / 3; }

}  // namespace

void ResetMessageBox() {
    message_on = 0;
    text_width = 0;
    text_scroll = 0;
    box_rect = {2, 180, 318, 199};
    // Must follow the box_rect assignment, from which the indent is computed.
    text_indent = StartIndent();
    text_rect = {0, 0, 316, 18};
}

i32 RenderMessageText(const char* format, ...) {
    DDSurfaceDesc desc{};
    if (!lpDDText || Surface_Lock(lpDDText, &desc) != DD_OK) return 0;
    // Filling with the key colour erases the previous text and lets the keyed copy skip everything
    // around the letters.
    for (i32 y = 0; y < desc.height; y++) std::memset(desc.pixels + y * desc.pitch, TEXT_SURFACE_KEY, desc.width);
    Surface_Unlock(lpDDText);

    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);

    const TextRect clip = {text_rect.x1, text_rect.y1, text_rect.x2, text_rect.y2};
    // The black copy, one pixel right and down, goes first so that the orange text covers it.
    DrawTextOnSurface(lpDDText, quiz_font, &clip, 1, 1, text, kTextBlack);
    DrawTextOnSurface(lpDDText, quiz_font, &clip, 0, 0, text, kTextOrange);
    text_width = TextWidth(quiz_font, text);
    text_scroll = 0;
    return 1;
}

i32 ShowMessage(const char* text, u32 ms) {
    ResetMessageBox();
    RenderMessageText("%s", text);
    message_until = now_ms + ms;
    message_on = 1;
    return 1;
}

i32 ScrollyText_BlitEx() {
    if (!message_on) return 0;
    // Space from the text's left edge to the box's right edge: 316 - 210 = 106 pixels at the
    // start, growing as the text slides in.
    const i32 room = (box_rect.x2 - box_rect.x1) - text_indent;
    i32 w = text_width - text_scroll;
    if (w > room) w = room;
    if (w < 1) return 0;

    DDResult copied = DDERR_GENERIC;
    if (lpDDText && lpDDBack) {
        const DDRect from = {text_scroll, 0, text_scroll + w, TEXT_SURFACE_ROWS};
        const i32 left = box_rect.x1 + text_indent;
        const DDRect to = {left, box_rect.y1, left + w, box_rect.y1 + TEXT_SURFACE_ROWS};
        copied = Surface_Blt(lpDDBack, &to, lpDDText, &from, DDBLT_KEYSRC | DDBLT_WAIT, 0);
    }

    // Moves on ticks 0, 4, 8 and so on, after the copy, so the new position shows on the next
    // call.
    if (scroll_tick++ % SLIDE_EVERY == 0) {
        if (text_indent > 0)
            text_indent--;
        else
            text_scroll++;
    }
    if (message_until != 0 && now_ms > message_until) {
        message_on = 0;
        message_until = 0;
    }
    return copied == DD_OK ? 1 : 0;
}
