// Functions and globals of parts of the game not built yet: each has its
// final name and declaration; whoever builds one deletes it here.
#include "graphics/backdrop.h"
#include "graphics/display.h"
#include "graphics/outside.h"
#include "input/input.h"
#include "play/game_start.h"
#include "play/hero_control.h"
#include "play/score.h"
#include "play/lives.h"
#include "play/play_field.h"
#include "play/scrolly_text.h"
#include "playfield/ground.h"
#include "playfield/hero_moves.h"
#include "playfield/hero_sequences.h"
#include "playfield/salat.h"
#include "playfield/stones.h"
#include "play/screens.h"
#include "quiz/quiz.h"
#include "shell/command_words.h"
#include "shell/game_modes.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "sound/sound.h"

i32 game_mode = 0;
i32 screen_xpos = 0;
i32 screen_ypos = 0;
i32 far_planes_on = 0;
OutlineColourCycle outline_cycle = {64, 64, 79, 20, 0, 1};
i32 invincibility_notice = 0;

i32 closing = 0;
i32 mouse_moved = 0;
i32 mouse_click = 0;
i32 soft_blit = 0;
i32 color_reset = 0;

void RequestQuit(const char*, ...) {}
void ErrorBox(const char*, ...) {}
void PlayTableSound(Sprite*, i32) {}
void SetShieldLoop(i32) {}
i32 ShowMessage(const char*, u32) { return 1; }
void DyingRoutine(Sprite*) {}

const char* RawCommandLine() { return ""; }
bool MainWindowMinimised() { return false; }
void HideMainWindow() {}
void SetMainWindowClientSize(i32, i32) {}
// The window at its start-up size, twice the default play area.
void GetMainWindowClientSize(i32* width, i32* height) {
    *width = 640;
    *height = 400;
}
void FollowHero() {}
// Sound effects, loops and speech.
i32 FindSoundIndex(const char*) { return -1; }
void SetBurningLoop(i32) {}
void SetLavaLoop(i32) {}
void SetExplosionSound(Sprite*, i32, i32) {}
void SetDrumVolume(i32) {}
void SayLetter(Sprite*, i32) {}
void SayPhrase(Sprite*, const char*) {}
i32 drum_volume = 100;

// The play field's frame: camera limits, the hero snapshot, timed calls.
i16 scroll_x_on = 0;
i16 scroll_y_on = 0;
i16 max_screen_xpos = 0;
i16 max_screen_ypos = 0;
f32 hero_x = 0;
f32 hero_y = 0;
i16 main_loop_counter = 0;
void ClearTimedCalls() {}
void SetCameraLimits(i32, i32) {}
u32 score_blink_until = 0;
u8 key_state[256] = {};

// Ground, lifts and the hero's moves; his control and stones.
i32 key_taken = 0;
u32 spring_until = 0;
LiftRecord lift_records[NUM_LIFTS] = {};
const i16 LIFT_SEQ[] = {34, 120, -1, 0};
const i16 WALK_RIGHT_SEQ[] = {25, 12, 27, 12, -1, 0};
const i16 WALK_LEFT_SEQ[] = {26, 12, 28, 12, -1, 0};
void LiftRoutine(Sprite*) {}
void RemoveFloorLines(const ScreenRect&) {}
void RemoveCeilingLines(const ScreenRect&) {}
f32 hero_max_x = 0;
f32 hero_max_y = 0;
u32 air_boost_until = 0;
i32 LoadHero() { return 0; }
i32 homing_stones = 0;
// The eight stone slots are kept free.
i32 MakeStonePools(i32 first_slot) { return first_slot + 8; }

// Salat, banner, final scene, title pictures and quiz tokens; the slots
// they would take are kept free.
i32 level_complete = 0;
i32 level_title_slot = 0;
void TouchBook(Sprite*) {}
void TitleBanner(i32) {}
void BannerRoutine(Sprite*) {}
i32 StartFinalScene() { return 100; }
i32 PlaceTitlePictures(i32 first_slot) { return first_slot + 5; }
i32 PlaceQuizTokens(i32 first_slot) { return first_slot + 8; }

// Game start, the screens beside play, the quiz, the command line.
i32 level = 0;
i32 attempt = 0;
void ShowTitleSprites(i32) {}
void ShowBanner(i32) {}
void ShowLevelTitle(i32) {}
i32 quiz_state = 0;
void ApplyCommandLineOptions() {}
u32 dying_phrase_time = 0;
