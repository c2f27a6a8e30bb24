#include "shell/gamepad_pointer.h"

#include <algorithm>

#include "core/game_mode.h"
#include "input/pointer.h"
#include "platform/clock.h"
#include "platform/gamepad.h"
#include "platform/window.h"

namespace {

// A stick pushed all the way crosses the window in this long.
constexpr f32 CROSSING_MS = 1200.0f;
// The step of one frame is never longer, so a stalled frame cannot fling
// the pointer.
constexpr u32 LONGEST_STEP_MS = 100;

u32 last_step_time = 0;
f32 carry_x = 0.0f;
f32 carry_y = 0.0f;

}  // namespace

void StepGamepadPointer() {
    const u32 now = timeGetTime();
    const u32 elapsed = last_step_time ? std::min(now - last_step_time, LONGEST_STEP_MS) : 0;
    last_step_time = now;
    const bool pointer_screens = game_mode != MODE_PLAY;
    SetGamepadPointerMode(pointer_screens);
    if (!pointer_screens || GamepadCount() == 0) return;
    f32 stick_x = 0.0f, stick_y = 0.0f;
    GamepadStick(&stick_x, &stick_y);
    i32 width = 0, height = 0;
    if ((stick_x == 0.0f && stick_y == 0.0f) || !GetGameWindowClientSize(&width, &height) || width < 1 || height < 1)
        return;
    // Fractions of a pixel add up over the frames.
    carry_x += stick_x * static_cast<f32>(width) * static_cast<f32>(elapsed) / CROSSING_MS;
    carry_y += stick_y * static_cast<f32>(width) * static_cast<f32>(elapsed) / CROSSING_MS;
    const i32 dx = static_cast<i32>(carry_x), dy = static_cast<i32>(carry_y);
    carry_x -= static_cast<f32>(dx);
    carry_y -= static_cast<f32>(dy);
    const i32 x = std::clamp(mouse_x + dx, 0, width - 1);
    const i32 y = std::clamp(mouse_y + dy, 0, height - 1);
    PointerMoved(x, y, 0);
    WarpPointerInWindow(x, y);
}
