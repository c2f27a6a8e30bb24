// The scrolling on-screen message box.
#pragma once

#include "platform/types.h"

// The per-frame drawing step, after the back buffer is unlocked. Returns 1
// when something was copied.
i32 ScrollyText_BlitEx();

// Shows `text` in the message box for ms milliseconds. Returns 1.
i32 ShowMessage(const char* text, u32 ms);
