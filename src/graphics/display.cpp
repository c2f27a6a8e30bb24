// Setting the display up and down, and locking the back buffer.
#include "graphics/display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/frame_timing.h"
#include "core/messages.h"
#include "core/state.h"
#include "input/pointer.h"
#include "platform/command_line.h"
#include "platform/number_text.h"
#include "platform/window.h"

// Brings up the device, the window or display mode, and the surfaces the game draws into, then
// guards access to their pixels. InitDisplay runs the steps in order: the size is settled first,
// since the mode, the window and the surfaces are all made from screen_width and screen_height.
// Afterwards a frame locks the back buffer, draws through back_pixels with back_pitch as the row
// step, and unlocks it. Failures during set-up show a message box and return 0, while lock and
// most restore failures go to a single trace text. ShutdownDisplay releases everything and clears
// the pointers.
i32 force_present = 0;
i32 screen_bpp = 8;

DDDevice* lpDD4 = nullptr;
DDSurface* lpDDFront = nullptr;
DDSurface* lpDDBack = nullptr;
DDSurface* lpDDMiddle = nullptr;
DDSurface* lpDDBackdrop = nullptr;
DDSurface* lpDDText = nullptr;
DDPalette* lpDDPal = nullptr;
DDClipper* lpDDClipper = nullptr;

// Null except while the back buffer is locked, or after an unlock that failed. The sprite code
// adds row and column offsets to it without a check, so drawing has to happen between
// LockBackBuffer and UnlockBackBuffer.
u8* back_pixels = nullptr;
u8* backdrop_pixels = nullptr;
// Bytes from one row to the next, read from the surface once by DDCreateMainSurfaces.
// SetClipToPlayArea copies it for the blitter, so that call must come after the surfaces are made.
i32 back_pitch = 0;

namespace {

// The colour key of the back and text buffers' destination keys.
constexpr u32 kColourKey = 0;

// Holds the latest failure only: each DDTrace overwrites the one before.
char last_trace[512];

struct DisplaySize {
    i32 width;
    i32 height;
};

constexpr DisplaySize kFullScreenSizes[] = {{320, 200}, {320, 240}, {512, 384}, {640, 480}};
constexpr DisplaySize kWindowedSizes[] = {{320, 200}, {320, 240}, {400, 300}, {512, 384}, {640, 480}};

// The number after the first occurrence of `word` (atoi rules), else 0.
i32 NumberAfter(const char* line, const char* word) {
    // The word may match inside a longer one, and the first match counts: in "width:320 width:640"
    // the answer is 320. A missing word and a written 0 both give 0, which ChooseDisplaySize takes
    // as no request.
    const char* found = std::strstr(line, word);
    return found ? static_cast<i32>(LeadingNumber(found + std::strlen(word), INT32_MIN, INT32_MAX)) : 0;
}

// Locks a surface into `pixels`; reports failures to the trace.
void LockInto(DDSurface* surface, u8** pixels, const char* operation) {
    *pixels = nullptr;
    // The pixel pointer is already null here, so a missing surface or a failed lock cannot leave a
    // stale address behind.
    if (!surface) return;
    DDSurfaceDesc desc{};
    const DDResult result = Surface_Lock(surface, &desc);
    if (result != DD_OK) {
        DDTrace("Lock", operation, result);
        return;
    }
    *pixels = desc.pixels;
}

void UnlockFrom(DDSurface* surface, u8** pixels, const char* operation) {
    // The pixel pointer doubles as the mark of a held lock, so an unlock without a successful lock
    // before it does nothing.
    if (!surface || !*pixels) return;
    const DDResult result = Surface_Unlock(surface);
    if (result != DD_OK) {
        DDTrace("Unlock", operation, result);
        // The pointer stays set, so the surface still counts as locked and a later call tries the
        // unlock again.
        return;
    }
    *pixels = nullptr;
}

}  // namespace

void DDTrace(const char* method, const char* operation, DDResult result) {
    std::snprintf(last_trace, sizeof last_trace, "Failure calling %s (...) in %s (...)\n%s", method, operation,
                  DDErrorText(result));
}

