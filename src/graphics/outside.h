// What the display code takes from the rest of the game (window, shell,
// input, play). Declared here until those subsystems have their headers;
// the bodies still to be built live in shell/unbuilt.cpp.
#pragma once

#include "input/pointer.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/types.h"
#include "play/play_field.h"
#include "playfield/random.h"
#include "shell/frame_timing.h"
#include "shell/game_modes.h"
#include "shell/main_window.h"
#include "shell/messages.h"
#include "shell/shell_state.h"

extern i32 soft_blit;    // option: byte copies instead of blits
extern i32 color_reset;  // option: attach the palette again every frame

void FollowHero();
