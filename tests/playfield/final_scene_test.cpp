/*
 * Plays the final scene on a virtual clock and checks who takes part, where they stand and how it
 * ends. The congregation is sized from score during set-up, so score has to be set before Start.
 * The tests then read the shared final_scene record and the run of sprite slots from first_slot
 * on, where the latecomer sits directly after the last worshipper. Tests of the outcome also step
 * the sprites frame by frame until the scene reaches the state they wait for.
 */
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "play/play_field.h"
#include "playfield/hero_sequences.h"
#include "playfield/salat.h"
#include "playfield/title_pictures.h"

namespace {

class FinalSceneTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The worshippers wear looks from anim_sets, so the sets have to be built before a test
        // calls Start.
        ASSERT_EQ(BuildAnimSets(), 1);
    }
    void TearDown() override {
        // score is a global that outlives the fixture, so the value a test chose is put back to 0.
        score = 0;
        LevelTest::TearDown();
    }
    // Runs the scene as the frames would, 20 ms at a time, until it ends
    // or `ms` have passed. Returns the time it took.
    u32 RunScene(u32 ms) {
        u32 t = T0;
        // Needs a Start first: if ended is still set from an earlier run, the loop does nothing
        // and the result is 0.
        while (!final_scene.ended && t < T0 + ms) {
            t += 20;
            // AdvanceVirtualClock takes a step, not a time. After it, timeGetTime and now_ms both
            // read t, so sprites see one time whichever they use.
            AdvanceVirtualClock(t - timeGetTime());
            now_ms = t;
            StepSprites();
        }
        return t - T0;
    }
    Sprite* Worshipper(i32 i) { return sprite[final_scene.first_slot + i]; }
};

TEST_F(FinalSceneTest, TheCongregationGrowsWithTheScore) {
    struct Case {
        i32 score;
        i32 worshippers;
        i32 imam_plane;
    };
    // The last score is close to the top of i32 and still gives 85 worshippers, the same as
    // 420000, so the size is capped and does not overflow.
    for (const Case& c : {Case{0, 3, 12}, Case{40000, 10, 5}, Case{420000, 85, 5}, Case{2000000000, 85, 5}}) {
        SCOPED_TRACE(c.score);
        score = c.score;
        Start(LEVEL_FINAL_SCENE);
        EXPECT_EQ(final_scene.total, c.worshippers);
        EXPECT_EQ(final_scene.imam_plane, c.imam_plane);
        ASSERT_NE(final_scene.imam, nullptr);
        EXPECT_EQ(final_scene.imam->Plane, c.imam_plane);
        EXPECT_EQ(far_planes_on, 1);
        EXPECT_EQ(EnemiesLeft, 0);
        // The latecomer waits, hidden, right after the congregation.
        const Sprite* late = sprite[final_scene.first_slot + c.worshippers];
        EXPECT_EQ(late, final_scene.latecomer);
        EXPECT_EQ(late->is_active, 0);
    }
}

TEST_F(FinalSceneTest, TheCongregationIsOtherPeople) {
    // Several seeds, so that the draws give the hero's set some of the time.
    for (const u32 seed : {T0, T0 + 7, T0 + 123, T0 + 4567}) {
        SCOPED_TRACE(seed);
        // Has to come before Start, which puts now_ms back to T0 once StartLevel returns; only the
        // set-up sees the seed.
        now_ms = seed;
        score = 420000;
        Start(LEVEL_FINAL_SCENE);
        bool looks_seen[NUM_ANIM_SETS] = {};
        for (i32 i = 0; i <= final_scene.total; i++) {  // the latecomer too
            const i16* const* set = Worshipper(i)->AnimSet;
            for (i32 k = 0; k < NUM_ANIM_SETS; k++)
                if (set == anim_sets[k]) looks_seen[k] = true;
            EXPECT_NE(set, anim_sets[0]) << "worshipper " << i << " is the hero";
        }
        EXPECT_TRUE(looks_seen[1] && looks_seen[2] && looks_seen[3]);
    }
}

