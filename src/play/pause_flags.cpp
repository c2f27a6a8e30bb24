/*
 * Defines the shared pause flags, both zero at program start.
 */
#include "play/pause_flags.h"

i32 paused = 0;
i32 paused_in_quiz = 0;
