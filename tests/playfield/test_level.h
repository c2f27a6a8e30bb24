// A small level for the hero's tests: a collision map drawn in memory, the
// hero standing in it, and frames run through the real play-field update
// on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/frame_timing.h"
#include "core/game_mode.h"
#include "core/options.h"
#include "core/play_state.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "graphics/collision_map.h"
#include "input/input.h"
#include "platform/clock.h"
#include "play/hero_control.h"
#include "play/play_field.h"
#include "playfield/ground.h"
#include "playfield/hero_moves.h"
#include "playfield/hero_sequences.h"
#include "playfield/sprite.h"
#include "playfield/stones.h"

// A collision picture: colour 0 everywhere except the lines drawn.
struct TestMap {
    i32 width;
    i32 height;
    std::vector<u8> pixels;

    TestMap(i32 w, i32 h) : width(w), height(h), pixels(static_cast<size_t>(w * h), 0) {}

    void Put(i32 x, i32 y, u8 colour) {
        if (x >= 0 && x < width && y >= 0 && y < height) pixels[static_cast<size_t>(y * width + x)] = colour;
    }
    void Floor(i32 x1, i32 x2, i32 y, u8 colour = kFloorColour) {
        for (i32 x = x1; x <= x2; x++) Put(x, y, colour);
    }
    void Ceiling(i32 x1, i32 x2, i32 y) { Floor(x1, x2, y, kCeilingColour); }
    void Wall(i32 x, i32 y1, i32 y2, u8 colour = kWallColour) {
        for (i32 y = y1; y <= y2; y++) Put(x, y, colour);
    }
    // Makes this the current level's map.
    void Load() const {
        ASSERT_EQ(BuildCollisionTables(CollisionPicture{pixels.data(), width, height, width}, width, height), 1);
        world_width = static_cast<i16>(width);
        world_height = static_cast<i16>(height);
    }
};

class HeroLevel : public ::testing::Test {
protected:
    static constexpr u32 T0 = 100000;
    static constexpr u32 FRAME_MS = 10;  // one tick per frame
    static constexpr i32 GROUND = 200;

    TestMap map{640, 240};
    Sprite* hero = nullptr;

    void SetUp() override {
        UseVirtualClock(T0);
        now_ms = T0;
        // A fixed step of one tick per frame.
        auto_speed = 0;
        speed_scale = 2.0f;
        speed_factor = 1.0f;
        ResetSprites();
        std::memset(key_state, 0, sizeof key_state);
        std::memset(lift_records, 0, sizeof lift_records);
        game_mode = MODE_PLAY;
        ResetPlayState();
        power = 22000;
        key_taken = 0;
        surface_low = surface_heavy = 0;
        spring_until = 0;
        air_boost_until = 0;
        last_jump_time = 0;
        last_throw = 0;
        burst = 0;
        run_speed = 2.0f;
        look_mode = 0;
        screen_xpos = screen_ypos = 0;
        map.Floor(0, map.width - 1, GROUND);
    }

    void TearDown() override {
        FreeCollisionTables();
        UseRealClock();
    }

    // The hero as a level places him, 2 px above (x, y); returns once he has
    // landed.
    void PlaceHero(f32 x, f32 y) {
        map.Load();
        SetCameraLimits(map.width, map.height);
        hero_max_x = static_cast<f32>(map.width - 20);
        hero_max_y = static_cast<f32>(map.height + 50);
        hero = sprite[ZELBO];
        InitSprite(hero, x, y - 2, 2.0f, 28, SEQ_WALK_RIGHT, nullptr, 0, 0, 0);
        hero->max_down_vel = 16;
        hero->fGravity = hero->fYAccn = 0.04f;
        hero->DirFlag = DIR_RIGHT;
        hero->CollMode = COLL_WALLS | COLL_GROUND;
        for (int i = 0; i < 300 && hero->StateFlag < STATE_STANDING; i++) Frames(1);
        ASSERT_GE(hero->StateFlag, STATE_STANDING);
    }

    void Frames(int n) {
        for (int i = 0; i < n; i++) {
            AdvanceVirtualClock(FRAME_MS);
            UpdatePlayField();
        }
    }

    static void Hold(i32 scan, bool down = true) { key_state[scan] = down ? 0x80 : 0; }
};
