// Functions and globals of parts of the game not built yet: each has its
// final name and declaration; whoever builds one deletes it here.
#include "core/messages.h"
#include "core/state.h"
#include "frontend/menu_widgets.h"
#include "frontend/menus.h"
#include "frontend/players.h"
#include "graphics/backdrop.h"
#include "graphics/display.h"
#include "graphics/scrolly_text.h"
#include "graphics/text.h"
#include "play/game_start.h"
#include "play/hero_control.h"
#include "play/lives.h"
#include "play/play_field.h"
#include "play/score.h"
#include "play/screens.h"
#include "playfield/ground.h"
#include "playfield/hero_moves.h"
#include "playfield/hero_sequences.h"
#include "playfield/salat.h"
#include "playfield/stones.h"
#include "quiz/quiz.h"
#include "shell/game_modes.h"
#include "shell/launch_dialog.h"
#include "shell/settings.h"
#include "sound/sound.h"




// Salat, banner, final scene, title pictures and quiz tokens; the slots
// they would take are kept free.
i32 level_title_slot = 0;
void TouchBook(Sprite*) {}
void TitleBanner(i32) {}
void BannerRoutine(Sprite*) {}
i32 StartFinalScene() { return 100; }
i32 PlaceQuizTokens(i32 first_slot) { return first_slot + 8; }
void ShowQuizToken(i32) {}

// Game start, the screens beside play, the quiz, the command line.

// Play.