// Returns the shared buffer itself, so the text changes with the next failure; copy it to keep it.
const char* LastDDTrace() { return last_trace; }

void ChooseDisplaySize(const char* command_line, bool fullscreen_mode, i32* width, i32* height) {
    *width = GWIDTH;
    *height = GHEIGHT;
    const i32 asked_width = NumberAfter(command_line, "width:");
    const i32 asked_height = NumberAfter(command_line, "height:");
    // Both numbers are needed; with only "width:320" the default size stands.
    if (asked_width == 0 || asked_height == 0) return;
    const auto check = [&](const auto& table) {
        for (const DisplaySize& size : table) {
            // Width and height must match in the same row: 640 by 200 is refused although each
            // number appears in the table. "width:400 height:300" is taken in a window but keeps
            // the default in full screen, whose table has no such row.
            if (size.width == asked_width && size.height == asked_height) {
                *width = asked_width;
                *height = asked_height;
            }
        }
    };
    if (fullscreen_mode)
        check(kFullScreenSizes);
    else
        check(kWindowedSizes);
}

void ReadDisplaySizeSwitches() {
    // Set again on each start, because a failed mode change in InitDirectDraw can leave it at 16.
    screen_bpp = 8;
    const char* line = GetCommandLine();
    ChooseDisplaySize(line ? line : "", fullscreen != 0, &screen_width, &screen_height);
}

i32 InitDisplay() {
    ReadDisplaySizeSwitches();
    ResetPresentTiming();
    if (!InitDirectDraw()) return 0;
    return DDCreateMainSurfaces();
}

i32 InitDirectDraw() {
    // The window keeps its menu bar in full screen: SDL windows have none.
    DDResult result = Device_Create(&lpDD4);
    if (result != DD_OK) {
        ErrorBox("DirectDrawCreate failed err=%d", result);
        return 0;
    }
    result = Device_SetCooperativeLevel(lpDD4, fullscreen != 0);
    if (result != DD_OK) {
        ErrorBox("SetCooperativeLevel failed err=%d", result);
        return 0;
    }
    if (fullscreen) {
        result = Device_SetDisplayMode(lpDD4, screen_width, screen_height, screen_bpp);
        // Tried only if the size refused was not the default already, since the same request would
        // just be repeated. The new size is stored globally, so the surfaces made later follow it.
        if (result != DD_OK && (screen_width != GWIDTH || screen_height != GHEIGHT)) {
            ErrorBox("cant set mode - now trying GWIDTHxGHEIGHT");
            screen_width = GWIDTH;
            screen_height = GHEIGHT;
            result = Device_SetDisplayMode(lpDD4, screen_width, screen_height, screen_bpp);
        }
        if (result != DD_OK) {
            // The 16-bit attempt keeps the size in force; the device offers
            // only 8-bit colour, so it fails and start-up ends below.
            ErrorBox("cant set mode trying 640x480x16");
            screen_bpp = 16;
            result = Device_SetDisplayMode(lpDD4, screen_width, screen_height, screen_bpp);
        }
        if (result != DD_OK) {
            ErrorBox("SetMode failed err=%d", result);
            return 0;
        }
    } else {
        FitWindowToPlayArea();
    }
    result = Device_GetCaps(lpDD4);
    if (result != DD_OK) {
        ErrorBox("GetCaps failed err=%d", result);
        return 0;
    }
    return 1;
}

void FitWindowToPlayArea() {
    ShowGameWindow(false);
    SetGameWindowClientSize(screen_width, screen_height);
    // What a paint message does: the next frame is presented in any case.
    force_present = 1;
}

i32 CreateFrontBuffer() {
    const DDResult result = Surface_CreatePrimary(screen_width, screen_height, &lpDDFront);
    if (result != DD_OK) {
        // The cast through u32 keeps the number to 32 bits: a result of -1 prints as ffffffff even
        // where long has 64.
        ErrorBox("CreateSurface (lpDDFront) FAILED! %08lx\n%s", static_cast<unsigned long>(static_cast<u32>(result)),
                 DDErrorText(result));
        return 0;
    }
    return 1;
}

