#include "input/pointer.h"

#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/window.h"

i32 mouse_x = 0;
i32 mouse_y = 0;
i32 mouse_click = 0;
u32 click_block_until = 0;
i32 mouse_moved = 0;

void PointerMoved(i32 x, i32 y, i32) {
    // Positions arrive relative to the client area, over the frame too, so
    // no origin needs taking off. Left of or above the window is the edge.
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
    // The play screen is stretched over the whole client area, in a window
    // and in full screen alike.
    i32 width = 0;
    i32 height = 0;
    if (!GetGameWindowClientSize(&width, &height) || width < 1) return false;
    *x = mouse_x * screen_width / width;
    if (height <= 0) return false;
    *y = mouse_y * screen_height / height;
    return true;
}
