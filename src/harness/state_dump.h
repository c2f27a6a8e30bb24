// A plain-text picture of the game state, one "name value" line per fact,
// for tests and for whoever chases a bug in a recorded run.
#pragma once

#include <string>

#include "platform/types.h"

// The dump after `frame` frames.
std::string FormatStateDump(u32 frame);
bool WriteStateDump(const char* path, u32 frame, std::string* error);