DDSurface* CreateOffscreenSurface(i32 width, i32 height, i32 with_dest_key) {
    DDSurface* surface = nullptr;
    const DDResult result = Surface_CreateOffscreen(width, height, &surface);
    if (result != DD_OK) {
        // Only the low 16 bits are printed as the number, so 0x887601C2 would show as 450; the
        // text is looked up with the full code.
        ErrorBox("CreateSurface FAILED, rc = %ld\n%s", static_cast<long>(result & 0xFFFF), DDErrorText(result));
        return nullptr;
    }
    if (with_dest_key) Surface_SetColorKey(surface, DDCKEY_DESTBLT, kColourKey, kColourKey);
    return surface;
}

DDSurface* CreateOffscreenSurfaceOver(i32 width, i32 height, u8* pixels) {
    DDSurface* surface = nullptr;
    const DDResult result = Surface_CreateOffscreenOver(width, height, pixels, &surface);
    if (result != DD_OK) {
        ErrorBox("CreateSurface FAILED, rc = %ld\n%s", static_cast<long>(result & 0xFFFF), DDErrorText(result));
        return nullptr;
    }
    return surface;
}

i32 CreateBackBuffer() {
    // Larger than the screen by the margin in both directions, so rows are not screen_width apart.
    lpDDBack = CreateOffscreenSurface(screen_width + kBackBufferMargin, screen_height + kBackBufferMargin, 0);
    if (!lpDDBack) return 0;
    Surface_SetColorKey(lpDDBack, DDCKEY_DESTBLT, kColourKey, kColourKey);
    return 1;
}

// Video memory or system memory are the same here; the second attempt
// stays for a device that refuses the first.
i32 CreateMiddleBuffer() {
    DDResult result = Surface_CreateDisplay(screen_width, screen_height, &lpDDMiddle);
    if (result != DD_OK) result = Surface_CreateDisplay(screen_width, screen_height, &lpDDMiddle);
    if (result != DD_OK) {
        ErrorBox("CreateSurface (lpDDMiddle) FAILED! %08lx\n%s", static_cast<unsigned long>(static_cast<u32>(result)),
                 DDErrorText(result));
        return 0;
    }
    return 1;
}

i32 CreateTextBuffer() {
    lpDDText = CreateOffscreenSurface(1024, 20, 1);
    if (!lpDDText) return 0;
    Surface_SetColorKey(lpDDText, DDCKEY_SRCBLT, 0xFFFFFF, 0xFFFFFF);
    return 1;
}

i32 DDCreateMainSurfaces() {
    if (Device_GetCaps(lpDD4) != DD_OK) return 0;
    if (!CreateFrontBuffer()) return 0;
    if (!CreateBackBuffer()) return 0;
    if (!CreateMiddleBuffer()) return 0;
    if (!CreateTextBuffer()) return 0;
    // Only the windowed display gets a clipper, and it is attached to the front buffer, so
    // CreateFrontBuffer must have run.
    if (!fullscreen) {
        if (Clipper_Create(&lpDDClipper) != DD_OK) {
            ErrorBox("Cant create clipper");
            return 0;
        }
        if (Clipper_SetWindow(lpDDClipper) != DD_OK) {
            ErrorBox("Cant set clipper window handle");
            return 0;
        }
        if (Surface_SetClipper(lpDDFront, lpDDClipper) != DD_OK) {
            ErrorBox("Cant attach clipper to front buffer");
            return 0;
        }
    }
    Surface_FillBlack(lpDDBack);
    force_present = 1;
    mouse_click = 0;
    DDSurfaceDesc desc{};
    Surface_GetDesc(lpDDBack, &desc);
    back_pitch = desc.pitch;
    return 1;
}

u8* LockBackBuffer() {
    // Lost surfaces are restored before locking. If that fails a quit is requested, yet the lock
    // is still tried, so the caller must go by the returned pointer, which is null on failure.
    if (!RestoreSurfaces()) RequestQuit("Teminating application\n(DirectDraw cannot recover surfaces)");
    LockInto(lpDDBack, &back_pixels, "LockBackBuffer");
    return back_pixels;
}

