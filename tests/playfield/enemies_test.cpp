#include <algorithm>
#include <cmath>

#include "level_fixture.h"
#include "playfield/object_sequences.h"

// Three stomps kill a watcher of 5000 hit points; stomps while it blinks
// do nothing and cost nothing.
TEST_F(LevelTest, ThreeStompsKillAWatcherAndStompsDuringTheBlinkAreIgnored) {
    Start(LEVEL_WAREHOUSE);
    Sprite* watcher = sprite[6];
    ASSERT_EQ(watcher->on_touch, StompOrHurt);
    ASSERT_EQ(watcher->HitPoints, 5000);

    u32 t = T0;
    for (int stomp = 1; stomp <= 2; stomp++) {
        HeroFallsOnto(watcher);
        StompOrHurt(watcher);
        EXPECT_EQ(watcher->HitPoints, 5000 - 2000 * stomp);
        EXPECT_EQ(watcher->BlinkUntil, t + 1500);

        StepAt(watcher, t + 700);
        HeroFallsOnto(watcher);
        StompOrHurt(watcher);  // still blinking
        EXPECT_EQ(watcher->HitPoints, 5000 - 2000 * stomp);
        EXPECT_EQ(power, 22000);

        t += 1600;
        StepAt(watcher, t);
        EXPECT_EQ(watcher->is_protected, 0);
    }
    HeroFallsOnto(watcher);
    StompOrHurt(watcher);
    EXPECT_EQ(watcher->Param, DYING);
    EXPECT_EQ(watcher->AnimBase, SEQ_POP);
    EXPECT_EQ(watcher->on_touch, nullptr);
    EXPECT_EQ(EnemiesLeft, 3);
    EXPECT_EQ(power, 22000);
    EXPECT_EQ(level_score, 4000);
}

TEST_F(LevelTest, TouchingAWatcherFromTheSideHurts) {
    Start(LEVEL_WAREHOUSE);
    HeroWalksInto(sprite[6]);
    StompOrHurt(sprite[6]);
    EXPECT_EQ(power, 22000 - 5000);
    EXPECT_EQ(sprite[6]->HitPoints, 5000);
}

TEST_F(LevelTest, LandingOnAPatrollerIsSafeAndWalkingIntoItHurts) {
    Start(LEVEL_WAREHOUSE);
    Sprite* patroller = sprite[3];
    ASSERT_EQ(patroller->on_touch, HurtUnlessStoodOn);

    HeroFallsOnto(patroller);
    patroller->on_touch(patroller);
    EXPECT_EQ(power, 22000);
    EXPECT_EQ(Hero()->is_protected, 0);

    HeroWalksInto(patroller);
    patroller->on_touch(patroller);
    EXPECT_EQ(power, 22000 - 960);
    EXPECT_EQ(Hero()->BlinkUntil, T0 + 1500);
    EXPECT_EQ(Hero()->is_protected, 1);
}

TEST_F(LevelTest, APatrollerTurnsAtARandomDistanceWithinItsRange) {
    Start(LEVEL_WAREHOUSE);
    Sprite* patroller = sprite[3];  // anchor 30, range 110, moving right
    PatrolRoutine(patroller);       // at its anchor with no distance yet: turns
    EXPECT_LT(patroller->XVel, 0);
    EXPECT_EQ(patroller->fXPos, 29);
    EXPECT_GE(patroller->Param, 36);
    EXPECT_LT(patroller->Param, 36 + 73);
    EXPECT_EQ(patroller->AnimBase, SEQ_PATROL_WALK);

    patroller->fXPos = static_cast<f32>(30 - patroller->Param);
    PatrolRoutine(patroller);
    EXPECT_GT(patroller->XVel, 0);
    EXPECT_EQ(patroller->AnimBase, SEQ_PATROL_BACK);
}

