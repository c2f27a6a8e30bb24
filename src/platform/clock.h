// The game's millisecond clock. Every part of the game reads time through
// timeGetTime, so a virtual clock makes a whole run repeatable.
#pragma once

#include "platform/types.h"

// Milliseconds, wrapping at 2^32. On the real clock: time since the
// machine started; on the virtual clock: whatever it was set to.
u32 timeGetTime();

// Switches to a virtual clock standing at start_ms. It moves only when
// AdvanceVirtualClock is called.
void UseVirtualClock(u32 start_ms);
void AdvanceVirtualClock(u32 ms);
bool VirtualClockInUse();

// Back to the real clock.
void UseRealClock();
