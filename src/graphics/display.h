// The display: the device, the back buffer every frame is drawn into, the
// middle buffer of windowed presentation, the backdrop and text buffers,
// the palette object, and locking the back buffer for software drawing.
#pragma once

#include "core/play_area.h"
#include "platform/dd_result.h"
#include "platform/display_device.h"
#include "platform/surface.h"
#include "platform/types.h"

// The back buffer is larger than the play area by this much to the right
// and below, so sprites may be drawn partly off the screen.
constexpr i32 kBackBufferMargin = 32;

extern i32 screen_bpp;
// Present the next frame even if it would be skipped: the display has just
// started, was restored or the window needs painting.
extern i32 force_present;

// The one display device; every device call goes through it.
extern DDDevice* lpDD4;
extern DDSurface* lpDDFront;
extern DDSurface* lpDDBack;
extern DDSurface* lpDDMiddle;
extern DDSurface* lpDDBackdrop;
extern DDSurface* lpDDText;
extern DDPalette* lpDDPal;
extern DDClipper* lpDDClipper;

extern u8* back_pixels;
extern u8* backdrop_pixels;
extern i32 back_pitch;

i32 InitDisplay();
void ReadDisplaySizeSwitches();
// The size the "width:" and "height:" words of a command line ask for, as
// ReadDisplaySizeSwitches takes it; exposed for the tests.
void ChooseDisplaySize(const char* command_line, bool fullscreen_mode, i32* width, i32* height);
i32 InitDirectDraw();
void FitWindowToPlayArea();
i32 DDCreateMainSurfaces();
DDSurface* CreateOffscreenSurface(i32 width, i32 height, i32 with_dest_key);
// The same over pixels already made (see Surface_CreateOffscreenOver),
// without a colour key.
DDSurface* CreateOffscreenSurfaceOver(i32 width, i32 height, u8* pixels);
i32 CreateFrontBuffer();
i32 CreateBackBuffer();
i32 CreateMiddleBuffer();
i32 CreateTextBuffer();

u8* LockBackBuffer();
void UnlockBackBuffer();
void LockBackdropBuffer();
void UnlockBackdropBuffer();

i32 RestoreSurfaces();
i32 RestoreAll();
void ShutdownDisplay();

const char* DDErrorText(DDResult code);

// Display failures that the game rides over go to this trace: formatted as
// "Failure calling <method> (...) in <operation> (...)" with the error text,
// the last one kept for whoever looks, never shown to the player.
void DDTrace(const char* method, const char* operation, DDResult result);
const char* LastDDTrace();