TEST_F(LevelTest, ADropperFallsOnlyWhenTheHeroPassesWithin20PxWhileItHangsAtItsAnchor) {
    Start(LEVEL_WAREHOUSE);
    Sprite* weight = sprite[5];  // MakeDropper (450)
    ASSERT_EQ(weight->routine, DropRoutine);
    struct Case {
        f32 hero_x;
        f32 weight_y;
        i32 mode;
        bool falls;
    };
    const Case cases[] = {
        {469.9f, -50, MODE_PLAY, true},   {430.1f, -50, MODE_PLAY, true},  {470, -50, MODE_PLAY, false},
        {430, -50, MODE_PLAY, false},     {450, -49, MODE_PLAY, false},    {450, -50, MODE_TITLE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero_x);
        MakeDropper(weight, 450);
        weight->fYPos = c.weight_y;
        Hero()->fXPos = c.hero_x;
        game_mode = c.mode;
        DropRoutine(weight);
        EXPECT_EQ(weight->fYAccn > 0, c.falls);
    }

    // Below the level it goes back up to wait again.
    game_mode = MODE_PLAY;
    weight->fYPos = world_height + 41;
    weight->Flags |= SF_SILENT_COLLECT;
    DropRoutine(weight);
    EXPECT_EQ(weight->fYPos, -50);
    EXPECT_EQ(weight->fYAccn, 0);
    EXPECT_FALSE(weight->Flags & SF_SILENT_COLLECT);
}

// The thief takes one item at a time, at most once every 3 s, and gives
// back neither the power nor half the score of what it took.
TEST_F(LevelTest, TheThiefStealsAtMostOnceEvery3sAndNeverFromAnEmptyRow) {
    Start(LEVEL_SOUK);
    Sprite* thief = sprite[PROBE_SLOT];
    LayoutInventory();
    ThiefSteal(thief);  // nothing to take, and no waiting time started
    EXPECT_EQ(score_blink_until, 0u);

    CoinsHeld = 10;
    Sprite* food = sprite[42];   // the first of shop group 1: 8000 power
    Sprite* other = sprite[45];  // the first of group 2: 4000 power
    ASSERT_EQ(food->on_touch, ShopGroup1);
    ASSERT_EQ(other->on_touch, ShopGroup2);
    for (Sprite* item : {food, other}) {
        item->ScreenBox = ScreenRect{0, 0, 8, 8};
        BuyItem(item);
    }
    ASSERT_EQ(power, 22000 + 8000 + 4000);
    level_score = 1000;
    LayoutInventory();
    ASSERT_EQ(inventory_count, 2);

    now_ms = T0 + 10;
    ThiefSteal(thief);
    LayoutInventory();
    EXPECT_EQ(inventory_count, 1);
    const Sprite* taken = food->is_active == 0 ? food : other;
    EXPECT_TRUE(taken->Flags & SF_STOLEN);
    EXPECT_FALSE(taken->Flags & SF_INVENTORY);
    EXPECT_EQ(power, 22000 + 12000 + taken->causes_trouble);
    EXPECT_EQ(score_blink_until, now_ms + 1400);

    now_ms = T0 + 10 + 2999;
    ThiefSteal(thief);
    LayoutInventory();
    EXPECT_EQ(inventory_count, 1);

    now_ms = T0 + 10 + 3000;
    ThiefSteal(thief);
    LayoutInventory();
    EXPECT_EQ(inventory_count, 0);
    EXPECT_EQ(level_score, 0);  // never below zero
}

