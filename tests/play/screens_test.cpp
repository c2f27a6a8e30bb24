/*
 * Checks the title, pause and game-over screens through the sprites they show, hide and place, and
 * through the mode, fade and input globals they change. The fixture builds a small level by hand:
 * a level banner in slot 40, the title pictures from slot 100 on and a hero with a routine. Tests
 * then call the screen functions directly and look the pictures up by the slot globals. Since
 * those globals outlive a test, TearDown clears them again. The last test starts the sound system
 * as well, to follow the hover click in its buffer.
 */
#include "play/screens.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/state.h"
#include "graphics/palette.h"
#include "input/input.h"
#include "input/pointer.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "play/pause_flags.h"
#include "playfield/levels.h"
#include "playfield/salat.h"
#include "playfield/sprite.h"
#include "playfield/title_pictures.h"
#include "shell/game_modes.h"
#include "sound/sound.h"
#include "sound/sound_object.h"

namespace {

constexpr i32 FIRST_PICTURE_SLOT = 100;
constexpr i32 LEVEL_BANNER_SLOT = 40;

// The pictures placed as a level places them, with the level's own banner
// showing; a game in play.
class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        // The virtual clock and now_ms start at the same time, because the screens use both: the
        // loop in the blink test moves now_ms, while the click block is measured with timeGetTime.
        UseVirtualClock(20000);
        now_ms = 20000;
        ResetSprites();
        ResetScreenState();
        InitStaticSprite(sprite[LEVEL_BANNER_SLOT], 240, 60, 0, 0, 171, nullptr, SF_SCREEN, -2, 0);
        level_title_slot = LEVEL_BANNER_SLOT;
        // Keeps the first slot after the pictures, 105 here, which is where the game-over screen
        // places its own.
        next_free_slot = PlaceTitlePictures(FIRST_PICTURE_SLOT);
        // The level's banner starts out showing, so a later 0 proves that a screen hid it.
        sprite[LEVEL_BANNER_SLOT]->is_active = 1;
        InitStaticSprite(sprite[ZELBO], 50, 150, 0, 0, 0, BobRoutine, 0, 0, 0);
        game_mode = MODE_PLAY;
        paused = paused_in_quiz = 0;
        screen_fade.active = 0;
        std::memset(key_state, 0, sizeof key_state);
        mouse_click = 0;
        click_block_until = 0;
    }
    void TearDown() override {
        // Slot 0 stands for no picture, so later tests cannot reach this test's sprites through
        // old slot numbers.
        ResetTitlePictureSlots();
        level_title_slot = 0;
        game_mode = MODE_TITLE;
        paused = paused_in_quiz = 0;
        screen_fade.active = 0;
        std::memset(key_state, 0, sizeof key_state);
        mouse_click = 0;
        click_block_until = 0;
        UseRealClock();
    }
    // Gives -99 for a slot without a placed sprite, so a missing picture fails a check for hidden
    // (0) as well as one for shown (1).
    static i32 Active(i32 slot) { return PlacedSprite(slot) ? PlacedSprite(slot)->is_active : -99; }
};

TEST_F(Screens, PicturesArePlacedHiddenInTheirSlots) {
    const struct {
        i32 slot;
        i16 frame;
        f32 x;
        f32 y;
    } pictures[] = {
        {banner_slot, FRAME_PANEL, 160, 100},     {title_start_slot, FRAME_START, 90, 170},
        {title_quit_slot, FRAME_QUIT, 250, 170},  {title_options_slot, FRAME_OPTIONS, 160, 131},
        {pause_resume_slot, FRAME_RESUME, 160, 131},
    };
    // The table above lists the pictures in the order they are placed, so their slots must run
    // 100, 101 and so on up to 104.
    i32 expected_slot = FIRST_PICTURE_SLOT;
    for (const auto& p : pictures) {
        EXPECT_EQ(p.slot, expected_slot++);
        const Sprite* s = PlacedSprite(p.slot);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->is_active, 0);
        EXPECT_EQ(s->AnimFrame, p.frame);
        EXPECT_EQ(s->fXPos, p.x);
        EXPECT_EQ(s->fYPos, p.y);
        EXPECT_EQ(s->Plane, -3);
        EXPECT_TRUE(s->Flags & SF_SCREEN);
    }
    EXPECT_EQ(next_free_slot, FIRST_PICTURE_SLOT + 5);
    // Near the table's end the pictures that do not fit are left out.
    EXPECT_EQ(PlaceTitlePictures(253), 256);
    // Slots 253, 254 and 255 take the first three pictures; the last two get slot 0, for which
    // PlacedSprite returns null.
    EXPECT_EQ(pause_resume_slot, 0);
    EXPECT_EQ(title_options_slot, 0);
    EXPECT_EQ(PlacedSprite(0), nullptr);
    EXPECT_EQ(PlacedSprite(256), nullptr);
}

