// What the display code takes from the rest of the game (window, shell,
// input, play). Declared here until those subsystems have their headers;
// the bodies still to be built live in shell/unbuilt.cpp.
#pragma once

#include "platform/clock.h"
#include "play/play_field.h"
#include "playfield/random.h"
#include "shell/frame_timing.h"
#include "shell/game_modes.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "platform/types.h"

extern i32 closing;      // a close was accepted; nothing more is presented
extern i32 mouse_moved;  // the pointer has moved over the window
extern i32 mouse_click;
extern i32 soft_blit;    // option: byte copies instead of blits
extern i32 color_reset;  // option: attach the palette again every frame

const char* RawCommandLine();
bool MainWindowMinimised();
void HideMainWindow();
void SetMainWindowClientSize(i32 width, i32 height);
void GetMainWindowClientSize(i32* width, i32* height);
void FollowHero();
