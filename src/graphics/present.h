// Putting a finished frame on the screen, stepping the palette fade on the
// way, and the plain byte copy that stands in for blits on request.
#pragma once

#include "platform/surface.h"
#include "platform/types.h"
extern u32 present_times[3];

void WinScreenDumpA();
i32 BlitFromBackToMiddle();
DDResult SoftBlit(const DDRect* dst_rect, DDSurface* dst, const DDRect* src_rect, DDSurface* src);
