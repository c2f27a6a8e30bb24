// Drawing sprite frames into the locked 8-bit back buffer: clipped to the
// play area, colour 0 transparent.
#pragma once

#include "graphics/screen_rect.h"
#include "platform/types.h"

// The clip window: columns clip_left .. clip_right - 1, rows clip_top ..
// clip_bottom - 1; blit_pitch is the back buffer's row length.
extern i32 clip_left;
extern i32 clip_top;
extern i32 clip_right;
extern i32 clip_bottom;
extern i32 blit_pitch;

// Points the blitter at the back buffer, clipped to the play area.
void SetClipToPlayArea();

// Draws `frame` with its anchor at (x, y): the handle column and the row
// under the frame. With `rect`, writes the frame's screen rectangle there
// and returns -1 when the frame lies wholly outside the clip window.
// Returns -1 for a frame not in the bank (rect untouched), else 0.
i16 DrawSprite(u32 frame, i32 x, i32 y, ScreenRect* rect);
// Every non-zero pixel of the frame in one colour.
i16 DrawSpriteSilhouette(u32 frame, i32 x, i32 y, u8 colour);
// The silhouette at the four diagonal offsets `distance` away: a rim.
i16 DrawSpriteOutline(u32 frame, i32 x, i32 y, u8 colour, i32 distance);
// The rectangle DrawSprite would cover; rect untouched for a bad frame.
void GetSpriteFrameRect(u32 frame, i32 x, i32 y, ScreenRect* rect);

// Decimal numbers with the digit frames, in the style of digit_style.
void DrawNumber(i32 x, i32 y, i32 value);
void DrawNumberEastern(i32 x, i32 y, i32 value);
void DrawNumberWestern(i32 x, i32 y, i32 value);
