// Functions and globals of parts of the game not built yet: each has its
// final name and declaration; whoever builds one deletes it here.
#include "graphics/display.h"
#include "play/lives.h"
#include "play/play_field.h"
#include "play/scrolly_text.h"
#include "playfield/hero_moves.h"
#include "shell/game_modes.h"
#include "shell/messages.h"
#include "sound/sound.h"

i32 game_mode = 0;
i32 screen_width = GWIDTH;
i32 screen_height = GHEIGHT;
u8* back_pixels = nullptr;
i32 back_pitch = 0;
i32 screen_xpos = 0;
i32 screen_ypos = 0;
i32 far_planes_on = 0;
OutlineColourCycle outline_cycle = {64, 64, 79, 20, 0, 1};
i32 invincibility_notice = 0;

void RequestQuit(const char*, ...) {}
void ErrorBox(const char*, ...) {}
void PlayTableSound(Sprite*, i32) {}
void SetShieldLoop(i32) {}
i32 ShowMessage(const char*, u32) { return 1; }
void DyingRoutine(Sprite*) {}
