// The scrolling on-screen message box.
#pragma once

#include "platform/types.h"

// The per-frame drawing step, after the back buffer is unlocked. Returns 1
// when something was copied.
i32 ScrollyText_BlitEx();

extern i32 message_on;     // the box is shown
extern u32 message_until;  // now_ms after which the box switches itself off; 0 = no limit

// Switches the box off and empties it.
void ResetMessageBox();
// Renders the formatted text into the box's strip; 0 when it cannot.
i32 RenderMessageText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Shows `text` in the message box for ms milliseconds. Returns 1.
i32 ShowMessage(const char* text, u32 ms);
