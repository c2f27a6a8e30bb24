// The settings file: options, players and hiscores in one block.
#pragma once

#include "platform/types.h"

// The drum loop's volume in percent, 0..100.
extern i32 drum_volume;
