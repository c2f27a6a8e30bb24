// The options dialog shown before the game window opens, with the splash
// picture above it: windowed or full screen, the technical options, a
// quick guide, Quit. SDL has no dialogs of the desktop's own, so the game
// draws this one itself, in a window of its own.
#pragma once

#include "platform/types.h"

// -1 when the player chose Quit, 0 when a display was chosen.
i32 RunLaunchOptionsDialog();

// The guide shown in the dialog: 44 lines, each ending in CR LF, and one
// more CR LF at the end.
extern const char* const launch_help_text;

// The dialog's controls, by the names scripts use.
enum LaunchControl : i32 {
    LAUNCH_WINDOWED,
    LAUNCH_FULL_SCREEN,
    LAUNCH_ADVANCED,
    LAUNCH_QUIT,
    LAUNCH_EASTERN,
    LAUNCH_WESTERN,
    LAUNCH_SOFT_BLIT,
    LAUNCH_AUTO_SPEED,
    LAUNCH_COLOR_RESET,
    LAUNCH_MOUSE_ADJUST,
    LAUNCH_RESTORE_DEFAULTS,
    LAUNCH_CONTROLS,
};
// The control with this name ("windowed", "fullscreen", "advanced",
// "quit", "eastern", "western", "softblit", "autospeed", "colorreset",
// "mouseadjust", "restore"), or -1.
i32 LaunchControlByName(const char* name);
// The centre of a control in the dialog window's client pixels.
bool LaunchControlCentre(i32 control, i32* x, i32* y);
extern i32 dialog_unfolded;

// Called once per turn of the dialog once it is drawn (turn counts from 1),
// for scripted runs and tests.
using LaunchDialogHook = void (*)(i32 turn);
void SetLaunchDialogHook(LaunchDialogHook hook);
