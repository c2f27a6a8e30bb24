#include "shell/message_loop.h"

#include "core/messages.h"
#include "core/state.h"
#include "platform/events.h"
#include "platform/window.h"
#include "shell/frame.h"
#include "shell/main_window.h"
#include "shell/settings.h"

i32 message_loop_finished = 0;

namespace {

const LoopHooks* loop_hooks = nullptr;

// While inactive the loop sleeps this long between looks at the queue
// instead of spinning.
constexpr i32 INACTIVE_WAIT_MS = 10;

}  // namespace

void SetLoopHooks(const LoopHooks* hooks) { loop_hooks = hooks; }

i32 RunMessageLoopTurn() {
    if (quit_requested) {
        SaveSettings();
        return 1;
    }
    WindowEvent event;
    if (NextWindowEvent(&event)) {
        MainWndProc(event);
        return 0;
    }
    if (app_active) {
        if (loop_hooks && loop_hooks->before_frame && !loop_hooks->before_frame()) return 0;
        if (!RunFrame()) RequestQuit(nullptr);
        if (loop_hooks && loop_hooks->after_frame) loop_hooks->after_frame();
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
