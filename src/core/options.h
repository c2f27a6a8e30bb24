// The player's options that the game reads while it runs; the settings file
// keeps them between runs.
#pragma once

#include "platform/types.h"

// The drum loop's volume in percent, 0..100.
extern i32 drum_volume;
extern i32 mouse_adjust;  // correct the pointer position in full screen
extern i32 soft_blit;     // plain byte copies in place of blits (the backdrop copy)
extern i32 color_reset;   // attach the palette again on every frame outside fades
extern i32 auto_speed;    // the time step follows the measured frame time
extern i32 digit_style;   // score digits: 0 Eastern, 1 Western

// Set from the command line only, never kept.
extern i32 async_blit;  // present without waiting for the display's refresh
extern i32 skip_salat;  // reaching the green book ends the level at once

// The options' first-start values (the launch dialog's "Restore defaults").
// Software copying keeps its value.
void SetDefaultOptions();
