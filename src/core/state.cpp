/*
 * Holds the process flags, the sampled clock and the overlay texts, and puts them all back to zero
 * on request.
 */
#include "core/state.h"

i32 quit_requested = 0;
i32 app_active = 0;
i32 fullscreen = 0;
i32 closing = 0;
i32 quit_without_asking = 0;
i32 setup_done = 0;
i32 debug_enabled = 0;
i32 error_stop = 0;
u32 now_ms = 0;
u32 title_restore_time = 0;

char top_message[MESSAGE_TEXT_SIZE] = {};
u32 top_message_until = 0;
char debug_text[MESSAGE_TEXT_SIZE] = {};

i32 show_timings = 0;
u32 timings_until = 0;

TimingSums timing_sums = {};

void ResetProcessState() {
    quit_requested = app_active = fullscreen = closing = quit_without_asking = 0;
    setup_done = debug_enabled = error_stop = 0;
    now_ms = title_restore_time = 0;
    // A zero first byte empties each text; the bytes after it stay.
    top_message[0] = debug_text[0] = 0;
    top_message_until = 0;
    show_timings = 0;
    timings_until = 0;
    timing_sums = {};
}
