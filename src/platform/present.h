// Putting a finished 8-bit picture on the screen. The game draws colour
// indices; this turns them into colours with the given palette and shows
// them in the game window, scaled to its client area.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

// Shows width x height colour indices (rows `pitch` bytes apart) with the
// 256-entry RGB palette. The picture is scaled as large as the client area
// holds with its shape kept, centred on black (a maximised window and full
// screen alike). Each screen pixel takes the nearest picture pixel.
// With wait_for_vsync the call waits for the display's next refresh.
// Returns false when nothing could be shown (no window, zero-sized client
// area, a failing display); a headless run shows nothing and returns true.
// Every picture is kept (LastPresentedPicture), for Print Screen.
// Where a width x height picture is shown in an output of out_w x out_h
// pixels: stretched over all of it, or with `keep_shape` as large as fits,
// centred. The presentation and the pointer mapping both use this.
struct PictureRect {
    i32 left;
    i32 top;
    i32 width;
    i32 height;
};
PictureRect FitPicture(i32 width, i32 height, i32 out_w, i32 out_h, bool keep_shape);
// Where the game's picture is shown in the client area: kept in shape
// (letterboxed), except that a client area within a pixel of the shape is
// filled whole. The presentation draws there and the pointer is mapped
// back through it.
PictureRect PictureInClientArea(i32 width, i32 height, i32 out_w, i32 out_h);

bool PresentPicture(const u8* pixels, i32 width, i32 height, i32 pitch, const u8 palette[768],
                    bool wait_for_vsync);

// How pictures reach the window. By default the renderer, unless it draws
// with the processor (a software OpenGL or SDL's own software renderer):
// then the picture is scaled straight into the window's own pixels, which
// costs a fraction of what such a renderer spends on the same picture. The
// window then shows each picture as soon as it is given, without waiting
// for the display's refresh. Tests pick each way in turn.
enum PresentRoute { PRESENT_CHOOSE, PRESENT_THROUGH_RENDERER, PRESENT_INTO_WINDOW };
void SetPresentRoute(PresentRoute route);
// The way in use: PRESENT_CHOOSE until the first picture is shown.
PresentRoute CurrentPresentRoute();

// The one conversion of a presented picture: colour indices through the
// palette into 32-bit display pixels (0xAARRGGBB), rows `out_pitch` bytes
// apart.
void ConvertToDisplayColours(const u8* pixels, i32 width, i32 height, i32 pitch, const u8 palette[768], u32* out,
                             i32 out_pitch);

// The conversion a window's own pixels get: the picture scaled into `fit`
// of an out_w x out_h output, each output pixel the nearest picture pixel
// in its 32-bit colour from `colours`, black around it; rows `out_pitch`
// bytes apart. False (nothing drawn) for a picture wider than
// kWidestScaledPicture or a `fit` outside the output.
constexpr i32 kWidestScaledPicture = 4096;
bool ScaleToWindowPixels(const u8* pixels, i32 width, i32 height, i32 pitch, const u32 colours[256],
                         const PictureRect& fit, u32* out, i32 out_w, i32 out_h, i32 out_pitch);

struct PresentedPicture {
    i32 width = 0;
    i32 height = 0;
    std::vector<u8> pixels;  // width * height colour indices
    u8 palette[768] = {};
    u32 count = 0;           // pictures presented so far
};

// The picture of the last PresentPicture call that kept one (count 0: none
// yet).
const PresentedPicture& LastPresentedPicture();

// Writes the last presented picture as an 8-bit palette PNG.
bool SaveLastPresentedPicture(const char* path, std::string* error);

// For tests of the window: while on, every presentation also reads back
// the colours it puts into the client area (slow; off by default).
void CaptureClientArea(bool on);

struct ClientAreaPicture {
    i32 width = 0;
    i32 height = 0;
    std::vector<u32> pixels;  // width * height colours, 0xRRGGBB, row by row
};

// What the last presentation showed in the client area while the capture
// was on (width 0: nothing captured).
const ClientAreaPicture& LastClientAreaPicture();
