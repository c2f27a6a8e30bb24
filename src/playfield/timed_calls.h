// Calls made when their time comes, once or every period: a fixed table
// of eight, emptied when a level starts.
#pragma once

#include "platform/types.h"

struct TimedCall;
using TimedFunction = void (*)(TimedCall* call);
struct TimedCall {
    u32 due;
    u32 flags;  // TIMED_REPEAT
    u32 argument;
    u32 period;
    TimedFunction function;
    i32 active;
};
constexpr int NUM_TIMED_CALLS = 8;
constexpr u32 TIMED_REPEAT = 1;
extern TimedCall timed_calls[NUM_TIMED_CALLS];

// Returns the record's index, or -1 when all are in use.
i32 AddTimedCall(u32 period, u32 flags, u32 argument, TimedFunction function);
void RunTimedCalls();
void ClearTimedCalls();
