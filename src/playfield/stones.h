// The hero's stones.
#pragma once

#include "platform/types.h"

// Places the four plain and the four heat-seeking stones from `first_slot`;
// returns the next free slot.
i32 MakeStonePools(i32 first_slot);
