// 8-bit palette PNG files: screenshots of the game and the asset tools'
// previews and inputs.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

// Writes width x height colour indices (rows `pitch` bytes apart) with the
// 256-entry RGB palette. Returns false and fills `error` when it cannot.
bool WritePng8(const char* path, int width, int height, const u8* pixels, int pitch,
               const u8 palette[768], std::string* error);

struct Png8 {
    int width = 0;
    int height = 0;
    std::vector<u8> pixels;  // width * height colour indices
    u8 palette[768] = {};    // unused entries stay black
};

// Reads a palette PNG of 8 bits or fewer per pixel. Anything else (true
// colour, grey with alpha, a broken file) is refused with a message.
bool ReadPng8(const char* path, Png8* out, std::string* error);
