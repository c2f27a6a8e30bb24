/*
 * Draws sprites into a test back buffer and checks the pixels, then checks the two passes that
 * look for overlaps. The halves meet in ScreenBox: drawing a plane records where a sprite was
 * painted, and the hero and probe passes compare those boxes, so the collision tests fill them in
 * by hand and draw nothing. A sprite with is_active at -1 is not drawn but can still be touched;
 * at 0 it is left out of the hero's touch pass.
 */
#include <gtest/gtest.h>

#include <set>

#include "../graphics/bank_fixture.h"
#include "core/game_mode.h"
#include "core/play_state.h"
#include "graphics/backdrop.h"
#include "play/play_field.h"
#include "playfield/hero_moves.h"
#include "playfield/sprite.h"

namespace {

class SpriteDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The bank is loaded once for the whole suite; dir_ is static because no fixture object
        // exists yet at this point.
        dir_ = new TempDataDir("sprite_draw");
        ASSERT_EQ(LoadDrawingTestBank(*dir_), 323);
    }
    static void TearDownTestSuite() {
        FreeSpriteBank();
        delete dir_;
    }
    void SetUp() override {
        ResetSprites();
        screen_xpos = 0;
        screen_ypos = 0;
    }
    static TempDataDir* dir_;
    TestBackBuffer screen_;
};

TempDataDir* SpriteDrawing::dir_ = nullptr;

// on_touch and on_hit are plain function pointers and cannot carry a set of their own, so the
// calls are collected in globals, which a test must clear before a pass.
std::set<const Sprite*> touched;
std::set<const Sprite*> hit;
void Touch(Sprite* s) { touched.insert(s); }
void Hit(Sprite* s) { hit.insert(s); }

}  // namespace

TEST_F(SpriteDrawing, APlaneDrawsItsVisibleSpritesAndRecordsTheirBoxes) {
    Sprite* world = sprite[2];
    InitStaticSprite(world, 150, 80, 0, 0, 0, nullptr, 0, 1, 0);
    Sprite* fixed = sprite[3];
    InitStaticSprite(fixed, 150, 80, 0, 0, 0, nullptr, SF_SCREEN, 1, 0);
    Sprite* hidden = sprite[4];
    InitStaticSprite(hidden, 200, 120, 0, 0, 0, nullptr, SF_SCREEN, 1, 0);
    hidden->is_active = -1;
    Sprite* other_plane = sprite[5];
    InitStaticSprite(other_plane, 250, 120, 0, 0, 0, nullptr, SF_SCREEN, 2, 0);

    // The camera turns world (150, 80) into (50, 60). Frame 0 starts one pixel left of its point
    // and three above it, so its corner lands on (49, 57); the SF_SCREEN sprite ignores the camera
    // and lands on (149, 77).
    screen_xpos = 100;
    screen_ypos = 20;
    DrawPlane(1);
    EXPECT_EQ(screen_.at(49, 57), 1);  // world (150, 80) less the camera, handle 1
    EXPECT_EQ(world->ScreenBox.x1, 49);
    EXPECT_EQ(world->ScreenBox.y2, 60);
    EXPECT_EQ(screen_.at(149, 77), 1);
    EXPECT_EQ(fixed->ScreenBox.x1, 149);
    EXPECT_EQ(screen_.at(199, 117), TestBackBuffer::BACKGROUND);
    EXPECT_EQ(hidden->ScreenBox.x2, 0);
    EXPECT_EQ(screen_.at(249, 117), TestBackBuffer::BACKGROUND);

    // A stopped sequence draws nothing but keeps its last box for collisions.
    fixed->AnimFrame = ANIM_STOP;
    // Moved so that a newly recorded box would show: it would start at 9 instead of 149.
    fixed->fXPos = 10;
    DrawPlane(1);
    EXPECT_EQ(fixed->ScreenBox.x1, 149);
}

// Drawing a range of planes in one pass paints exactly what drawing them
// one by one does: farthest first, slot order within a plane.
TEST_F(SpriteDrawing, PlanesDrawnInOnePassLayerAsPlaneByPlane) {
    // Overlapping digits of different widths and colours, planes out of
    // slot order, two on one plane, one hidden and one outside the range.
    const struct {
        int slot, plane, digit, active;
    } scene[] = {{2, 2, 0, 1}, {3, -1, 4, 1}, {4, 5, 8, 1}, {5, 2, 2, 1}, {6, 0, 5, 1},
                 {7, 13, 7, 1}, {9, -3, 1, 1}, {10, 3, 6, -1}, {12, 14, 3, 1}};
    for (const auto& e : scene) {
        InitStaticSprite(sprite[e.slot], 100, 60, 0, 0, static_cast<i16>(149 + e.digit), nullptr, SF_SCREEN, e.plane, 0);
        sprite[e.slot]->is_active = e.active;
    }
    DrawPlanes(13, -3);
    // The first result is copied before the buffer is cleared, because both ways of drawing paint
    // into the same pixels.
    const std::vector<u8> one_pass = screen_.pixels;
    std::fill(screen_.pixels.begin(), screen_.pixels.end(), TestBackBuffer::BACKGROUND);
    for (i32 plane = 13; plane >= -3; plane--) DrawPlane(plane);
    EXPECT_EQ(one_pass, screen_.pixels);
    EXPECT_EQ(screen_.at(99, 57), 100 + 1);  // the nearest plane's digit is on top
    EXPECT_EQ(screen_.at(98, 57), 100 + 5);  // the nearest of the wide digits
}

