#include "input/pointer.h"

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

void PointerMoved(i32 x, i32 y, i32) {
    // Positions arrive relative to the client area, over the frame too, so
    // no origin needs taking off. Left of or above the window is its edge.
    mouse_moved = 1;
    mouse_x = x < 0 ? 0 : x;
    mouse_y = y < 0 ? 0 : y;
}

void PointerButtonDown(i32 button) {
    if (timeGetTime() > click_block_until) {
        mouse_click = button;
        click_block_until = 0;
    } else {
        mouse_click = 0;
    }
}

void PointerButtonUp() { mouse_click = 0; }

void ConsumeClick(u32 ms) {
    mouse_click = 0;
    click_block_until = timeGetTime() + ms;
}

bool GetPointerPos(i32* x, i32* y) {
    i32 width = 0;
    i32 height = 0;
    GetGameWindowClientSize(&width, &height);
    if (width < 1) return false;
    // Full screen shows the play screen as large as fits, its shape kept,
    // centred: the black borders are taken off.
    const PictureRect shown = FitPicture(screen_width, screen_height, width, height, fullscreen && height > 0);
    if (shown.width < 1) return false;
    *x = (mouse_x - shown.left) * screen_width / shown.width;
    if (shown.height <= 0) return false;
    *y = (mouse_y - shown.top) * screen_height / shown.height;
    return true;
}
