// What a web browser's page needs from the game and gives it. Built for
// the desktop these do nothing: there the game owns its loop and its disk.
#pragma once

// The message loop looks at its queue at every turn; in a browser that is
// where the page gets its turn: after a frame was shown the game waits for
// the browser's next animation frame (the browser paints and gathers the
// input meanwhile), and a run of turns that showed nothing still lets the
// page in now and then, so it never hangs.
void GiveBrowserItsTurn();
// A frame was shown: the next turn waits for the next animation frame.
void NoteFramePresented();
// Waits up to `ms`, letting the page run (the loop's idle wait).
void SleepInBrowser(int ms);

// How the game saves its settings. A page can be closed or reloaded at any
// moment, without the end of the loop where a desktop game saves, so in a
// browser this is called whenever the page is hidden or left, and every
// few seconds between frames besides (it does nothing when nothing changed).
void SetPageSaveHandler(void (*save)());

// Writes the settings folder through to the browser's storage; the page
// mounted it there before the game started.
void PersistConfigDir();

// What the page's tests read as the game's state (text, one fact a line).
void SetPageStateSource(const char* (*source)());

// The game is over with exit code `code`. A page's main() returns early
// (the first wait for the browser unwinds it), so the page learns of the
// real end only through this. The page keeps the last picture.
void EndPageRun(int code);
