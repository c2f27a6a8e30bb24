/*
 * Checks how a level ends, with the book that waits for a cleared level and the salat it starts on
 * the hero, and also the pictures that a level start prepares: the banner, the title pictures and
 * the quiz tokens. The fixture starts the warehouse level, and the tests then change a condition
 * or step one sprite through time. skip_salat and level_complete are globals shared with the
 * playfield code, so they are reset both before and after a test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/options.h"
#include "level_fixture.h"
#include "playfield/ground.h"
#include "playfield/hero_sequences.h"
#include "playfield/salat.h"
#include "playfield/title_pictures.h"

namespace {

constexpr int WAREHOUSE_BOOK_SLOT = 44;

class Salat : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        level_complete = 0;
        skip_salat = 0;
        Start(LEVEL_WAREHOUSE);
        book = sprite[WAREHOUSE_BOOK_SLOT];
        // Guards the slot number above: if the level data moves the book, the set-up fails here
        // instead of the tests going wrong on another sprite.
        ASSERT_EQ(book->on_touch, TouchBook);
        // The book asks for firm ground, so with this set ClearTheLevel needs to see only to the
        // enemies and the bucket.
        Hero()->StateFlag = STATE_STANDING;
    }
    void TearDown() override {
        skip_salat = 0;
        level_complete = 0;
        LevelTest::TearDown();
    }
    // What a finished level needs.
    void ClearTheLevel() {
        EnemiesLeft = 0;
        bucket_taken = 1;
    }
    bool Praying() { return Hero()->routine == SalatRoutine; }

    Sprite* book = nullptr;
};

TEST_F(Salat, TheBookWaitsForTheEnemiesTheBucketAndFirmGround) {
    struct Case {
        const char* name;
        i32 enemies;
        i32 bucket;
        i32 state;
    };
    // Each case breaks one of the three conditions and meets the other two, so a refusal can be
    // put down to that one alone.
    for (const Case& c : {Case{"an enemy left", 1, 1, STATE_STANDING}, Case{"no bucket", 0, 0, STATE_STANDING},
                          Case{"airborne", 0, 1, STATE_AIRBORNE}}) {
        SCOPED_TRACE(c.name);
        EnemiesLeft = c.enemies;
        bucket_taken = c.bucket;
        Hero()->StateFlag = c.state;
        TouchBook(book);
        EXPECT_FALSE(Praying());
        EXPECT_EQ(book->on_touch, TouchBook);  // still in the level
    }
}

TEST_F(Salat, TouchingTheBookStartsTheSalat) {
    ClearTheLevel();
    TouchBook(book);
    EXPECT_TRUE(Praying());
    EXPECT_EQ(Hero()->AnimBase, SEQ_SALAT);
    EXPECT_EQ(Hero()->Param, 3);
    EXPECT_EQ(Hero()->is_protected, 1);
    EXPECT_TRUE(book->Flags & SF_INVENTORY);
    EXPECT_EQ(level_complete, 0);

    // A second touch while praying changes nothing.
    const i16* where = Hero()->AnimPtr;
    TouchBook(book);
    EXPECT_EQ(Hero()->AnimPtr, where);
}

TEST_F(Salat, WithoutSalatTheLevelEndsAtTheTouch) {
    ClearTheLevel();
    skip_salat = 1;
    TouchBook(book);
    EXPECT_EQ(level_complete, 1);
    EXPECT_FALSE(Praying());
    EXPECT_EQ(Hero()->Param, 3);
}

TEST_F(Salat, TheSalatEndsTheLevelAfterAbout29SecondsWith50PointsEvery500Ms) {
    ClearTheLevel();
    salat_points_time = T0;
    TouchBook(book);
    const i32 points_before = level_score;
    u32 t = T0;
    // The limit of 60 s, about twice the expected length, turns a salat that does not end into a
    // failed check instead of an endless loop.
    while (!level_complete && t < T0 + 60000) {
        t += 20;
        StepAt(Hero(), t);
    }
    // For example, 29120 ms would be 56 awards of 50, or 2800 points; the tolerance below is one
    // award either way.
    const u32 took = t - T0;
    EXPECT_GT(took, 28000u);
    EXPECT_LT(took, 30000u);
    // One award every 520 ms at 20 ms steps (more than 500 ms must pass).
    EXPECT_NEAR(level_score - points_before, 50 * static_cast<i32>(took / 520), 50);
    EXPECT_EQ(Hero()->is_protected, 1);
}

TEST_F(Salat, TheBannerFallsSwingsAndFliesOff) {
    Sprite* banner = sprite[level_title_slot];
    ASSERT_EQ(banner->routine, BannerRoutine);
    f32 fall_end = 0;
    // y grows downward, so the lowest point is the largest y. Both values start beyond the far end
    // of the expected range, so the first swinging step replaces them.
    f32 lowest = -1000;
    f32 highest = 1000;
    u32 t = T0;
    bool left = false;
    for (int i = 0; i < 3000 && banner->is_active; i++) {
        const i32 before = banner->Param;
        t += 14;  // one tick a step
        StepAt(banner, t);
        // Catches the one step in which Param goes from 0 (falling) to 1 (swinging), to get the
        // height at which the fall ends.
        if (before == 0 && banner->Param == 1) fall_end = banner->fYPos;
        if (banner->Param == 1) {
            lowest = std::max(lowest, banner->fYPos);
            highest = std::min(highest, banner->fYPos);
        }
        left = left || banner->Param == 2;
    }
    EXPECT_EQ(fall_end, 40);  // 120 less the first swing of 80
    EXPECT_GE(highest, 40);   // then it swings about 120, less each time
    EXPECT_LE(lowest, 200);
    EXPECT_GT(lowest, 150);
    EXPECT_TRUE(left);
    EXPECT_EQ(banner->is_active, 0);
    EXPECT_LT(banner->fXPos, -200);
}

TEST_F(Salat, TitlePicturesAreHiddenAndRecorded) {
    struct Expected {
        i32 slot;
        i16 frame;
        f32 x;
        f32 y;
    };
    for (const Expected& e : {Expected{banner_slot, 259, 160, 100}, Expected{title_start_slot, 254, 90, 170},
                              Expected{title_quit_slot, 255, 250, 170}, Expected{title_options_slot, 298, 160, 131},
                              Expected{pause_resume_slot, 306, 160, 131}}) {
        ASSERT_GT(e.slot, 0);
        const Sprite* s = sprite[e.slot];
        EXPECT_EQ(s->AnimFrame, e.frame);
        EXPECT_EQ(s->fXPos, e.x);
        EXPECT_EQ(s->fYPos, e.y);
        EXPECT_EQ(s->is_active, 0);
        EXPECT_TRUE(s->Flags & SF_SCREEN);
    }
    EXPECT_EQ(title_start_slot, banner_slot + 1);
    EXPECT_EQ(pause_resume_slot, banner_slot + 4);
}

TEST_F(Salat, QuizTokensDropOneByOneAndGoTogether) {
    ShowQuizToken(1);
    ShowQuizToken(1);
    const Sprite* first = sprite[quiz_token_slots[0]];
    const Sprite* second = sprite[quiz_token_slots[1]];
    EXPECT_EQ(first->fXPos, 2);
    EXPECT_EQ(second->fXPos, 10);
    EXPECT_EQ(sprite[quiz_token_slots[2]]->is_active, 0);
    u32 t = T0;
    // 200 steps of 20 ms are 4 s, by which time the first token has come down to 191.
    for (int i = 0; i < 200; i++) StepAt(sprite[quiz_token_slots[0]], t += 20);
    EXPECT_EQ(first->fYPos, 191);
    ShowQuizToken(0);
    for (const i32 slot : quiz_token_slots) EXPECT_EQ(sprite[slot]->is_active, 0);
    // The tokens take the last slots handed out at the level start, so the next free one follows
    // directly.
    EXPECT_EQ(next_free_slot, quiz_token_slots[NUM_QUIZ_TOKENS - 1] + 1);
}

}  // namespace
