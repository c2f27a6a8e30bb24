// Starting the game, a level, and a level again after a lost life.
#include "core/frame_timing.h"
#include "core/game_mode.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "graphics/blit.h"
#include "graphics/palette.h"
#include "play/hero_control.h"
#include "play/level_start.h"
#include "play/lives.h"
#include "play/play_field.h"
#include "play/score.h"
#include "play/screens.h"
#include "playfield/ground.h"
#include "playfield/hero_moves.h"
#include "playfield/levels.h"
#include "playfield/pickups.h"
#include "playfield/sine_table.h"
#include "playfield/sprite.h"

namespace {

constexpr i16 SLOTS_BEFORE_A_LEVEL = 16;
constexpr i32 HERO_MARGIN_RIGHT = 20;
// Must stay above FALL_OUT_MARGIN (35) in lives.cpp: the hero is clamped at world_height + 50 and
// dies below world_height + 35, so a margin of 35 or less would hold him short of the fatal depth.
constexpr i32 HERO_FALL_MARGIN = 50;
constexpr i32 CAMERA_ABOVE_HERO = 100;
constexpr i32 SCREEN_HEIGHT_CUT = 201;  // the camera's lowest y is height - 201

void SetHeroLimitY() { hero_max_y = static_cast<f32>(world_height + HERO_FALL_MARGIN); }

// After a lost life the camera starts 100 px above the hero's feet.
void PlaceCameraOnHero() {
    const Sprite* hero = sprite[ZELBO];
    if (!hero) return;
    i32 y = static_cast<i32>(hero->fYPos) - CAMERA_ABOVE_HERO;
    // With a world_height of 600 and the hero at 550, y is 450 and is cut to 399. The check
    // against 0 comes last so that it wins in a level lower than 201.
    if (y > world_height - SCREEN_HEIGHT_CUT) y = world_height - SCREEN_HEIGHT_CUT;
    if (y < 0) y = 0;
    screen_ypos = y;
}

}  // namespace

void InitGame() {
    SetClipToPlayArea();
    BuildSineTable();
    speed_factor = speed_scale;
    num_sprites = SLOTS_BEFORE_A_LEVEL;
    // The result can be ignored here because LoadHero reports a failure through StopWithError.
    LoadHero();
}

void StartGame(i32 new_lives, i32 new_score, i32 new_level) {
    lives = new_lives;
    // The comparison needs the old level, so it comes before the assignment; starting on the same
    // level leaves setup_done as it is.
    if (new_level != level) setup_done = 0;  // the next frame loads it
    level = new_level;
    score = new_score;
    game_mode = MODE_PLAY;
    quiz_state = 0;
    ResumePlay(1);
}

void ResumePlay(i32 fade) {
    if (fade) {
        ScreenFade_Init(&screen_fade, dimmed_palette, game_palette, FADE_STEPS);
        ScreenFade_Start(&screen_fade, 1);
    }
    ShowTitleSprites(0);
    ShowBanner(0);
    ShowLevelTitle(1);
}

// The order matters: LevelStart zeroes attempt, and with 0 RestartLevel skips its own StartLevel,
// so the level is not set up twice.
void StartCurrentLevel() {
    LevelStart(level);
    SetClipToPlayArea();
    RestartLevel(level, attempt);
}

// The right-hand limit and the camera limits use the world size as it stands on entry; the hero's
// lower limit is taken after StartLevel.
void LevelStart(i32 which) {
    attempt = 0;
    hero_max_x = static_cast<f32>(world_width - HERO_MARGIN_RIGHT);
    SetCameraLimits(world_width, world_height);
    StartLevel(which);
    SetHeroLimitY();
}

void RestartLevel(i32 which, i32 which_attempt) {
    main_loop_counter = 0;
    restart_pending = 0;
    // Only a repeated attempt sets the level up again here. The camera comes after StartLevel
    // because it is placed from the hero's position; hero_max_x keeps its value from LevelStart.
    if (which_attempt != 0) {
        StartLevel(which);
        SetHeroLimitY();
        PlaceCameraOnHero();
    }
    level_score = 0;
    for (LiftRecord& lift : lift_records) lift = LiftRecord{};
    ResetPickupState();
    dying_phrase_time = 0;
}
