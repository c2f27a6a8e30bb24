#include "play/play_field.h"

#include "core/frame_timing.h"
#include "core/game_mode.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "platform/clock.h"
#include "play/hero_control.h"
#include "play/lives.h"
#include "play/score.h"
#include "playfield/enemies.h"
#include "playfield/frame_numbers.h"
#include "playfield/ground.h"
#include "playfield/sprite.h"
#include "playfield/timed_calls.h"

i16 main_loop_counter = 0;
i16 scroll_x_on = 0;
i16 scroll_y_on = 0;
i16 max_screen_xpos = 0;
i16 max_screen_ypos = 0;

namespace {

constexpr i32 FIRST_FAR_PLANE = 13;
constexpr i32 FIRST_NEAR_PLANE = 3;
constexpr i32 LAST_PLANE = -3;

// The hero stays this far from the screen's edges while the level allows.
constexpr i32 CAMERA_MARGIN_X = 130;
constexpr i32 CAMERA_MARGIN_Y = 60;
// Scrolling needs a level at least this big; the camera's greatest
// position leaves this much of the level unseen beyond the screen.
constexpr i32 SCROLL_MIN_WIDTH = 328;
constexpr i32 SCROLL_WIDTH_CUT = 322;
constexpr i32 SCROLL_MIN_HEIGHT = 201;
constexpr i32 SCROLL_HEIGHT_CUT = 201;

constexpr i32 ENEMY_ICONS_X = 95;
constexpr i32 ENEMY_ICON_STEP = 12;
constexpr i32 STATUS_ROW_Y = 199;

// One axis of the camera step.
i32 FollowAxis(i32 camera, i32 hero, i32 margin, i32 screen, i32 most) {
    if (hero - camera < margin) camera = hero - margin;
    if (hero - camera > screen - margin) camera = hero - (screen - margin);
    if (camera > most)
        camera = most;
    else if (camera < 0)
        camera = 0;
    return camera;
}

// A position in the world, as the map tests see it: negative ones fail.
bool InsideWorld(f32 fx, f32 fy) {
    const u32 x = static_cast<u32>(static_cast<i32>(fx));
    const u32 y = static_cast<u32>(static_cast<i32>(fy));
    return y < static_cast<u32>(world_height) && x < static_cast<u32>(world_width);
}

// A sprite that started its step in the world meets the map even when the
// step carried it out: in a long frame one step of a fall can pass the
// bottom floor and the map's edge together.
bool MeetsMap(const Sprite* s) {
    return InsideWorld(s->fXPos, s->fYPos) || InsideWorld(s->fLastX, s->fLastY);
}

void CollisionMapPass() {
    for (Sprite* s : sprite) {
        if (!s || s->CollMode == 0 || !MeetsMap(s)) continue;
        if (s->CollMode & COLL_WALLS) TestWalls(s);
        if (s->CollMode & COLL_GROUND) TestGround(s);
    }
}

void DrawEnemiesLeft() {
    for (i32 i = 0; i < EnemiesLeft; i++)
        DrawSprite(FRAME_ENEMY_ICON, ENEMY_ICONS_X + ENEMY_ICON_STEP * i, STATUS_ROW_Y, nullptr);
}

}  // namespace

void SetCameraLimits(i32 level_width, i32 level_height) {
    scroll_x_on = level_width >= SCROLL_MIN_WIDTH;
    max_screen_xpos = static_cast<i16>(scroll_x_on ? level_width - SCROLL_WIDTH_CUT : 0);
    scroll_y_on = level_height >= SCROLL_MIN_HEIGHT;
    max_screen_ypos = static_cast<i16>(scroll_y_on ? level_height - SCROLL_HEIGHT_CUT : 0);
}

void FollowHero() {
    const Sprite* hero = sprite[ZELBO];
    if (restart_pending || !hero || (hero->Param & 2)) return;
    if (scroll_x_on)
        screen_xpos = FollowAxis(screen_xpos, static_cast<i32>(hero->fXPos), CAMERA_MARGIN_X, screen_width,
                                 max_screen_xpos);
    if (scroll_y_on)
        screen_ypos = FollowAxis(screen_ypos, static_cast<i32>(hero->fYPos), CAMERA_MARGIN_Y, screen_height,
                                 max_screen_ypos);
}

void MoveCamera() {
    if (game_mode == MODE_TITLE)
        StepDriftCamera(&title_drift, world_width, world_height);
    else
        FollowHero();
}

void UpdatePlayField() {
    main_loop_counter++;
    jump_ticks += speed_factor;
    UpdateSpeedFactor();

    // Drawing first: the sprites show where the last update left them.
    DrawPlanes(far_planes_on ? FIRST_FAR_PLANE : FIRST_NEAR_PLANE, LAST_PLANE);
    DrawScore();

    Sprite* hero = sprite[ZELBO];
    if (hero) hero->CollFlag = 0;
    now_ms = timeGetTime();

    StepSprites();
    CollisionMapPass();
    if (hero) {
        hero_x = hero->fXPos;
        hero_y = hero->fYPos;
    }
    RunTimedCalls();
    HeroTouchPass();
    ProbeTouchPass(PROBE_SLOT);

    if (look_mode)
        LookMode();
    else
        ControlHero();

    DrawPowerGauge();
    DrawLives();
    DrawEnemiesLeft();
    StepOutlineColour();
}
