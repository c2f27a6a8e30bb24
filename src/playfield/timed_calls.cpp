/*
 * Keeps a fixed table of callbacks: adding one claims the first idle record, and each run fires
 * those whose due time has come, then rearms or frees them.
 */
#include "playfield/timed_calls.h"

#include "core/state.h"

TimedCall timed_calls[NUM_TIMED_CALLS];

i32 AddTimedCall(u32 period, u32 flags, u32 argument, TimedFunction function) {
    for (i32 i = 0; i < NUM_TIMED_CALLS; i++) {
        TimedCall& call = timed_calls[i];
        if (call.active) continue;
        call = {now_ms + period, flags, argument, period, function, 1};
        return i;
    }
    return -1;
}

void RunTimedCalls() {
    for (TimedCall& call : timed_calls) {
        if (!call.active || now_ms < call.due) continue;
        if (call.function) call.function(&call);
        // The flags are read after the call, and the next due time counts from now, so a late call
        // delays its successors too.
        if (call.flags & TIMED_REPEAT)
            call.due = now_ms + call.period;
        else
            call.active = 0;
    }
}

void ClearTimedCalls() {
    for (TimedCall& call : timed_calls) call.active = 0;
}
