// The WAVE resources the build embeds in the executable: the sounds made by
// tools/sounds from data/sounds. The table itself is generated.
#pragma once

#include "platform/types.h"

struct WaveResource {
    const char* name;
    const u8* bytes;
    u32 size;
};

extern const WaveResource wave_resources[];
extern const i32 wave_resource_count;
