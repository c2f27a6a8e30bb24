// The main window: its creation, size and the messages it handles.
#pragma once

#include "platform/events.h"
#include "platform/types.h"
#include "shell/window_icons.h"

// Attaches the window's close handling to quit requests (the window class
// itself has no counterpart here). Returns 1.
i32 RegisterMainWindowClass();
// Creates the main window, hidden. Returns 0 when it cannot be made.
i32 CreateMainWindow(i32 show_command);
// The icons the window shows in its frame and the task bar (the game's
// executable embeds them; without them the window has none).
void UseWindowIcons(const WindowIcon* large, const WindowIcon* small);

// The window procedure: handles one message.
void MainWndProc(const WindowEvent& event);
// Sends the main window a close request and handles it at once.
void SendCloseMessage();

void SetMainWindowTitle(const char* title);
// Sizes the client area to the play area times `scale` (a negative scale
// means the play area itself).
void ScaleWindow(f32 scale, i32 repaint);
// Client area of width x height, keeping the top-left corner; with `show`
// the window is shown.
void SetClientSize(i32 width, i32 height, i32 show);
// Shows the window maximised.
void ShowMainWindowMaximized();
