/*
 * Holds the picture size, 320 by 200 until something changes it.
 */
#include "core/play_area.h"

i32 screen_width = GWIDTH;
i32 screen_height = GHEIGHT;
