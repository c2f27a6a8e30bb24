/*
 * Checks that a recording fits the animation it is played over. One side adds up the ticks of the
 * salat sequence to get the times of the head turns; the other scans the samples for the stretches
 * that can be heard. Both count in ms from the turn to the right, so the test can compare them
 * directly, and a change to either the sequence or the recording can break it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio.h"
#include "playfield/hero_sequences.h"
#include "playfield/sprite.h"
#include "sound/wave.h"

namespace {

constexpr i16 TURN_RIGHT_FRAME = 66;
constexpr i16 TURN_LEFT_FRAME = 67;

// When, in ms from the turn to the right, each of the salat's salaam
// entries starts and ends, and when the level is complete.
struct SalaamTimes {
    // A time stays 0 when its entry is not found, which the test's first ASSERTs catch.
    u32 left_start = 0, left_end = 0, level_done = 0;
};

SalaamTimes TimesOfTheSalat() {
    SalaamTimes t;
    bool from_right = false;
    u32 at = 0;
    // The sequence is pairs of frame and ticks, ended by a negative frame. Entries before the turn
    // to the right are skipped without adding time, so that turn is at 0.
    for (const i16* e = SEQ_SALAT; e[0] >= 0; e += 2) {
        if (e[0] == TURN_RIGHT_FRAME) from_right = true;
        if (!from_right) continue;
        if (e[0] == TURN_LEFT_FRAME) t.left_start = at;
        // The cue stands where the ticks would be, so it must be caught before the sum below or it
        // would be counted as time.
        if (e[1] == SALAT_LEVEL_DONE_CUE) {
            t.level_done = at;
            break;
        }
        at += static_cast<u32>(e[1]) * ANIM_TICK_MS;
        if (e[0] == TURN_LEFT_FRAME) t.left_end = at;
    }
    return t;
}

// The spans (ms) where a spoken sound is heard: 10 ms windows above -40 dB
// of its peak, gaps under 150 ms (between words) bridged.
std::vector<std::pair<u32, u32>> HeardSpans(const u8* data, u32 size) {
    std::vector<i32> v;
    // Starts at 1, not 0, so that pure silence gives no spans: 0 * 100 < 1 skips the window, where
    // 0 < 0 would not.
    i32 peak = 1;
    for (u32 i = 0; i + 1 < size; i += 2) {
        v.push_back(static_cast<i16>(data[i] | (data[i + 1] << 8)));
        peak = std::max(peak, std::abs(v.back()));
    }
    const u32 window = AUDIO_RATE / 100;
    std::vector<std::pair<u32, u32>> spans;
    for (u32 w = 0; w * window < v.size(); w++) {
        i32 loudest = 0;
        for (u32 i = w * window; i < std::min<size_t>(v.size(), (w + 1) * window); i++)
            loudest = std::max(loudest, std::abs(v[i]));
        // -40 dB is a hundredth of the amplitude: with a peak of 20000 a window needs a sample of
        // at least 200.
        if (loudest * 100 < peak) continue;
        const u32 ms = w * 10;
        // A window at 300 ms after a span ending at 160 leaves a gap of 140 and stretches that
        // span to 310; a gap of 150 starts a new one.
        if (!spans.empty() && ms - spans.back().second < 150)
            spans.back().second = ms + 10;
        else
            spans.push_back({ms, ms + 10});
    }
    return spans;
}

TEST(SpokenSounds, TheTwoGreetingsComeWithTheHeadTurnsAndEndBeforeTheLevel) {
    const SalaamTimes salat = TimesOfTheSalat();
    ASSERT_GT(salat.left_start, 0u);
    ASSERT_GT(salat.level_done, salat.left_end);
    AudioFormat format;
    const u8* data = nullptr;
    u32 size = 0;
    ASSERT_TRUE(FindWaveResource("Salaamx2", &format, &data, &size));
    const std::vector<std::pair<u32, u32>> said = HeardSpans(data, size);
    ASSERT_EQ(said.size(), 2u) << "two greetings";
    EXPECT_LT(said[0].first, 60u) << "the first with the turn to the right";
    EXPECT_LE(said[0].second, salat.left_start) << "and over before the turn to the left";
    EXPECT_GE(said[1].first, salat.left_start);
    EXPECT_LT(said[1].first, salat.left_start + 60) << "the second with the turn to the left";
    EXPECT_LE(said[1].second, salat.left_end) << "and over by its end";
    // Bytes to ms, for one channel of 16-bit samples: two bytes each, AUDIO_RATE of them a second.
    EXPECT_LE(size / 2 * 1000 / AUDIO_RATE, salat.level_done) << "the whole sound before the next level";
}

}  // namespace