// The 85 worshippers form five rows of 17. Number 20 is in row 1 at place 3, so his anchor is x =
// 60 + 35 + 33 = 128, y = 112, on plane 10, and he starts at x = 428 or beyond.
TEST_F(FinalSceneTest, RowsRunDiagonallyFromBackToFront) {
    score = 420000;
    Start(LEVEL_FINAL_SCENE);
    for (i32 i = 0; i < final_scene.total; i++) {
        const Sprite* s = Worshipper(i);
        const i32 row = i / 17;
        const i32 place = i % 17;
        EXPECT_EQ(s->lXAnchor, 60 + 35 * row + 11 * place) << i;
        EXPECT_EQ(s->lYAnchor, 100 + 4 * place) << i;
        EXPECT_EQ(s->Plane, 13 - place) << i;
        EXPECT_GE(s->fXPos, s->lXAnchor + 300) << i;  // walks in from off the screen
        EXPECT_LT(s->XVel, 0) << i;
    }
}

TEST_F(FinalSceneTest, EveryoneEndsInTheGroupPrayerAndTheTitleFollows) {
    for (const i32 points : {0, 420000}) {
        SCOPED_TRACE(points);
        score = points;
        // The first pass leaves the game in MODE_TITLE, which would let the second pass meet the
        // title check without the scene having switched modes.
        game_mode = MODE_PLAY;
        Start(LEVEL_FINAL_SCENE);
        // The limit is 10000 frames, so a scene that never finishes fails on the next line instead
        // of hanging the test.
        const u32 took = RunScene(200000);
        ASSERT_EQ(final_scene.ended, 1);
        EXPECT_GT(took, 60000u);  // arrival prayers, the walk to the front, the group prayer
        EXPECT_EQ(game_mode, MODE_TITLE);
        EXPECT_EQ(final_scene.arrived, final_scene.total);
        EXPECT_EQ(final_scene.phase, 1);
        EXPECT_EQ(final_scene.closed_up, final_scene.must_close_up);
        for (i32 i = 0; i <= final_scene.total; i++) {  // the latecomer too
            const Sprite* s = Worshipper(i);
            EXPECT_TRUE(s->routine == GroupPrayerRoutine || s->routine == ImamPrayerRoutine) << i;
        }
        EXPECT_EQ(final_scene.imam->routine, ImamPrayerRoutine);
        EXPECT_EQ(final_scene.latecomer->routine, GroupPrayerRoutine);
        // He walks in leftwards, so being at or left of his anchor means he has reached his place.
        EXPECT_EQ(final_scene.imam->fXPos <= final_scene.imam->lXAnchor, true);
        EXPECT_EQ(sprite[title_start_slot]->is_active, 1);
        EXPECT_EQ(sprite[banner_slot]->is_active, 1);
    }
}

TEST_F(FinalSceneTest, TheLatecomerPraysInStepWithTheFirstWorshipper) {
    Start(LEVEL_FINAL_SCENE);
    u32 t = T0;
    const Sprite* first = Worshipper(0);
    const Sprite* late = final_scene.latecomer;
    // Stops on the very frame the latecomer joins the group prayer, so the comparisons below catch
    // him at his first step of it.
    while (late->routine != GroupPrayerRoutine && t < T0 + 200000) {
        t += 20;
        AdvanceVirtualClock(t - timeGetTime());
        now_ms = t;
        StepSprites();
    }
    ASSERT_EQ(late->routine, GroupPrayerRoutine);
    // Compares offsets within each sequence, not pointers, because the two may wear different
    // looks whose sequences are separate copies.
    EXPECT_EQ(late->AnimPtr - late->AnimBase, first->AnimPtr - first->AnimBase);
    EXPECT_EQ(late->AnimTime, first->AnimTime);
}

}  // namespace
