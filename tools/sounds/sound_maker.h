// Makes the whole set of sounds: renders every recipe, trims the speech,
// brings everything to a common loudness, and writes the files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "recipe.h"
#include "wav_file.h"

// Loudness targets (BS.1770, LUFS): every spoken sound over its whole
// length; an effect over its loudest 400 ms, and a loop over its whole,
// as heard at the volume the game plays it at, shifted by its level=.
// No peak goes above PEAK_LIMIT as the game plays it, nor above
// FILE_PEAK_LIMIT in the file: a limiter holds the loud ones under it.
constexpr double SPEECH_LOUDNESS = -16;
constexpr double EFFECT_LOUDNESS = -20;
constexpr double PEAK_LIMIT = 0.63;       // -4 dB: room for voices to add up
constexpr double FILE_PEAK_LIMIT = 0.89;  // -1 dB

enum class Measure { WHOLE, LOUDEST };

// How a recipe's sound is measured, and its loudness so.
Measure MeasureOf(const Recipe& recipe);
double LoudnessOf(const Recipe& recipe, const Samples& s);
// dB the game turns a sound down by at a volume percentage.
double VolumeDb(int percent);
// Where the recipe's sound should measure, before the game's volume.
double TargetOf(const Recipe& recipe);
// The highest peak its file may have (of full scale).
double PeakLimitOf(const Recipe& recipe);

struct MakerOptions {
    std::string recipe_dir;
    std::string out_dir;
    std::string soundfont;
    std::string resource_source;  // optional: C++ that embeds the WAV files
};

// Brings each sound to its target loudness, its peaks held under the limit.
void Normalise(const std::vector<Recipe>& recipes, std::vector<Samples>* sounds);

// The loudness table of README.md: every sound's loudness and peak.
std::string LoudnessTable(const std::vector<Recipe>& recipes, const std::vector<Samples>& sounds);

// The source of the embedded resource table for these files.
std::string ResourceSource(const std::vector<std::string>& names, const std::vector<std::string>& paths,
                           const std::vector<size_t>& sizes, const std::vector<uint64_t>& hashes);

bool MakeAllSounds(const MakerOptions& options, std::string* error);
