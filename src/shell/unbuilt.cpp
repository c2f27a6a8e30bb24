// Functions and globals of parts of the game not built yet: each has its
// final name and declaration; whoever builds one deletes it here.
#include "graphics/display.h"
#include "graphics/outside.h"
#include "play/lives.h"
#include "play/play_field.h"
#include "play/scrolly_text.h"
#include "playfield/hero_moves.h"
#include "shell/game_modes.h"
#include "shell/messages.h"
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