// Critters cost no power; two that meet wake another, each at most once
// every 4 s; eight seconds after they came they are all gone.
TEST_F(LevelTest, CrittersNeverHurtAndWakeOthersAtMostOnceEvery4s) {
    Start(LEVEL_VAULTS);
    ASSERT_EQ(critters.count, 50);
    Sprite* first = sprite[critters.slot[0]];
    Sprite* a = sprite[critters.slot[1]];
    Sprite* b = sprite[critters.slot[2]];
    EXPECT_EQ(sprite[critters.slot[5]]->is_active, 1);
    EXPECT_EQ(sprite[critters.slot[6]]->is_active, 0);

    HeroWalksInto(a);
    a->on_touch(a);
    a->Yvel = 3;
    a->ScreenBox = ScreenRect{100, 141, 130, 160};  // falling onto his head
    a->on_touch(a);
    EXPECT_EQ(power, 22000);
    EXPECT_EQ(Hero()->is_protected, 0);

    // Keep both in the level and touching; the others far away.
    for (i32 i = 0; i < critters.count; i++) sprite[critters.slot[i]]->ScreenBox = ScreenRect{-100, -100, -90, -90};
    a->ScreenBox = b->ScreenBox = ScreenRect{10, 10, 20, 20};
    a->fXPos = b->fXPos = 500;
    a->fYPos = b->fYPos = 100;

    struct Step {
        u32 t;
        Sprite* who;
        i32 next_to_wake;
    };
    const Step steps[] = {
        {T0 + 10, a, 1},    // first meeting wakes
        {T0 + 100, a, 1},   // both just met
        {T0 + 4100, b, 1},  // not more than 4 s since they last met
        {T0 + 8101, b, 2},
        {T0 + 8200, a, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.t);
        now_ms = s.t;
        CritterRoutine(s.who);
        EXPECT_EQ(critters.next_to_wake, s.next_to_wake);
    }

    // Only the first critter clears them away, 8 s after they came.
    EXPECT_EQ(critters.count, 50);
    now_ms = critters.spawn_time + 8001;
    CritterRoutine(first);
    EXPECT_EQ(critters.count, 0);
    EXPECT_EQ(a->is_active, 0);
}

TEST_F(LevelTest, PacersPaceWithinTheirRangeAndKeepTheirKind) {
    ResetSprites();
    EnemiesLeft = 0;
    Sprite* pacer = sprite[40];
    MakePacer(pacer, 500, 100, 60);
    EXPECT_EQ(EnemiesLeft, 1);
    const bool kind_a = pacer->causes_trouble == 3000;

    pacer->fXPos = 439;
    PacerRoutine(pacer);
    EXPECT_EQ(pacer->XVel, 0.3f);
    EXPECT_EQ(pacer->AnimBase, kind_a ? SEQ_PACER_A_RIGHT : SEQ_PACER_B_RIGHT);

    pacer->fXPos = 561;
    PacerRoutine(pacer);
    EXPECT_EQ(pacer->XVel, -0.3f);
    EXPECT_EQ(pacer->AnimBase, kind_a ? SEQ_PACER_A_LEFT : SEQ_PACER_B_LEFT);
}

// The souk's wrap flier: its speed, not its pull, is nudged at the edges
// of its band, so it drops out of the level at its bound of 8 px a tick
// within a second, drifting right; it comes back in at the right only once
// it is left of x 20, and it is not counted.
TEST_F(LevelTest, TheWrapFlierDropsOutOfTheSouk) {
    Start(LEVEL_SOUK);
    world_width = 1120;
    world_height = 560;
    Sprite* flier = sprite[7];
    ASSERT_EQ(flier->routine, WrapFlyRoutine);
    EXPECT_EQ(flier->fYAccn, 8.0f);
    u32 t = T0;
    for (int step = 0; step < 100; step++) StepAt(flier, t += 10);  // a second
    EXPECT_GT(flier->fYPos, 560 + 40.0f);
    EXPECT_NEAR(flier->fXPos, 320 + 100, 1.0f);
    EXPECT_NEAR(flier->Yvel, 8.0f, 0.001f);
    EXPECT_EQ(flier->fYAccn, 8.0f);

    struct Case {
        f32 x, y;
        f32 x_after, xvel_after, yvel_after;
    };
    const f32 nudge_down = 3.814697265625e-06f;  // the float of bits 0x36800000
    const Case cases[] = {
        {19, 40, 1120 - 40, -nudge_down, 5},   // wraps in at the right
        {1110, 40, 1110, 1, 5},                // never at the right edge
        {300, 61, 300, 1, -nudge_down},        // 21 px below its anchor
        {300, 19, 300, 1, nudge_down},         // 21 px above
        {300, 60, 300, 1, 5},                  // 20 px: left alone
    };
    for (const Case& c : cases) {
        flier->fXPos = c.x;
        flier->fYPos = c.y;
        flier->XVel = 1;
        flier->Yvel = 5;
        WrapFlyRoutine(flier);
        EXPECT_EQ(flier->fXPos, c.x_after) << c.x << ", " << c.y;
        EXPECT_EQ(flier->XVel, c.xvel_after) << c.x << ", " << c.y;
        EXPECT_EQ(flier->Yvel, c.yvel_after) << c.x << ", " << c.y;
        EXPECT_EQ(flier->fYAccn, 8.0f) << c.x << ", " << c.y;
    }
}

