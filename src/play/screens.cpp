/*
 * Runs the pause menu and the game-over screen and switches the pictures laid over the play field.
 * The pictures are sprites looked up by slot at each use, and a slot that yields no sprite is
 * skipped. An Enter function prepares a screen; PauseMenu or GameOverScreen then does one frame's
 * work per call and leaves by changing game_mode. Hover tests set title_hover, which is compared
 * with the previous frame's value to decide on the click sound.
 */
#include "play/screens.h"

#include <initializer_list>

#include "core/game_mode.h"
#include "core/state.h"
#include "graphics/palette.h"
#include "input/input.h"
#include "input/pointer.h"
#include "platform/keys.h"
#include "play/pause_flags.h"
#include "playfield/boxes.h"
#include "playfield/levels.h"
#include "playfield/salat.h"
#include "playfield/sprite.h"
#include "playfield/title_pictures.h"
#include "sound/sound.h"

i32 title_hover = -1;
i32 title_hover_prev = -1;
i32 prompt_blink_on = 0;
u32 prompt_blink_time = 0;

namespace {

constexpr u32 CLICK_BLOCK_MS = 1000;
constexpr u32 PROMPT_BLINK_MS = 500;
constexpr i32 SCREEN_PLANE = -3;
// The title screen's quit button is placed afresh under the screen's other
// sprites.
constexpr i32 TITLE_QUIT_PLANE = 2;

constexpr i32 HOVER_NONE = -1;
constexpr i32 HOVER_RESUME = 10;
constexpr i32 HOVER_QUIT_TO_TITLE = 11;

constexpr f32 TITLE_QUIT_X = 250;
constexpr f32 PAUSE_QUIT_X = 160;
constexpr f32 QUIT_Y = 170;

void SetActive(i32 slot, i32 active) {
    if (Sprite* s = PlacedSprite(slot)) s->is_active = active;
}

// The quit button serves the title and the pause menu at two places: the
// title places it afresh, the pause menu only moves it.
void PlaceTitleQuitButton() {
    if (Sprite* quit = PlacedSprite(title_quit_slot))
        InitStaticSprite(quit, TITLE_QUIT_X, QUIT_Y, 0, 0, FRAME_QUIT, nullptr, SF_SCREEN, TITLE_QUIT_PLANE, 0);
}

// Changes the position alone, so the button keeps its other settings; PlaceTitleQuitButton sets
// the title's position again.
void MovePauseQuitButton() {
    if (Sprite* quit = PlacedSprite(title_quit_slot)) {
        quit->fXPos = PAUSE_QUIT_X;
        quit->fYPos = QUIT_Y;
    }
}

void FadePalette(const u8 from[kPaletteBytes], const u8 to[kPaletteBytes]) {
    ScreenFade_Init(&screen_fade, from, to, FADE_STEPS);
    ScreenFade_Start(&screen_fade, 1);
}

bool ClickPending() { return mouse_click != 0; }

}  // namespace

void ShowTitleSprites(i32 show) {
    if (show) PlaceTitleQuitButton();
    for (const i32 slot : {title_start_slot, title_quit_slot, title_options_slot, banner_slot}) SetActive(slot, show);
    // Showing the title hides the level's own title, but hiding it does not bring that one back;
    // the caller must do so.
    if (show) ShowLevelTitle(0);
}

void ShowBanner(i32 show) { SetActive(banner_slot, show); }

void ShowLevelTitle(i32 show) { SetActive(level_title_slot, show); }

void ShowPauseButtons(i32 show) {
    if (show) MovePauseQuitButton();
    SetActive(title_quit_slot, show);
    SetActive(pause_resume_slot, show);
}

// Writes the frame on every call, so a button falls back to `normal` once the pointer leaves. A
// missing button counts as not hovered.
bool HoverButton(i32 slot, i32 x, i32 y, i16 normal, i16 lit) {
    Sprite* button = PlacedSprite(slot);
    if (!button) return false;
    const bool over = PointInBox(button->ScreenBox, x, y);
    button->AnimFrame = over ? lit : normal;
    return over;
}

// Call once a frame, after title_hover is settled. Going from -1 to 10 clicks, staying on 10 is
// silent, and so is leaving to -1; coming back to 10 clicks again.
void ClickOnHoverChange() {
    if (title_hover != HOVER_NONE && title_hover != title_hover_prev) PlayClick01();
    title_hover_prev = title_hover;
}

