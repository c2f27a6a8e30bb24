/*
 * Starts a level and readies its sprites. StartLevel first clears what the last level left
 * running, then runs the set-up picked from level_setups, which fills the sprite table and returns
 * the next free slot. That slot number is handed on through the title pictures and the quiz tokens
 * and ends up in next_free_slot. StartSprites must come after the set-up, because it fills in the
 * bounds the set-up left at zero and starts the animation clocks.
 */
#include "playfield/levels.h"

#include <iterator>

#include "core/game_mode.h"
#include "core/options.h"
#include "core/play_state.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "graphics/display.h"
#include "platform/clock.h"
#include "playfield/enemies.h"
#include "playfield/frame_numbers.h"
#include "playfield/pickups.h"
#include "playfield/salat.h"
#include "playfield/sprite.h"
#include "playfield/timed_calls.h"
#include "playfield/title_pictures.h"
#include "sound/sound.h"

i32 next_free_slot = 0;
LevelSetUp level_setups[] = {SetUpWarehouse, SetUpSouk, SetUpVaults, StartFinalScene};
static_assert(std::size(level_setups) == NUM_LEVEL_SETUPS, "one set-up for every level");

namespace {

constexpr f32 DEFAULT_MAX_X_VEL = 24;
constexpr f32 DEFAULT_MAX_UP_VEL = 32;
constexpr f32 DEFAULT_MAX_DOWN_VEL = 32;
constexpr i32 PILLAR_STEP = 32;

// The gauge marks are 2000, then 4000 apart; a level starts between marks 5 and 6.
void StartPower() {
    for (int i = 0; i < 12; i++) power_marks[i] = START_POWER_MARK_STEP * i;
    power_marks[0] = 2000;
    // Marks 5 and 6 are 20000 and 24000, so power starts at 22000.
    power = (power_marks[5] + power_marks[6]) / 2;
}

// Sounds pan from where their sprite stands on the play screen.
ScreenPlace SpriteScreenPlace(const Sprite* s) {
    return {s->fXPos - static_cast<f32>(screen_xpos), static_cast<f32>(screen_width)};
}

}  // namespace

void StartLevel(i32 level) {
    sprite_screen_place = SpriteScreenPlace;
    SetLavaLoop(0);
    SetBurningLoop(0);
    SetDrumVolume(0);
    EnemiesLeft = 0;
    now_ms = timeGetTime();
    ClearTimedCalls();
    final_scene = FinalScene{};

    // Anything past the last level is the final scene.
    const LevelSetUp set_up = level_setups[level >= 0 && level < LEVEL_FINAL_SCENE ? level : LEVEL_FINAL_SCENE];
    // A null table entry leaves slot at 0, and the rest of the start still runs.
    i32 slot = set_up ? set_up() : 0;
    // Coins take fixed slots from 15 on, outside the running slot count. They are read from
    // level_coins, so the set-up must have copied its positions by now.
    if (level != LEVEL_FINAL_SCENE) PlaceCoins(FIRST_COIN_SLOT);
    slot = PlaceTitlePictures(slot);
    StartSprites();

    if (const Sprite* hero = sprite[ZELBO]) {
        hero_x = hero->fXPos;
        hero_y = hero->fYPos;
    }
    StartPower();

    next_free_slot = PlaceQuizTokens(slot);
    if (level != LEVEL_FINAL_SCENE) SetDrumVolume(drum_volume);
    if (game_mode == MODE_PLAY) TitleBanner(level);
}

void StartSprites() {
    const u32 clock = timeGetTime();
    for (i32 slot = 0; slot < num_sprites && slot < MAX_SPRITES; slot++) {
        Sprite* s = sprite[slot];
        if (!s) continue;
        // Zero means "not set" here, so a set-up cannot ask for a bound of zero.
        if (s->max_x_vel == 0) s->max_x_vel = DEFAULT_MAX_X_VEL;
        if (s->max_up_vel == 0) s->max_up_vel = DEFAULT_MAX_UP_VEL;
        if (s->max_down_vel == 0) s->max_down_vel = DEFAULT_MAX_DOWN_VEL;
        // The entry starts now: the time the set-up took does not eat into it.
        s->AnimTime = clock + static_cast<u32>(s->NumFrames) * ANIM_TICK_MS;
    }
}

i32 MakePillar(i32 x, i32 top, i32 bottom, i32 first_slot) {
    i32 slot = first_slot;
    for (i32 y = bottom; y > top && slot < MAX_SPRITES; y -= PILLAR_STEP, slot++) {
        // The last block is pushed down to stay a whole step below top, overlapping its neighbour
        // if need be. With top 100 and bottom 180 the blocks stand at 180, 148 and 132, not 116.
        const i32 block_y = y - top < PILLAR_STEP ? top + PILLAR_STEP : y;
        InitStaticSprite(sprite[slot], static_cast<f32>(x), static_cast<f32>(block_y), 0, 0, FRAME_PILLAR, nullptr, 0, -2,
                         0);
    }
    return slot;
}
