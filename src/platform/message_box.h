// Modal message boxes: a notice with OK, or a question with OK and Cancel.
#pragma once

#include "platform/types.h"

enum : i32 {
    BOX_OK = 0,               // one OK button
    BOX_OK_CANCEL = 1,        // OK and Cancel
    BOX_ICON_QUESTION = 0x20,
    BOX_ICON_INFORMATION = 0x40,
};

enum : i32 {
    ANSWER_OK = 1,
    ANSWER_CANCEL = 2,
};

// Shows the box and waits for the answer. With `over_window` the box belongs
// to the game window; otherwise it stands alone on the desktop.
// Returns ANSWER_OK or ANSWER_CANCEL.
i32 ShowMessageBox(bool over_window, const char* text, const char* caption, i32 style);

// Replaces the boxes, for runs without a display and for tests. The handler
// gets what the box would show and gives the answer. Null restores the boxes.
using MessageBoxHandler = i32 (*)(const char* text, const char* caption, i32 style);
void SetMessageBoxHandler(MessageBoxHandler handler);

// A handler for runs without a display: writes the text to stderr and
// answers OK.
i32 PrintMessageBox(const char* text, const char* caption, i32 style);
