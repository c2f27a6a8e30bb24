// Sine by whole degrees, for the oscillating routines.
#pragma once

#include "platform/types.h"

extern f32 sine[360];

// Fills the table; once, when play is first set up.
void BuildSineTable();

// The table entry for an angle in degrees, truncated and wrapped into 0..359.
f32 SineOfDegrees(f32 degrees);
