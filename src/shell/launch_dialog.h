// The options dialog shown before the game window opens.
#pragma once

#include "platform/types.h"

// -1 when the player chose Quit, 0 when a display was chosen.
i32 RunLaunchOptionsDialog();
