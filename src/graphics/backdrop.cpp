/*
 * Moves the camera over the level and copies the part of the backdrop it sees into the back
 * buffer. The order within a frame matters: the camera position is set first, by play or by
 * StepDriftCamera, then UpdateBackdropScroll takes it over into the window, and UpdateBackdrop
 * copies that window. RandomDriftStart only leaves a start position, which the next drift step
 * picks up.
 */
#include "graphics/backdrop.h"

#include <algorithm>
#include <cstring>

#include "core/frame_timing.h"
#include "core/options.h"
#include "core/random.h"
#include "core/state.h"
#include "graphics/display.h"
#include "graphics/present.h"
#include "platform/surface.h"

i32 screen_xpos = 0;
i32 screen_ypos = 0;
i16 world_width = 0;
i16 world_height = 0;
i32 backdrop_x = 0;
i32 backdrop_y = 0;
i16 view_rect[4];
DriftCamera title_drift = {0, 0, kDriftSpeed, kDriftSpeed, 0, -1, -1};

namespace {

// Fills the play area with colour 0 where the backdrop does not reach.
void ClearPlayArea() {
    // Cleared line by line, because the pitch can be larger than the visible width. If the lock
    // fails, the old contents stay.
    DDSurfaceDesc desc{};
    if (Surface_Lock(lpDDBack, &desc) != DD_OK) return;
    for (i32 y = 0; y < screen_height; y++)
        std::memset(desc.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(desc.pitch), 0,
                    static_cast<std::size_t>(screen_width));
    Surface_Unlock(lpDDBack);
}

}  // namespace

void UpdateBackdropScroll() {
    backdrop_x = screen_xpos;
    backdrop_y = screen_ypos;
    view_rect[0] = static_cast<i16>(backdrop_x);
    view_rect[1] = static_cast<i16>(backdrop_y);
    view_rect[2] = static_cast<i16>(backdrop_x + screen_width);
    view_rect[3] = static_cast<i16>(backdrop_y + screen_height);
}

// A draw of 2 gives 0.4, as fast as kDriftSpeed; a draw of 0 stops the vertical movement. Callers
// add the sign.
f32 RandomDriftSpeed() { return static_cast<f32>(RandomBelow(3)) * 0.2f; }

void StepDriftCamera(DriftCamera* drift, i32 level_width, i32 level_height) {
    const f32 f = speed_factor;
    // A level smaller than the play area has nowhere to drift to.
    const f32 max_x = static_cast<f32>(std::max(0, level_width - screen_width));
    const f32 max_y = static_cast<f32>(std::max(0, level_height - screen_height));

    // Either value being set makes both count. The random bit then decides whether the camera
    // keeps or reverses its sideways direction.
    if (drift->pending_x != -1 || drift->pending_y != -1) {
        drift->x = static_cast<f32>(drift->pending_x);
        drift->y = static_cast<f32>(drift->pending_y);
        drift->pending_x = drift->pending_y = -1;
        if (RandomNext() & 1) drift->vx = -drift->vx;
    }

    // The position stays a float so that steps under a pixel add up: at factor 1, three steps of
    // 0.4 from 0 reach 1.2, which shows as pixel 1.
    drift->x += drift->vx * f;
    if (drift->x < 0) {
        drift->x = 0;
        // Set to a fixed sign, not negated, so the camera heads inwards whatever its speed was.
        drift->vx = kDriftSpeed;
        drift->vy = RandomDriftSpeed();
    } else if (drift->x > max_x) {
        drift->x = max_x;
        drift->vx = -kDriftSpeed;
        drift->vy = -RandomDriftSpeed();
    }
    screen_xpos = static_cast<i32>(drift->x);

    drift->y += drift->vy * f;
    // The unsigned difference stays right when the millisecond clock wraps round to 0.
    if (now_ms - drift->last_speed_change > kDriftSpeedPeriod) {
        drift->vy = RandomDriftSpeed();
        drift->last_speed_change = now_ms;
    }
    if (drift->y < 0) {
        drift->y = 0;
        drift->vy = RandomDriftSpeed();
        // A bounce restarts the period, so its new speed is not replaced at once by a timed
        // choice.
        drift->last_speed_change = now_ms;
    } else if (drift->y > max_y) {
        drift->y = max_y;
        drift->vy = -RandomDriftSpeed();
        drift->last_speed_change = now_ms;
    }
    screen_ypos = static_cast<i32>(drift->y);
}

void RandomDriftStart() {
    title_drift.pending_x = RandomBelow(world_width - screen_width);
    title_drift.pending_y = RandomBelow(static_cast<i16>(world_height - screen_height));
}

i32 UpdateBackdrop() {
    if (!lpDDBackdrop || !lpDDBack) return 0;
    DDRect src{backdrop_x, backdrop_y, backdrop_x + screen_width, backdrop_y + screen_height};
    DDRect dst{0, 0, screen_width, screen_height};

    // Where the view reaches past the backdrop (a picture smaller than the
    // play area), that part of the play area is black and the rest is copied.
    const DDRect inside{std::max(src.left, 0), std::max(src.top, 0), std::min(src.right, lpDDBackdrop->width),
                        std::min(src.bottom, lpDDBackdrop->height)};
    if (inside.left != src.left || inside.top != src.top || inside.right != src.right || inside.bottom != src.bottom) {
        ClearPlayArea();
        // The window misses the backdrop entirely; the black area is the finished picture, so this
        // counts as success.
        if (inside.right <= inside.left || inside.bottom <= inside.top) return 1;
        // Shifts by the window's corner, so source and target stay the same size and nothing is
        // stretched. With backdrop_x at -20, inside.left is 0 and the copy starts at screen column
        // 20.
        dst = DDRect{inside.left - src.left, inside.top - src.top, inside.right - src.left, inside.bottom - src.top};
        src = inside;
    }

    if (soft_blit) {
        SoftBlit(&dst, lpDDBack, &src, lpDDBackdrop);
        return 1;
    }
    // DDBLT_WAIT makes a busy blitter wait instead of returning an error.
    const DDResult result = Surface_Blt(lpDDBack, &dst, lpDDBackdrop, &src, DDBLT_WAIT, 0);
    if (result != DD_OK) {
        DDTrace("Blt", "UpdateBackdrop", result);
        return 0;
    }
    return 1;
}
