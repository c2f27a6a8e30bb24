/*
 * Measures mono samples with libebur128, either gated over the whole sound or as the highest
 * momentary value, and never reports less than SILENT. The two loudness functions differ only in
 * the mode they pass to Measure, while PeakDb reads the samples directly.
 */
#include "loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double SILENT = -70;  // LUFS: what a silent sound measures as

double Measure(const Samples& s, int mode) {
    ebur128_state* state = ebur128_init(1, SOUND_RATE, mode);
    if (!state) return SILENT;
    // The window slides on past the end, so a short sound is measured whole.
    std::vector<float> padded(s.begin(), s.end());
    padded.resize(padded.size() + SOUND_RATE * 4 / 10, 0.0f);
    double loudness = SILENT;
    double best = -HUGE_VAL;
    if (mode == EBUR128_MODE_I) {
        ebur128_add_frames_float(state, padded.data(), padded.size());
        if (ebur128_loudness_global(state, &loudness) != EBUR128_SUCCESS) loudness = SILENT;
    } else {
        // Momentary loudness every 10 ms.
        const size_t hop = SOUND_RATE / 100;
        // The last hop may be shorter, so the read stays inside the padded buffer.
        for (size_t at = 0; at < padded.size(); at += hop) {
            ebur128_add_frames_float(state, padded.data() + at, std::min(hop, padded.size() - at));
            double m = 0;
            if (ebur128_loudness_momentary(state, &m) == EBUR128_SUCCESS) best = std::max(best, m);
        }
        loudness = best;
    }
    ebur128_destroy(&state);
    // Minus infinity, from a `best` that was never raised or from a sound gated away entirely,
    // becomes SILENT here.
    return std::isfinite(loudness) ? std::max(loudness, SILENT) : SILENT;
}

}  // namespace

double IntegratedLoudness(const Samples& s) { return Measure(s, EBUR128_MODE_I); }

double MomentaryLoudness(const Samples& s) { return Measure(s, EBUR128_MODE_M); }

double PeakDb(const Samples& s) {
    double peak = 0;
    for (float v : s) peak = std::max(peak, double(std::fabs(v)));
    // Silence gives minus infinity; a peak of 0.5 gives about -6 dB.
    return peak > 0 ? 20 * std::log10(peak) : -HUGE_VAL;
}
