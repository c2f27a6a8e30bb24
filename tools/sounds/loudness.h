// Loudness as BS.1770 measures it (libebur128): K-weighted, in LUFS, so
// that sounds of different pitch and length are matched as a listener
// hears them, not by their raw power.
#pragma once

#include "wav_file.h"

// The loudness of the whole sound, gated (speech, loops).
double IntegratedLoudness(const Samples& s);
// The loudest 400 ms of the sound (short effects): a sound shorter than
// that is measured over 400 ms, as the ear sums a short sound.
double MomentaryLoudness(const Samples& s);
// Sample peak in dB of full scale.
double PeakDb(const Samples& s);
