// The message loop: window messages are handled between frames, and a
// frame runs whenever no message waits and the application is active.
#pragma once

#include "platform/events.h"
#include "platform/types.h"

// Runs until the game ends. Returns 1.
i32 RunMessageLoop();

// One turn of the loop: handles one message, or runs one frame, or (while
// the application is inactive) waits a little for a message. A frame that
// was not presented is followed by a wait for the next frame's time (on
// the real clock), so an unseen game does not spin. Returns 1 when the
// loop has ended.
i32 RunMessageLoopTurn();

// Set once RunMessageLoop has returned.
extern i32 message_loop_finished;

// Hooks for a run driven from outside (headless runs, tests). Any may be
// null.
struct LoopHooks {
    // Before a frame runs: returns false when it queued input, which the
    // loop then handles before the frame.
    bool (*before_frame)();
    // After each frame.
    void (*after_frame)();
    // The application is inactive and no message waits.
    void (*idle)();
    // A message taken from the queue, before the window handles it.
    void (*event_taken)(const WindowEvent& event);
};
void SetLoopHooks(const LoopHooks* hooks);
