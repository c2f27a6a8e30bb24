// The scrolling on-screen message box: a one-line strip at the bottom of
// the play screen in which a text slides in from the right and scrolls out
// to the left.
#pragma once

#include "platform/types.h"

struct BoxRect {
    i32 x1;
    i32 y1;
    i32 x2;  // exclusive
    i32 y2;  // exclusive
};

extern i32 message_on;     // the box is shown
extern u32 message_until;  // now_ms after which the box switches off; 0 = no limit
extern BoxRect text_rect;  // the part of the text surface holding the text
extern BoxRect box_rect;   // where the strip lies on the play screen
extern i32 text_width;     // width in pixels of the rendered text
extern i32 text_scroll;    // pixels of the text already scrolled out at the left
extern i32 text_indent;    // the text's start from the box's left edge
extern u32 scroll_tick;    // calls of the drawing step

// Empties the box and puts the text back at its starting place.
void ResetMessageBox();
// Renders the formatted text into the text surface, orange with a black
// shadow. Returns 0 when the surface cannot be drawn on.
i32 RenderMessageText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The per-frame drawing step, after the back buffer is unlocked. Returns 1
// when something was copied.
i32 ScrollyText_BlitEx();

// Shows `text` in the message box for ms milliseconds. Returns 1.
i32 ShowMessage(const char* text, u32 ms);