TEST_F(SpriteDrawing, AnInvincibleSpriteGetsAnOutlineInTheCyclingColour) {
    Sprite* s = sprite[8];
    InitStaticSprite(s, 50, 50, 0, 0, 0, nullptr, SF_SCREEN | SF_OUTLINE, 0, 0);
    // A colour unlike the frame's own 1, so that rim and frame can be told apart in the pixels
    // below.
    outline_cycle.current = 70;
    DrawPlane(0);
    // Frame 0 covers (49..52, 47..49); its rim shows where the frame does not.
    EXPECT_EQ(screen_.at(48, 46), 70);
    EXPECT_EQ(screen_.at(53, 48), 70);
    EXPECT_EQ(screen_.at(50, 48), 70);  // the hole shows the rim under it
    EXPECT_EQ(screen_.at(49, 47), 1);   // the frame itself on top
}

TEST_F(SpriteDrawing, TheHeroTouchPassCallsEveryOverlappingSpriteWhileHeIsAlive) {
    Sprite* hero = sprite[ZELBO];
    InitStaticSprite(hero, 0, 0, 0, 0, 0, nullptr, 0, 0, 0);
    hero->ScreenBox = ScreenRect{100, 100, 120, 130};
    // The hero gets a handler too, so a pass that touched him with himself would show up in the
    // set.
    hero->on_touch = Touch;
    Sprite* near = sprite[0];
    Sprite* blinking = sprite[200];
    Sprite* asleep = sprite[9];
    Sprite* far = sprite[10];
    for (Sprite* s : {near, blinking, asleep, far}) {
        InitStaticSprite(s, 0, 0, 0, 0, 0, nullptr, 0, 0, 0);
        s->ScreenBox = ScreenRect{120, 130, 140, 150};  // touches the hero's corner
        s->on_touch = Touch;
    }
    blinking->is_active = -1;
    asleep->is_active = 0;
    // Starts one pixel to the right of the hero's edge at 120, whereas a shared edge or corner
    // still counts as a touch.
    far->ScreenBox = ScreenRect{121, 100, 140, 150};

    game_mode = MODE_PLAY;
    power = 100;
    restart_pending = 0;
    touched.clear();
    HeroTouchPass();
    EXPECT_EQ(touched, (std::set<const Sprite*>{near, blinking}));

    struct Case {
        const char* why;
        i32 mode;
        i32 power;
        i16 restart;
        SpriteRoutine routine;
    };
    // Each case spoils one condition of the call that worked above, so the four guards are checked
    // separately.
    for (const Case c : {Case{"not playing", MODE_PAUSED, 100, 0, nullptr}, Case{"no power", MODE_PLAY, 0, 0, nullptr},
                         Case{"dying", MODE_PLAY, 100, 0, DyingRoutine}, Case{"died", MODE_PLAY, 100, 1, nullptr}}) {
        game_mode = c.mode;
        power = c.power;
        restart_pending = c.restart;
        hero->routine = c.routine;
        touched.clear();
        HeroTouchPass();
        EXPECT_TRUE(touched.empty()) << c.why;
    }
    // These globals outlive the fixture, so they are put back for whatever test runs next.
    game_mode = 0;
    restart_pending = 0;
}

TEST_F(SpriteDrawing, TheProbePassHitsSpritesUnderTheProbe) {
    Sprite* probe = sprite[PROBE_SLOT];
    InitStaticSprite(probe, 0, 0, 0, 0, 0, nullptr, 0, 0, 0);
    probe->ScreenBox = ScreenRect{0, 0, 10, 10};
    probe->on_hit = Hit;
    Sprite* under = sprite[40];
    Sprite* away = sprite[41];
    for (Sprite* s : {under, away}) {
        InitStaticSprite(s, 0, 0, 0, 0, 0, nullptr, 0, 0, 0);
        s->on_hit = Hit;
    }
    under->ScreenBox = ScreenRect{5, 5, 8, 8};
    away->ScreenBox = ScreenRect{50, 50, 60, 60};

    hit.clear();
    ProbeTouchPass(PROBE_SLOT);
    EXPECT_EQ(hit, (std::set<const Sprite*>{under}));

    // The probe's box still lies over the same sprite, so only is_active can explain the empty
    // set.
    probe->is_active = 0;
    hit.clear();
    ProbeTouchPass(PROBE_SLOT);
    EXPECT_TRUE(hit.empty());
}
