/*
 * Holds the option values and resets five of them, leaving soft_blit and the two command-line
 * switches as they are.
 */
#include "core/options.h"

i32 drum_volume = 100;
i32 mouse_adjust = 1;
i32 soft_blit = 0;
i32 color_reset = 0;
i32 auto_speed = 1;
i32 digit_style = 0;
i32 async_blit = 0;
i32 skip_salat = 0;

void SetDefaultOptions() {
    auto_speed = 1;
    color_reset = 0;
    mouse_adjust = 1;
    digit_style = 0;  // Eastern
    drum_volume = 70;
}
