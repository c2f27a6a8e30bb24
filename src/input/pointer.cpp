#include "input/pointer.h"

#include <algorithm>

#include "core/options.h"
#include "core/play_area.h"
#include "core/state.h"
#include "platform/clock.h"
#include "platform/present.h"
#include "platform/window.h"

i32 mouse_x = 0;
i32 mouse_y = 0;
i32 mouse_click = 0;
u32 click_block_until = 0;
i32 mouse_moved = 0;

namespace {

// A press no frame has looked at yet, and a release that came before any
// did: a click whose press and release arrive between two frames still
// counts, in the frame after them.
bool press_unseen = false;
bool release_waiting = false;

}  // namespace

void PointerMoved(i32 x, i32 y, i32 non_client) {
    mouse_moved = 1;
    i32 origin_x = 0, origin_y = 0;
    const bool have_origin = GetGameWindowClientOrigin(&origin_x, &origin_y);
    // A move over the window's frame comes in desktop pixels.
    if (non_client && have_origin) {
        x -= origin_x;
        y -= origin_y;
    }
    // Some systems report full-screen positions from the desktop's corner
    // although the picture starts at the client area's: the correction
    // moves them back.
    if (mouse_adjust && GameWindowFullscreen() && have_origin) {
        x += origin_x;
        y += origin_y;
    }
    // Left of or above the window is its edge.
    mouse_x = x < 0 ? 0 : x;
    mouse_y = y < 0 ? 0 : y;
}

void PointerButtonDown(i32 button) {
    if (timeGetTime() > click_block_until) {
        mouse_click = button;
        click_block_until = 0;
        press_unseen = true;
        release_waiting = false;
    } else {
        mouse_click = 0;
    }
}

void PointerButtonUp() {
    if (press_unseen && mouse_click != 0) {
        release_waiting = true;
        return;
    }
    mouse_click = 0;
}

void PointerFrameDone() {
    press_unseen = false;
    if (release_waiting) mouse_click = 0;
    release_waiting = false;
}

void ConsumeClick(u32 ms) {
    mouse_click = 0;
    release_waiting = false;
    click_block_until = timeGetTime() + ms;
}

bool GetPointerPos(i32* x, i32* y) {
    i32 width = 0;
    i32 height = 0;
    if (!GetGameWindowClientSize(&width, &height) || width < 1 || height < 1) return false;
    // Through the rectangle the picture is shown in: stretched over a
    // window, letterboxed in full screen. A point in the black borders
    // belongs to the nearest edge of the play screen.
    const PictureRect shown = PictureInClientArea(screen_width, screen_height, width, height);
    if (shown.width < 1 || shown.height < 1) return false;
    *x = std::clamp((mouse_x - shown.left) * screen_width / shown.width, 0, screen_width - 1);
    *y = std::clamp((mouse_y - shown.top) * screen_height / shown.height, 0, screen_height - 1);
    return true;
}
