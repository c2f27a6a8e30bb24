// --measure and --memory-log: what each frame costs beside the least any
// frame must do, and the memory a long run holds.
#pragma once

#include <string>

#include "platform/types.h"

void ResetMeasurements();
// Around each frame: the frame's time with the conversion of its picture
// to display colours, and one copy floor sampled after it.
void StartMeasuredFrame();
void EndMeasuredFrame(u32 frames_run);
// The medians, their ratio and the peak memory, on standard output.
void PrintMeasurements();

// After every minute of game time (frames of `frame_ms`), one "minute KB"
// line of resident memory added to `path`; false when it cannot be written.
bool LogMemory(const std::string& path, i32 frame_ms, u32 frame);
