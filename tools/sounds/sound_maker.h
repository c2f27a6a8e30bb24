// Makes the whole set of sounds: renders every recipe, trims the speech,
// brings everything to a common loudness, and writes the files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "recipe.h"
#include "wav_file.h"

// Made sounds sit at this short-term loudness (RMS of the loudest 50 ms),
// speech as a set near it; no peak goes above PEAK_LIMIT.
constexpr double TARGET_LOUDNESS = 0.14;
constexpr double PEAK_LIMIT = 0.7;  // -3 dB: room for voices to add up

struct MakerOptions {
    std::string recipe_dir;
    std::string out_dir;
    std::string soundfont;
    std::string resource_source;  // optional: C++ that embeds the WAV files
};

// Scales each made sound to the common loudness (shifted by its level)
// and the speech together by one gain; no sound's peak passes the limit.
void Normalise(const std::vector<Recipe>& recipes, std::vector<Samples>* sounds);

// The source of the embedded resource table for these files.
std::string ResourceSource(const std::vector<std::string>& names, const std::vector<std::string>& paths,
                           const std::vector<size_t>& sizes, const std::vector<uint64_t>& hashes);

bool MakeAllSounds(const MakerOptions& options, std::string* error);