void EnterPauseMenu() {
    // The quiz is already shown over the darkened field.
    if (game_mode == MODE_QUIZ) {
        game_mode = MODE_PAUSED_QUIZ;
        paused_in_quiz = 1;
    } else {
        // This fade is undone on resume by the reverse one in PauseMenu; the quiz branch makes
        // neither.
        FadePalette(game_palette, dimmed_palette);
        game_mode = MODE_PAUSED;
    }
    ShowBanner(1);
    ShowLevelTitle(0);
    paused = 1;
}

void PauseMenu() {
    i32 x = 0, y = 0;
    // Without a pointer position the whole frame is skipped, and the hover state stays as it was.
    if (!GetPointerPos(&x, &y)) return;
    title_hover = HOVER_NONE;
    ShowLevelTitle(0);

    const Sprite* resume_button = PlacedSprite(pause_resume_slot);
    // EnterPauseMenu does not show the buttons; the first menu frame that finds the resume button
    // inactive does.
    if (resume_button && !resume_button->is_active) ShowPauseButtons(1);
    bool resume = false;
    if (HoverButton(pause_resume_slot, x, y, FRAME_RESUME, FRAME_RESUME_LIT)) {
        title_hover = HOVER_RESUME;
        if (ClickPending()) {
            ConsumeClick(CLICK_BLOCK_MS);
            resume = true;
        }
    }
    if (HoverButton(title_quit_slot, x, y, FRAME_QUIT, FRAME_QUIT_LIT)) {
        title_hover = HOVER_QUIT_TO_TITLE;
        if (ClickPending()) {
            // The paused level stays behind the title, and `paused` lets
            // the title's start button offer to continue it.
            game_mode = MODE_TITLE;
            // Cleared before ClickOnHoverChange, so quitting makes no hover sound and the title
            // starts with no button marked.
            title_hover = HOVER_NONE;
            ConsumeClick(CLICK_BLOCK_MS);
            ShowPauseButtons(0);
            ShowBanner(1);
        }
    }
    ClickOnHoverChange();

    // Resuming waits until here so that both buttons have been tested and the hover sound handled
    // before title_hover is cleared.
    if (!resume) return;
    title_hover = HOVER_NONE;
    if (paused_in_quiz) {
        game_mode = MODE_QUIZ;
    } else {
        game_mode = MODE_PLAY;
        FadePalette(dimmed_palette, game_palette);
    }
    ShowPauseButtons(0);
    ShowBanner(0);
    ShowLevelTitle(1);
}

void EnterGameOverScreen() {
    // With no sprite at the next free slot, the call changes nothing at all.
    if (!PlacedSprite(next_free_slot)) return;
    if (Sprite* level_banner = PlacedSprite(level_title_slot)) level_banner->is_active = 0;
    FadePalette(game_palette, dimmed_palette);
    // The hero loses his routine, so it no longer drives him behind the panel.
    if (Sprite* hero = sprite[ZELBO]) hero->routine = nullptr;

    // The centre panel and under it the blinking prompt, in the slots after
    // the level's own.
    banner_slot = 0;
    game_over_prompt_slot = 0;
    if (Sprite* panel = PlacedSprite(next_free_slot)) {
        InitStaticSprite(panel, 160, 100, 0, 0, FRAME_PANEL, nullptr, SF_SCREEN, SCREEN_PLANE, 0);
        banner_slot = next_free_slot++;
    }
    if (Sprite* prompt = PlacedSprite(next_free_slot)) {
        InitStaticSprite(prompt, 160, 148, 0, 0, FRAME_PROMPT, nullptr, SF_SCREEN, SCREEN_PLANE, 0);
        // The slot is claimed only once its sprite is set up; the panel's own increment has
        // already moved next_free_slot on to this one.
        game_over_prompt_slot = next_free_slot++;
    }
}

void GameOverScreen() {
    ShowLevelTitle(0);
    if (ClickPending() || KeyDown(SCAN_SPACE) || KeyDown(SCAN_RETURN)) {
        ConsumeClick(CLICK_BLOCK_MS);
        game_mode = MODE_AFTER_GAME_MENU;
        SetActive(game_over_prompt_slot, 0);
    }
    Sprite* prompt = PlacedSprite(game_over_prompt_slot);
    // Starting from a zero time and phase, the first frame lights the prompt. If that is at 10000
    // ms, it goes dark on the first frame after 10500.
    if (prompt && now_ms > prompt_blink_time) {
        prompt_blink_on = !prompt_blink_on;
        prompt_blink_time = now_ms + PROMPT_BLINK_MS;
        prompt->AnimFrame = prompt_blink_on ? FRAME_PROMPT_LIT : FRAME_PROMPT;
    }
}

void ResetScreenState() {
    title_hover = title_hover_prev = HOVER_NONE;
    prompt_blink_on = 0;
    prompt_blink_time = 0;
}
