#include "core/frame_timing.h"

#include "core/options.h"
#include "platform/clock.h"

f32 speed_factor = 0;
u32 frame_ms[FRAME_RING_SIZE] = {};
u32 frame_count = 0;
u32 last_update_time = 0;
u32 updates_since_start = 0;
u32 interval_per_32 = 0;
i32 present_count = 0;
u32 last_present_time = 0;

namespace {

u32 time_at_last_32 = 0;

}  // namespace

i32 speed_percent = 100;
f32 speed_scale = 1.0f;

f32 MeasureFrame() {
    const u32 t = timeGetTime();
    if (last_update_time == 0) {
        last_update_time = t;
        return 0.0f;
    }
    const u32 slot = frame_count & (FRAME_RING_SIZE - 1);
    frame_ms[slot] = t - last_update_time;
    u32 sum = 0;
    for (u32 i = 0; i < FRAMES_AVERAGED; i++) sum += frame_ms[(slot - i) & (FRAME_RING_SIZE - 1)];
    // The 32-frame average in ms, over 10 ms per tick, times the speed setting.
    const f32 step = static_cast<f32>(static_cast<f64>(static_cast<f32>(sum) * speed_scale) / 320.0);
    last_update_time = t;
    frame_count += 1;
    return step;
}

void UpdateSpeedFactor() {
    if (!auto_speed) {
        speed_factor = speed_scale * 0.5f;
        return;
    }
    const f32 step = MeasureFrame();
    const u32 n = updates_since_start;
    updates_since_start += 1;
    if (n > STARTUP_UPDATES) {
        speed_factor = step;
    } else if (interval_per_32 > 0 && interval_per_32 < 12800) {
        // Until the ring holds enough intervals, the presentation's own
        // count of 32 frames gives the average.
        speed_factor =
            static_cast<f32>(static_cast<f64>(static_cast<f32>(interval_per_32) * speed_scale) / 320.0);
    } else {
        speed_factor = speed_scale;
    }
}

void MarkPresentation(u32 now) {
    last_present_time = now;
    if (present_count % 32 == 0) {
        // The first 32 are timed from no mark at all, which would count
        // the whole start-up as frame time (and run the first moments of
        // play too fast); they only set the mark.
        if (time_at_last_32 != 0) interval_per_32 = now - time_at_last_32;
        time_at_last_32 = now;
    }
}

void ResetPresentTiming() {
    present_count = 0;
    last_present_time = 0;
    time_at_last_32 = 0;
    interval_per_32 = 0;
}
