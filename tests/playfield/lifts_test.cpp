// Landings on the real lifts of every level: whatever the frame length and
// wherever the lift is in its travel, a hero coming down onto it stays on.
#include <gtest/gtest.h>

#include <string>

#include "level_fixture.h"
#include "playfield/ground.h"

namespace {

struct LiftCase {
    i32 level;
    i32 slot;
    u32 frame_ms;
};

class LiftLandings : public LevelTest, public ::testing::WithParamInterface<LiftCase> {
protected:
    u32 t = T0;

    // Both lifts, then the hero, then his lift test, as a frame does.
    void Frame(Sprite* hero, u32 frame_ms) {
        t += frame_ms;
        now_ms = t;
        StepSprite(sprite[0], t);
        StepSprite(sprite[1], t);
        if (!hero) return;
        StepSprite(hero, t);
        TestLifts(hero);
    }
};

// The hero let go at rest `drop` px above the lift's surface (a jump's
// gravity), straight over its middle.
void DropHeroOver(Sprite* hero, const Sprite* lift, f32 drop) {
    InitSprite(hero, lift->fXPos + 24, lift->fYPos - 8 - drop, 2.0f, 28, nullptr, nullptr, 0, 0, 0);
    hero->max_down_vel = 16;
    hero->fYAccn = 0.12f;
    hero->StateFlag = STATE_AIRBORNE;
}

}  // namespace

TEST_P(LiftLandings, EveryPhaseOfTheTravelHoldsTheHero) {
    const LiftCase c = GetParam();
    speed_factor = static_cast<f32>(c.frame_ms) / 10.0f;
    Start(c.level);
    Sprite* lift = sprite[c.slot];
    Sprite* hero = Hero();
    ASSERT_EQ(lift->routine, LiftRoutine);
    // Held solid, as the lift balloon holds it: the vanishing is its own
    // rule (a blank lift drops its rider) and not a fall-through.
    sprite[0]->InvincibleUntil = sprite[1]->InvincibleUntil = 0xFFFFFFF0u;

    // One whole travel down and up, at least, at the lift's full speed.
    const f32 travel_ticks = 4.0f * static_cast<f32>(lift->lYRange) / lift->max_down_vel;
    const i32 phases = static_cast<i32>(travel_ticks * 10.0f / static_cast<f32>(c.frame_ms)) + 40;
    i32 landings = 0;
    for (i32 phase = 0; phase < phases; phase++) {
        Frame(nullptr, c.frame_ms);  // the lifts move on alone
        for (const f32 drop : {6.0f, 40.0f, 94.0f}) {
            // Copies of the lifts, so every drop starts from the same phase.
            const Sprite saved[2] = {*sprite[0], *sprite[1]};
            const u32 saved_t = t;
            DropHeroOver(hero, lift, drop);
            for (int n = 0; n < 400 && hero->StateFlag != STATE_RIDING; n++) {
                Frame(hero, c.frame_ms);
                ASSERT_LE(hero->fYPos, lift->fYPos - 8 + 1.0f)
                    << "fell through at phase " << phase << ", drop " << drop << " px";
            }
            ASSERT_EQ(hero->StateFlag, STATE_RIDING) << "phase " << phase << ", drop " << drop;
            // And he rides on, on the lift's surface: the lift's speed
            // reaches him a frame late, so each turn of the lift moves him
            // off it by twice its step at most, and the next turn back.
            const f32 lag = 2 * lift->max_down_vel * speed_factor + 0.01f;
            for (int n = 0; n < 30; n++) {
                Frame(hero, c.frame_ms);
                ASSERT_EQ(hero->StateFlag, STATE_RIDING);
                ASSERT_NEAR(hero->fYPos, lift->fYPos - 8, lag) << "phase " << phase;
            }
            landings++;
            *sprite[0] = saved[0];
            *sprite[1] = saved[1];
            t = saved_t;
        }
    }
    EXPECT_GT(landings, 100);
}

INSTANTIATE_TEST_SUITE_P(Ground, LiftLandings,
                         ::testing::Values(LiftCase{0, 0, 10}, LiftCase{0, 0, 20}, LiftCase{0, 0, 33},
                                           LiftCase{0, 1, 10}, LiftCase{0, 1, 20}, LiftCase{0, 1, 33},
                                           LiftCase{1, 0, 10}, LiftCase{1, 0, 20}, LiftCase{1, 0, 33},
                                           LiftCase{1, 1, 10}, LiftCase{1, 1, 20}, LiftCase{1, 1, 33},
                                           LiftCase{2, 0, 10}, LiftCase{2, 0, 20}, LiftCase{2, 0, 33},
                                           LiftCase{2, 1, 10}, LiftCase{2, 1, 20}, LiftCase{2, 1, 33}),
                         [](const ::testing::TestParamInfo<LiftCase>& info) {
                             const LiftCase& c = info.param;
                             return "level" + std::to_string(c.level) + "_lift" + std::to_string(c.slot) + "_" +
                                    std::to_string(c.frame_ms) + "ms";
                         });