TEST_F(LevelTest, AFallingPianoCrushesTheThiefOnce) {
    Start(LEVEL_SOUK);
    Sprite* thief = sprite[PROBE_SLOT];
    PianoBalloon(sprite[piano_slot - 1]);
    Sprite* piano = sprite[piano_slot];
    EXPECT_EQ(piano->is_active, 1);
    EXPECT_EQ(piano->fXPos, 900);
    EXPECT_EQ(piano->fYPos, thief->fYPos - 100);

    HeroFallsOnto(piano);
    piano->on_touch(piano);
    EXPECT_EQ(piano->routine, WeightRoutine);
    WeightRoutine(piano);
    EXPECT_EQ(piano->causes_trouble, 10000);

    CrushThief(piano);
    CrushThief(piano);
    EXPECT_EQ(EnemiesLeft, 7);
    EXPECT_EQ(thief->AnimBase, SEQ_POP);
}

TEST(Proximity, FallsFromTheHerosColumnToTheEdgeOfHearing) {
    ResetSprites();
    sprite[ZELBO]->fXPos = 100;
    Sprite* s = sprite[20];
    struct Case {
        f32 x;
        i32 range;
        i32 volume;
    };
    const Case cases[] = {{100, 150, 100}, {250, 150, 1}, {175, 150, 51}, {400, 150, 0}, {100, 0, 0}};
    for (const Case& c : cases) {
        s->fXPos = c.x;
        EXPECT_EQ(ProximityVolume(s, c.range), c.volume) << c.x;
    }
}

// Walkers turn where their own range says, even outside the level: the
// warehouse's patroller, anchored 30 px from the left edge with a range of
// 110, walks out past the edge and comes back, and so does a pacer anchored
// near the edge.
TEST_F(LevelTest, WalkersTurnWhereTheirRangeSaysEvenBeyondTheEdge) {
    struct Case {
        const char* who;
        i32 slot;
        f32 lowest_at_most;
    };
    const Case cases[] = {{"warehouse patroller", 3, -30}, {"pacer at the left edge", 40, -40}};
    for (const Case& c : cases) {
        Start(LEVEL_WAREHOUSE);
        world_width = 800;
        Sprite* s = sprite[c.slot];
        if (c.slot == 40) MakePacer(s, 30, 300, 82);
        f32 lowest = s->fXPos, highest = s->fXPos;
        u32 t = T0;
        for (int step = 0; step < 20000; step++) {  // over three minutes
            StepAt(s, t += 10);
            lowest = std::min(lowest, s->fXPos);
            highest = std::max(highest, s->fXPos);
        }
        EXPECT_LE(lowest, c.lowest_at_most) << c.who;
        EXPECT_GE(lowest, 30.0f - 110) << c.who;
        EXPECT_GT(highest, 60.0f) << c.who << " comes back";
    }
}