TEST_F(Screens, TitleAndPauseButtonsShareTheQuitButton) {
    ShowTitleSprites(1);
    for (const i32 slot : {title_start_slot, title_quit_slot, title_options_slot, banner_slot})
        EXPECT_EQ(Active(slot), 1);
    EXPECT_EQ(Active(pause_resume_slot), 0);
    EXPECT_EQ(Active(level_title_slot), 0);
    EXPECT_EQ(PlacedSprite(title_quit_slot)->fXPos, 250);

    // The title places it afresh on plane 2; the pause menu only moves it.
    EXPECT_EQ(PlacedSprite(title_quit_slot)->Plane, 2);
    // The lit frame is a marker: it would be lost if the pause menu placed the button afresh
    // instead of moving it.
    PlacedSprite(title_quit_slot)->AnimFrame = FRAME_QUIT_LIT;

    ShowTitleSprites(0);
    ShowPauseButtons(1);
    EXPECT_EQ(PlacedSprite(title_quit_slot)->Plane, 2);
    EXPECT_EQ(PlacedSprite(title_quit_slot)->AnimFrame, FRAME_QUIT_LIT);
    EXPECT_EQ(Active(title_start_slot), 0);
    EXPECT_EQ(Active(title_quit_slot), 1);
    EXPECT_EQ(Active(pause_resume_slot), 1);
    EXPECT_EQ(PlacedSprite(title_quit_slot)->fXPos, 160);
    EXPECT_EQ(PlacedSprite(title_quit_slot)->fYPos, 170);

    ShowPauseButtons(0);
    EXPECT_EQ(Active(title_quit_slot), 0);
    EXPECT_EQ(Active(pause_resume_slot), 0);
    // The pause menu left the shared button at x 160, so the title has to put it back at 250
    // itself.
    ShowTitleSprites(1);
    EXPECT_EQ(PlacedSprite(title_quit_slot)->fXPos, 250);
}

TEST_F(Screens, PauseFromPlayDarkensAndFromTheQuizDoesNot) {
    EnterPauseMenu();
    EXPECT_EQ(game_mode, MODE_PAUSED);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(paused_in_quiz, 0);
    EXPECT_EQ(screen_fade.active, 1);
    EXPECT_EQ(screen_fade.steps, FADE_STEPS);
    EXPECT_EQ(Active(banner_slot), 1);
    EXPECT_EQ(Active(level_title_slot), 0);

    // The first pause left the fade and the paused flag set; both are cleared so that the checks
    // below show what pausing from the quiz does by itself.
    screen_fade.active = 0;
    paused = 0;
    game_mode = MODE_QUIZ;
    EnterPauseMenu();
    EXPECT_EQ(game_mode, MODE_PAUSED_QUIZ);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(paused_in_quiz, 1);
    EXPECT_EQ(screen_fade.active, 0);
}

