// Putting a finished frame on the screen, stepping the palette fade on the
// way, and the plain byte copy that stands in for blits on request.
#pragma once

#include "platform/surface.h"
#include "platform/types.h"
#include "shell/frame_timing.h"  // interval_per_32, kept here

extern i32 force_present;  // present the next frame even if it would be skipped
extern i32 present_count;  // presentations attempted since start
extern u32 present_times[3];

void WinScreenDumpA();
// A display that has just started has presented nothing yet: the count
// and the time marks start again.
void ResetPresentTiming();
i32 BlitFromBackToMiddle();
DDResult SoftBlit(const DDRect* dst_rect, DDSurface* dst, const DDRect* src_rect, DDSurface* src);