void UnlockBackBuffer() { UnlockFrom(lpDDBack, &back_pixels, "UnlockBackBuffer"); }

void LockBackdropBuffer() {
    if (!RestoreSurfaces()) RequestQuit("Teminating application\n(DirectDraw cannot recover surfaces)");
    LockInto(lpDDBackdrop, &backdrop_pixels, "LockBackdropBuffer");
}

void UnlockBackdropBuffer() { UnlockFrom(lpDDBackdrop, &backdrop_pixels, "UnlockBackdropBuffer"); }

// Surfaces here live in plain memory and are never lost; the checks stay so
// a device that can lose them is handled the same way.
i32 RestoreSurfaces() {
    // Without a device, or while closing, this reports success so that the lock functions do not
    // request a quit.
    if (!lpDD4 || closing) return 1;
    struct Named {
        DDSurface* surface;
        const char* name;
    };
    const Named surfaces[] = {{lpDDFront, "(lpDDFront) Restore"},
                              {lpDDMiddle, "(lpDDMiddle) Restore"},
                              {lpDDBack, "(lpDDBack) Restore"},
                              {lpDDBackdrop, "(lpDDBackdrop) Restore"}};
    for (const Named& entry : surfaces) {
        // Surfaces not made yet are skipped, as are those still intact.
        if (!entry.surface || Surface_IsLost(entry.surface) == DD_OK) continue;
        const DDResult result = Surface_Restore(entry.surface);
        if (result != DD_OK) {
            DDTrace(entry.name, "RestoreSurfaces", result);
            return 0;
        }
    }
    return 1;
}

i32 RestoreAll() {
    // Unlike RestoreSurfaces, this can rebuild the front buffer, and it reports a front buffer
    // failure in a message box instead of the trace.
    if (lpDDFront && Surface_IsLost(lpDDFront) != DD_OK) {
        const DDResult result = Surface_Restore(lpDDFront);
        if (result == DDERR_WRONGMODE) {
            // The desktop's mode changed under the window: make the primary
            // surface again. SDL scales into the window, so this cannot
            // happen here; the path stays for a device that reports it.
            Surface_Release(lpDDFront);
            lpDDFront = nullptr;
            FitWindowToPlayArea();
            return CreateFrontBuffer();
        }
        if (result != DD_OK) {
            ErrorBox("Random restore failure.\n%s", DDErrorText(result));
            return 0;
        }
    }
    if (lpDDBack && Surface_IsLost(lpDDBack) != DD_OK) {
        const DDResult result = Surface_Restore(lpDDBack);
        if (result != DD_OK) {
            DDTrace("(lpDDBack) Restore", "RestoreAll", result);
            return 0;
        }
    }
    if (lpDDMiddle && Surface_IsLost(lpDDMiddle) != DD_OK) {
        const DDResult result = Surface_Restore(lpDDMiddle);
        if (result != DD_OK) {
            DDTrace("(lpDDMiddle) Restore", "RestoreAll", result);
            return 0;
        }
    }
    return 1;
}

void ShutdownDisplay() {
    // Each pointer is cleared right after its release, so later locks and restores find no surface
    // to work on. The device goes last, after everything made while it was in use.
    Surface_Release(lpDDText);
    lpDDText = nullptr;
    Palette_Release(lpDDPal);
    lpDDPal = nullptr;
    Clipper_Release(lpDDClipper);
    lpDDClipper = nullptr;
    Surface_Release(lpDDBack);
    lpDDBack = nullptr;
    Surface_Release(lpDDBackdrop);
    lpDDBackdrop = nullptr;
    Surface_Release(lpDDMiddle);
    lpDDMiddle = nullptr;
    Surface_Release(lpDDFront);
    lpDDFront = nullptr;
    Device_Release(lpDD4);
    lpDD4 = nullptr;
    back_pixels = nullptr;
    backdrop_pixels = nullptr;
}
