/*
 * Draws the score at the right of the screen and steps its blink, which runs until now_ms passes
 * score_blink_until; a total of zero or below is not drawn.
 */
#include "play/score.h"

#include "core/state.h"
#include "graphics/blit.h"
#include "graphics/display.h"

i32 score_split = 0;
u32 score_blink_time = 0;
i32 score_blink_on = 0;

namespace {

constexpr u32 SCORE_BLINK_PHASE_MS = 180;
constexpr i32 SCORE_RIGHT_MARGIN = 80;
constexpr i32 SCORE_Y = 20;
constexpr i32 BANKED_SCORE_Y = 38;

// Steps the blink; true when the number shows this frame.
bool BlinkShows() {
    // A zero end time means no blink is running, so the number stays visible.
    if (score_blink_until == 0) return true;
    if (now_ms > score_blink_time) {
        score_blink_time = now_ms + SCORE_BLINK_PHASE_MS;
        score_blink_on = !score_blink_on;
    }
    if (now_ms > score_blink_until) {
        score_blink_until = 0;
        // With the toggle time back at zero, the next blink flips the phase on its first frame
        // instead of waiting.
        score_blink_time = 0;
    }
    return score_blink_on == 1;
}

}  // namespace

void DrawScore() {
    const i32 x = screen_width - SCORE_RIGHT_MARGIN;
    if (score_split) {
        DrawNumber(x, SCORE_Y, level_score);
        DrawNumber(x, BANKED_SCORE_Y, score);
        return;
    }
    const i32 total = TotalScore();
    if (total <= 0) return;
    if (BlinkShows()) DrawNumber(x, SCORE_Y, total);
}

void ResetScoreDisplay() {
    score_split = 0;
    score_blink_until = 0;
    score_blink_time = 0;
    score_blink_on = 0;
}
