// Presentation: the 8-bit back buffer goes to the primary surface with the
// palette in force (on the primary in full screen, on the back buffer in a
// window), which the platform converts once for the display.
#include "graphics/present.h"

#include <algorithm>
#include <cstring>

#include "core/frame_timing.h"
#include "core/options.h"
#include "core/state.h"
#include "graphics/display.h"
#include "graphics/palette.h"
#include "input/pointer.h"
#include "platform/clock.h"
#include "platform/window.h"

u32 present_times[3];

namespace {

u32 blit_effects = 0;

bool IsEmpty(const DDRect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

bool PresentationSkipped() {
    if (force_present) return false;
    return !app_active || closing || !mouse_moved || GameWindowMinimized();
}

}  // namespace

void WinScreenDumpA() {
    const u32 now = timeGetTime();
    present_times[0] = now;
    if (last_present_time == 0) blit_effects = DDBLTFX_NOTEARING;
    if (PresentationSkipped()) return;

    present_count++;
    RestoreAll();
    if (!ScreenFade_Step(&screen_fade) && color_reset) ResetPaletteEx();

    // A window shows the back buffer through the palette it carries (the
    // primary carries none while windowed), so the copy goes straight from
    // the back buffer: the middle buffer would only be one more copy.
    DDSurface* source = lpDDBack;
    const DDRect source_rect{0, 0, screen_width, screen_height};
    present_times[1] = timeGetTime();

    if (lpDDBack && lpDDFront) {
        DDRect dest_rect{0, 0, screen_width, screen_height};
        if (!fullscreen) {
            i32 client_width = 0, client_height = 0;
            GetGameWindowClientSize(&client_width, &client_height);
            dest_rect = DDRect{0, 0, client_width, client_height};
        }
        UnlockBackBuffer();
        if (IsEmpty(source_rect) || IsEmpty(dest_rect)) return;
        const u32 flags = (async_blit ? DDBLT_ASYNC : DDBLT_WAIT) | DDBLT_DDFX;
        const DDResult result = Surface_Blt(lpDDFront, &dest_rect, source, &source_rect, flags, blit_effects);
        if (result != DD_OK) DDTrace("Blt", "WinScreenDumpA", result);
    }

    present_times[2] = timeGetTime();
    force_present = 0;
    MarkPresentation(now);
}

i32 BlitFromBackToMiddle() {
    if (!lpDDBack || !lpDDMiddle) return 0;
    return Surface_ConvertToDisplay(lpDDMiddle, lpDDBack, screen_width, screen_height) == DD_OK ? 1 : 0;
}

DDResult SoftBlit(const DDRect* dst_rect, DDSurface* dst, const DDRect* src_rect, DDSurface* src) {
    DDSurfaceDesc dst_desc{}, src_desc{};
    DDResult result = Surface_Lock(dst, &dst_desc);
    if (result != DD_OK) {
        DDTrace("Lock", "SoftBlit", result);
        return result;
    }
    result = Surface_Lock(src, &src_desc);
    if (result != DD_OK) {
        DDTrace("Lock", "SoftBlit", result);
        Surface_Unlock(dst);
        return result;
    }
    // Only the part of the copy that lies inside both surfaces is made.
    const i32 width = dst_rect->right - dst_rect->left;
    const i32 height = dst_rect->bottom - dst_rect->top;
    for (i32 row = 0; row < height; row++) {
        const i32 dy = dst_rect->top + row, sy = src_rect->top + row;
        if (dy < 0 || dy >= dst_desc.height || sy < 0 || sy >= src_desc.height) continue;
        i32 first = 0, last = width;  // columns of the copy, [first, last)
        first = std::max({first, -dst_rect->left, -src_rect->left});
        last = std::min({last, dst_desc.width - dst_rect->left, src_desc.width - src_rect->left});
        if (first >= last) continue;
        std::memcpy(dst_desc.pixels + static_cast<std::size_t>(dy) * static_cast<std::size_t>(dst_desc.pitch) +
                        (dst_rect->left + first),
                    src_desc.pixels + static_cast<std::size_t>(sy) * static_cast<std::size_t>(src_desc.pitch) +
                        (src_rect->left + first),
                    static_cast<std::size_t>(last - first));
    }
    Surface_Unlock(src);
    Surface_Unlock(dst);
    return result;
}
