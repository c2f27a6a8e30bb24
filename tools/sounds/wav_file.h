// Mono sound as floats in -1..1 at one rate, and 16-bit WAV files.
#pragma once

#include <string>
#include <vector>

constexpr int SOUND_RATE = 22050;

using Samples = std::vector<float>;

// Reads 16-bit integer PCM (any channel count, mixed down to mono); the
// rate must be SOUND_RATE.
bool ReadWav(const std::string& path, Samples* out, std::string* error);
// Writes 16-bit mono at SOUND_RATE, rounding and clipping.
bool WriteWav(const std::string& path, const Samples& samples, std::string* error);
// The bytes of such a file.
std::vector<unsigned char> WavBytes(const Samples& samples);
