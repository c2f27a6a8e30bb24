// Windows beside the game's own, shown before it opens: the launch
// dialog and the splash picture above it. Each shows an 8-bit picture
// through a palette, and reports the pointer, keys and its close button.
#pragma once

#include "platform/types.h"

enum : i32 {
    TOOL_SPLASH = 0,
    TOOL_DIALOG = 1,
    TOOL_WINDOWS = 2,
};

// The desktop's size in pixels.
bool DesktopSize(i32* width, i32* height);

// Opens window `which` at (x, y) on the desktop with a client area of
// width x height; a borderless one has no frame or title bar.
bool OpenToolWindow(i32 which, const char* title, i32 x, i32 y, i32 width, i32 height, bool borderless);
void CloseToolWindow(i32 which);
// Brings every open tool window to the front (another start of the game
// asked for it).
void RaiseToolWindows();
bool ToolWindowOpen(i32 which);
void SetToolWindowSize(i32 which, i32 width, i32 height);
void SetToolWindowPosition(i32 which, i32 x, i32 y);
// Where the window's client area is on the desktop, and its size.
bool ToolWindowPlace(i32 which, i32* x, i32* y, i32* width, i32* height);
// Shows the picture, one to one, in the window.
bool PresentToolWindow(i32 which, const u8* pixels, i32 width, i32 height, i32 pitch, const u8 palette[768]);
// Writes the picture last shown in the window as a PNG.
bool SaveToolWindowPicture(i32 which, const char* path);

enum ToolEventType : i32 {
    TOOL_EVENT_MOVE,         // x, y in the window's client pixels
    TOOL_EVENT_BUTTON_DOWN,  // left button; x, y
    TOOL_EVENT_BUTTON_UP,
    TOOL_EVENT_WHEEL,        // y: steps, up positive
    TOOL_EVENT_KEY_DOWN,     // vkey; ctrl: a Ctrl key was held
    TOOL_EVENT_CLOSE,        // the window's close button
    TOOL_EVENT_QUIT,         // the system asks the program to end
};

struct ToolEvent {
    i32 which = 0;
    ToolEventType type = TOOL_EVENT_MOVE;
    i32 x = 0;
    i32 y = 0;
    i32 vkey = 0;
    i32 ctrl = 0;
};

// Takes the next event of the tool windows, waiting up to wait_ms for one.
bool NextToolEvent(ToolEvent* event, i32 wait_ms);

// Scripted input for tests: a left click at a client pixel of the window.
bool PostToolClick(i32 which, i32 x, i32 y);
// ... and its close button.
bool PostToolClose(i32 which);

// Puts text on the desktop's clipboard.
bool CopyTextToClipboard(const char* text);
