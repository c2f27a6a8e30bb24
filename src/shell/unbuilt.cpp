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
i32 invincibility_notice = 0;

i32 closing = 0;
i32 soft_blit = 0;
i32 color_reset = 0;

void RequestQuit(const char*, ...) {}
void ErrorBox(const char*, ...) {}
void PlayTableSound(Sprite*, i32) {}
void SetShieldLoop(i32) {}
i32 ShowMessage(const char*, u32) { return 1; }

const char* RawCommandLine() { return ""; }
bool MainWindowMinimised() { return false; }
void HideMainWindow() {}
void SetMainWindowClientSize(i32, i32) {}
// The window at its start-up size, twice the default play area.
void GetMainWindowClientSize(i32* width, i32* height) {
    *width = 640;
    *height = 400;
}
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
u32 score_blink_until = 0;

// Ground, lifts and the hero's moves; his control and stones.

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
void ShowStatus(u32, const char*, ...) {}
void DrawPowerGauge() {}
void DrawLives() {}
void DrawScore() {}
