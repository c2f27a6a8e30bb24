/*
 * Holds the counters that play shares, clears them together and adds up the two scores.
 */
#include "core/play_state.h"

#include <cstdint>

i32 power = 0;
i32 lives = 0;
i32 power_marks[12] = {};
i32 ohdm_active = 0;
i32 infinite_lives = 0;
i16 restart_pending = 0;
i32 invincibility_notice = 0;

i32 score = 0;
i32 level_score = 0;
u32 score_blink_until = 0;

i32 level = 0;
i32 attempt = 0;

i32 quiz_state = 0;

i32 TotalScore() {
    // Added in 64 bits so the sum cannot overflow: 2147483647 + 1 gives 2147483648, which is then
    // held at 2147483647.
    const i64 total = static_cast<i64>(score) + level_score;
    return total > INT32_MAX ? INT32_MAX : total < INT32_MIN ? INT32_MIN : static_cast<i32>(total);
}

void ResetPlayState() {
    power = lives = 0;
    for (i32& mark : power_marks) mark = 0;
    ohdm_active = infinite_lives = 0;
    restart_pending = 0;
    invincibility_notice = 0;
    score = level_score = 0;
    score_blink_until = 0;
    level = attempt = 0;
    quiz_state = 0;
}
