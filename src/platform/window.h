// The game window: start-up of the video system, the one main window and
// its size, title and state.
#pragma once

#include "platform/types.h"

// Starts video and event handling. Headless runs use SDL's dummy video and
// audio drivers, so they need no display and no sound device.
bool StartPlatform(bool headless);
// At exit: closes the window. A later StartPlatform chooses headless anew.
void StopPlatform();
bool PlatformHeadless();
// Brings the game's window (or the launch dialog) to the front when another
// start of the game asked for it; the event pumps call it.
void AnswerFrontRequest();
// True when video can be used. Sound is optional: without a device the
// game plays silently.
bool PlatformMediaReady();

// Creates the main window, hidden, with a client area of width x height.
// A resizable window has a frame the player can drag; a fixed one cannot be
// resized (the full-screen style).
bool CreateGameWindow(const char* title, i32 width, i32 height, bool resizable);
void DestroyGameWindow();
bool GameWindowExists();

void SetGameWindowTitle(const char* title);
// The window's icons, large and small, as 0xAARRGGBB pixels, rows top to
// bottom. The desktop picks the size it shows.
void SetGameWindowIcons(const u32* large, i32 large_width, i32 large_height, const u32* small, i32 small_width,
                        i32 small_height);
// The title the window shows ("" without a window).
const char* GameWindowTitle();
void ShowGameWindow(bool show);
void MaximizeGameWindow();

// Resizes the window so its client area is width x height, keeping its
// top-left corner.
void SetGameWindowClientSize(i32 width, i32 height);
bool GetGameWindowClientSize(i32* width, i32* height);
// The window's outer rectangle on the desktop (right and bottom exclusive).
bool GetGameWindowRect(i32* left, i32* top, i32* right, i32* bottom);

bool GameWindowMaximized();
bool GameWindowMinimized();

// Full screen over the whole desktop, or back to the window. The window's
// own state is the one answer to "is the picture shown full screen": the
// presentation and the pointer both ask GameWindowFullscreen.
void SetGameWindowFullscreen(bool fullscreen);
bool GameWindowFullscreen();
// Moves the desktop's pointer to a client-area pixel.
void WarpPointerInWindow(i32 x, i32 y);
// Whether the player can drag the window's frame to resize it.
void SetGameWindowResizable(bool resizable);
// Where the client area's top-left corner is on the desktop.
bool GetGameWindowClientOrigin(i32* x, i32* y);
