#include "shell/message_loop.h"

#include "core/frame_timing.h"
#include "core/messages.h"
#include "core/state.h"
#include "input/pointer.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/gamepad.h"
#include "platform/window.h"
#include "shell/frame.h"
#include "shell/main_window.h"
#include "shell/settings.h"

i32 message_loop_finished = 0;

namespace {

const LoopHooks* loop_hooks = nullptr;
bool first_frame_run = false;

// While inactive the loop sleeps until a message comes, looking at the
// queue at least this often; nothing else has to happen meanwhile.
constexpr i32 INACTIVE_WAIT_MS = 250;
// A frame that was not shown (no pointer over the window yet, minimised)
// is not waited for by the display, so the loop paces it itself at about
// the display's rate instead of running frames back to back.
constexpr u32 UNSHOWN_FRAME_MS = 16;

// Waits out the rest of an unshown frame's time, or less if a message
// comes. A virtual clock does not move while we wait, so runs on it go on.
void WaitForNextFrame(u32 frame_start) {
    if (VirtualClockInUse()) return;
    const u32 spent = timeGetTime() - frame_start;
    if (spent < UNSHOWN_FRAME_MS) WaitForWindowEvent(static_cast<i32>(UNSHOWN_FRAME_MS - spent));
}

}  // namespace

void SetLoopHooks(const LoopHooks* hooks) { loop_hooks = hooks; }

i32 RunMessageLoopTurn() {
    if (quit_requested) {
        SaveSettings();
        return 1;
    }
    // No one presses a button before the window shows a picture.
    if (first_frame_run) StartGamepads();
    WindowEvent event;
    if (NextWindowEvent(&event)) {
        if (loop_hooks && loop_hooks->event_taken) loop_hooks->event_taken(event);
        MainWndProc(event);
        return 0;
    }
    if (app_active) {
        if (loop_hooks && loop_hooks->before_frame && !loop_hooks->before_frame()) return 0;
        const u32 frame_start = timeGetTime();
        const i32 shown_before = present_count;
        if (!RunFrame()) RequestQuit(nullptr);
        first_frame_run = true;
        if (loop_hooks && loop_hooks->after_frame) loop_hooks->after_frame();
        PointerFrameDone();
        if (present_count == shown_before && !quit_requested) WaitForNextFrame(frame_start);
        return 0;
    }
    if (loop_hooks && loop_hooks->idle)
        loop_hooks->idle();
    else
        WaitForWindowEvent(INACTIVE_WAIT_MS);
    return 0;
}

i32 RunMessageLoop() {
    while (!RunMessageLoopTurn()) {
    }
    message_loop_finished = 1;
    return 1;
}
