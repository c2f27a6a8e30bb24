#include "input/pointer.h"

#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "shell/shell_state.h"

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
    i32 left = 0;
    i32 top = 0;
    if (fullscreen && height > 0) {
        // Full screen shows the play screen as large as fits, its shape
        // kept, centred: take the black borders off.
        const i64 wide = static_cast<i64>(width) * screen_height;
        const i64 tall = static_cast<i64>(height) * screen_width;
        const i32 shown_width = wide > tall ? static_cast<i32>(tall / screen_height) : width;
        const i32 shown_height = wide > tall ? height : static_cast<i32>(wide / screen_width);
        left = (width - shown_width) / 2;
        top = (height - shown_height) / 2;
        width = shown_width;
        height = shown_height;
    }
    *x = (mouse_x - left) * screen_width / width;
    if (height <= 0) return false;
    *y = (mouse_y - top) * screen_height / height;
    return true;
}
