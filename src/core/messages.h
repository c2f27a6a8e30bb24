// Messages to the player and the ways the game ends itself.
#pragma once

#include "platform/types.h"

#define ZELBO_PRINTF(fmt_index, first_arg) __attribute__((format(printf, fmt_index, first_arg)))

// The main window's close request, handled at once; set by the shell when
// it registers the window. Until then a quit request only records its reason.
extern void (*close_request_handler)();

// Ends the game through a close request to the main window. The reason
// (may be null) is never shown; it goes to stderr for whoever maintains
// the game.
void RequestQuit(const char* format, ...) ZELBO_PRINTF(1, 2);
// RequestQuit with "text\ndetail", the text alone, or an empty reason.
void QuitWithError(const char* text, const char* detail);

// The game cannot go on (a data file cannot be loaded, a debug word asks
// for what does not exist): says what and why, once (in a box in either
// display, since play ends here; on stderr when there is no display), sets
// error_stop and ends the game. Later calls add nothing.
void StopWithError(const char* format, ...) ZELBO_PRINTF(1, 2);

// A message box with OK, in the windowed display only.
void ErrorBox(const char* format, ...) ZELBO_PRINTF(1, 2);
// A question with OK and Cancel, in the windowed display only: returns 1
// for OK, 2 for Cancel, -1 in full screen without asking.
i32 AskOkCancel(const char* format, ...) ZELBO_PRINTF(1, 2);

// The window title. A blank title shows the game's name instead, so the
// desktop's window list never shows an empty one.
void SetWindowTitle(const char* text);
// A status text for ms milliseconds: the window title when windowed, the
// top message in full screen.
void ShowStatus(u32 ms, const char* format, ...) ZELBO_PRINTF(2, 3);
// The top message of the play screen, shown until now_ms + ms; a null
// format empties it.
void SetTopMessage(u32 ms, const char* format, ...) ZELBO_PRINTF(2, 3);
// The debug text drawn every frame while not empty; a null format empties
// it. The duration is not used.
void SetDebugText(u32 ms, const char* format, ...) ZELBO_PRINTF(2, 3);
