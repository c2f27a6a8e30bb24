// WAVE sounds inside the executable: finding one by name and reading its
// RIFF block in memory.
#pragma once

#include "platform/audio.h"
#include "platform/types.h"

// Walks the RIFF block of `size` bytes for its "fmt " and "data" chunks.
// Each output is optional; those given are cleared first, then pointed
// into the block. False for anything that is not a whole, readable WAVE
// block: nothing is ever read outside it.
bool ParseWave(const u8* block, u32 size, const u8** format, u32* format_size, const u8** data, u32* data_size);

// The sample layout from a "fmt " chunk's payload: integer PCM only.
bool ReadWaveFormat(const u8* format, u32 format_size, AudioFormat* out);

// Looks up the named WAVE resource (any letter case) and parses it.
bool FindWaveResource(const char* name, AudioFormat* format, const u8** data, u32* data_size);
