#include "playfield/salat.h"

i32 level_complete = 0;
