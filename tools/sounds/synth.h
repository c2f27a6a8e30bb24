// Turns a recipe into samples: oscillators, noise, crackle and bubbles made
// here, instrument notes and drums rendered by FluidSynth.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "recipe.h"
#include "wav_file.h"

struct Note {
    double time = 0;      // seconds
    int key = 60;         // MIDI key
    double duration = 0;  // seconds
    int velocity = 100;
};

// Renders notes on a General MIDI program (drums: the percussion channel)
// for `seconds`, tails included.
using NoteRenderer = std::function<bool(const std::vector<Note>& notes, int program, bool drums, double seconds,
                                        Samples* out, std::string* error)>;

// Mixes the recipe's layers. Loops come out exactly `length` long and
// seamless; other sounds may ring past their length. Not yet normalised.
bool RenderRecipe(const Recipe& recipe, const NoteRenderer& notes, Samples* out, std::string* error);

double Peak(const Samples& s);
// Cuts silence below `threshold` (of full scale) from the ends, keeping a
// short margin, with tiny fades so no end clicks.
void TrimSilence(Samples* s, double threshold, bool front);
// Raised-cosine fades over the first and last seconds given.
void FadeEnds(Samples* s, double in_seconds, double out_seconds);
// Holds every peak under `limit` (of full scale) with little change to the
// sound: the gain falls just before a peak and comes back over 60 ms.
void LimitPeaks(Samples* s, double limit);
