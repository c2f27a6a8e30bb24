#include "play/lives.h"

i32 power = 0;
i32 lives = 0;
i32 power_marks[12] = {};
i32 ohdm_active = 0;
i32 infinite_lives = 0;
i16 restart_pending = 0;
