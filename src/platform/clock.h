// The game's millisecond clock. Every part of the game reads time through
// timeGetTime, so a virtual clock makes a whole run repeatable.
#pragma once

#include "platform/types.h"

// Milliseconds, wrapping at 2^32. On the real clock: time since the
// machine started; on the virtual clock: whatever it was set to.
u32 timeGetTime();

// The calendar: seconds since 1970, for the dates kept with players and
// their scores. On the virtual clock it is a fixed day plus the virtual
// clock's seconds, so a run's dates repeat too.
u32 CalendarTime();

// Switches to a virtual clock standing at start_ms. It moves only when
// AdvanceVirtualClock is called.
void UseVirtualClock(u32 start_ms);
void AdvanceVirtualClock(u32 ms);
bool VirtualClockInUse();

// Back to the real clock.
void UseRealClock();
