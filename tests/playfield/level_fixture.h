// A level set up for real, on a virtual clock, with helpers that put the
// hero beside or on top of another sprite as the touch pass would see them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/frame_timing.h"
#include "core/game_mode.h"
#include "core/play_state.h"
#include "core/random.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "platform/clock.h"
#include "playfield/enemies.h"
#include "playfield/levels.h"
#include "playfield/pickups.h"
#include "playfield/sine_table.h"
#include "playfield/sprite.h"

class LevelTest : public ::testing::Test {
protected:
    static constexpr u32 T0 = 100000;

    void SetUp() override {
        UseVirtualClock(T0);
        now_ms = T0;
        speed_factor = 1.0f;
        game_mode = MODE_PLAY;
        ResetPlayState();
        world_width = 2048;
        world_height = 480;
        RandomSeed(1);
        BuildSineTable();
        ResetPickupState();
    }
    void TearDown() override { UseRealClock(); }

    void Start(i32 level) {
        StartLevel(level);
        now_ms = T0;
    }

    Sprite* Hero() { return sprite[ZELBO]; }

    // The hero falling with his feet in the top quarter of the sprite.
    void HeroFallsOnto(Sprite* s) {
        s->ScreenBox = ScreenRect{100, 100, 130, 140};
        Hero()->ScreenBox = ScreenRect{105, 75, 125, 105};
        Hero()->Yvel = 2;
    }
    // The hero standing beside the sprite, overlapping its side.
    void HeroWalksInto(Sprite* s) {
        s->ScreenBox = ScreenRect{100, 100, 130, 140};
        Hero()->ScreenBox = ScreenRect{120, 110, 140, 140};
        Hero()->Yvel = 0;
    }
    // Steps a sprite at time t, as the frame does.
    static void StepAt(Sprite* s, u32 t) {
        now_ms = t;
        AdvanceVirtualClock(t - timeGetTime());
        StepSprite(s, t);
    }
};
