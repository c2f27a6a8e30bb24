/*
 * Gives the time either from the system's monotonic clock or from a counter moved by hand; one
 * flag picks the source for both the milliseconds and the calendar.
 */
#include "platform/clock.h"

#include <time.h>

namespace {

// 1 January 2026, 00:00 UTC: the virtual calendar's first day.
constexpr u32 VIRTUAL_CALENDAR_START = 1767225600;

bool virtual_clock = false;
u32 virtual_now = 0;

u32 RealMilliseconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const u64 ms = static_cast<u64>(ts.tv_sec) * 1000u + static_cast<u64>(ts.tv_nsec) / 1000000u;
    // Cutting to 32 bits makes the count wrap after about 49.7 days, so spans should be taken by
    // unsigned subtraction.
    return static_cast<u32>(ms);
}

}  // namespace

u32 timeGetTime() { return virtual_clock ? virtual_now : RealMilliseconds(); }

u32 CalendarTime() {
    if (virtual_clock) return VIRTUAL_CALENDAR_START + virtual_now / 1000;
    return static_cast<u32>(time(nullptr));
}

void UseVirtualClock(u32 start_ms) {
    virtual_clock = true;
    virtual_now = start_ms;
}

void AdvanceVirtualClock(u32 ms) { virtual_now += ms; }

bool VirtualClockInUse() { return virtual_clock; }

void UseRealClock() { virtual_clock = false; }