TEST_F(Screens, GameOverPlacesItsPanelAndPromptAndStopsTheHero) {
    // Both pictures take their slots from next_free_slot, so the panel goes to 105 and the prompt
    // to 106, and banner_slot no longer points at the title's panel in 100.
    const i32 first = next_free_slot;
    EnterGameOverScreen();
    EXPECT_EQ(banner_slot, first);
    EXPECT_EQ(game_over_prompt_slot, first + 1);
    EXPECT_EQ(next_free_slot, first + 2);
    EXPECT_EQ(PlacedSprite(banner_slot)->AnimFrame, FRAME_PANEL);
    EXPECT_EQ(PlacedSprite(banner_slot)->fYPos, 100);
    EXPECT_EQ(PlacedSprite(game_over_prompt_slot)->AnimFrame, FRAME_PROMPT);
    EXPECT_EQ(PlacedSprite(game_over_prompt_slot)->fYPos, 148);
    EXPECT_EQ(Active(game_over_prompt_slot), 1);
    EXPECT_EQ(Active(level_title_slot), 0);
    EXPECT_EQ(sprite[ZELBO]->routine, nullptr);
    EXPECT_EQ(screen_fade.active, 1);

    // With no free slot left nothing is placed.
    next_free_slot = 256;
    // An arbitrary marker; together with the routine put back below, it shows that the call
    // changes neither the slot nor the hero when the table is full.
    banner_slot = 7;
    sprite[ZELBO]->routine = BobRoutine;
    EnterGameOverScreen();
    EXPECT_EQ(banner_slot, 7);
    EXPECT_EQ(sprite[ZELBO]->routine, BobRoutine);
}

TEST_F(Screens, GameOverPromptBlinksUntilSpaceEnterOrAClick) {
    EnterGameOverScreen();
    game_mode = MODE_GAME_OVER;
    Sprite* prompt = PlacedSprite(game_over_prompt_slot);
    // No frame has this number, so the first pass counts as a change: the 4 expected below are
    // that one and three switches in just under 2 s.
    i16 last = -1;
    int changes = 0;
    for (now_ms = 20001; now_ms < 22001; now_ms += 10) {
        GameOverScreen();
        if (prompt->AnimFrame != last) changes++;
        last = prompt->AnimFrame;
        EXPECT_TRUE(last == FRAME_PROMPT || last == FRAME_PROMPT_LIT);
    }
    EXPECT_EQ(changes, 4);  // every 500 ms and a little more
    EXPECT_EQ(game_mode, MODE_GAME_OVER);

    const struct {
        i32 scan;
        i32 click;
    } ways[] = {{SCAN_SPACE, 0}, {SCAN_RETURN, 0}, {0, 1}};
    for (const auto& way : ways) {
        // Each way out leaves the mode changed and the prompt hidden, so everything is set back
        // before the next is tried.
        game_mode = MODE_GAME_OVER;
        prompt->is_active = 1;
        std::memset(key_state, 0, sizeof key_state);
        // Scan 0 means no key in this table, so the click is tried with the whole keyboard up.
        if (way.scan) key_state[way.scan] = 0x80;
        mouse_click = way.click;
        GameOverScreen();
        EXPECT_EQ(game_mode, MODE_AFTER_GAME_MENU) << way.scan;
        EXPECT_EQ(prompt->is_active, 0);
        // The click is used up here, so the menu that follows does not see it as its own.
        EXPECT_EQ(mouse_click, 0);
        // The after-game menu ignores clicks for a second.
        EXPECT_EQ(click_block_until, timeGetTime() + 1000);
    }
}

// A quick move from one button to the next clicks again: the click starts
// over instead of waiting for a free voice.
TEST_F(Screens, EachNewHoverRestartsTheClick) {
    ASSERT_TRUE(StartSoundSystem(false));
    SoundObject* click = sound_table[FindSoundIndex("Click01")].sound;
    ASSERT_NE(click, nullptr);
    title_hover = 0;
    ClickOnHoverChange();
    static i16 mixed[2 * 256];
    // Mixing 200 frames moves the click past position 0; without that, a restart could not be told
    // from a click that never moved.
    MixAudio(mixed, 200);
    ASSERT_GT(AudioBufferPosition(click->buffers[click->current]), 0u);
    ClickOnHoverChange();  // the same button: no new click
    EXPECT_GT(AudioBufferPosition(click->buffers[click->current]), 0u);
    title_hover = 1;
    ClickOnHoverChange();
    // Back at position 0 and still playing: the same sound was started over, although it had not
    // finished.
    EXPECT_EQ(AudioBufferPosition(click->buffers[click->current]), 0u);
    EXPECT_TRUE(IsSoundPlaying(click));
    StopSoundSystem();
}

}  // namespace
