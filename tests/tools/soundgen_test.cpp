/*
 * Tests the sound generator from recipe text to finished levels. Most tests parse a short recipe,
 * render it to float samples and measure the result: its peak, its largest step, its loudness or
 * the share of its energy in a band. Notes are answered with silence by SilentNotes, so rendering
 * needs no outside synthesiser. Normalising, limiting, trimming and MIDI writing are called
 * directly on input built by hand, which lets the expected numbers be worked out in the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "external.h"
#include "loudness.h"
#include "recipe.h"
#include "sound_maker.h"
#include "synth.h"

namespace {

// No FluidSynth in these tests: notes come back as silence of the asked
// length, so only our own layers sound.
bool SilentNotes(const std::vector<Note>&, int, bool, double seconds, Samples* out, std::string*) {
    out->assign(static_cast<size_t>(seconds * SOUND_RATE), 0.0f);
    return true;
}

// A parse error marks the test as failed but does not stop it, so an empty recipe is returned for
// the caller to go on with. The name "test.txt" is what rendering errors are expected to begin
// with.
Recipe One(const std::string& text) {
    std::vector<Recipe> recipes;
    std::string error;
    EXPECT_TRUE(ParseRecipes(text, "test.txt", &recipes, &error)) << error;
    return recipes.empty() ? Recipe{} : recipes[0];
}

// The biggest jump between neighbouring samples, used as a measure of clicks. Fewer than two
// samples give 0.
double LargestStep(const Samples& s) {
    double step = 0;
    for (size_t i = 1; i < s.size(); i++) step = std::max(step, double(std::fabs(s[i] - s[i - 1])));
    return step;
}

TEST(SoundRecipes, ReadsSoundsLayersAndSpeech) {
    std::vector<Recipe> recipes;
    std::string error;
    ASSERT_TRUE(ParseRecipes("# comment\n"
                             "sound Zap length=0.5 level=-3 loop\n"
                             "  tone wave=square freq=900:300   # glide\n"
                             "\n"
                             "  noise lowpass=2000\n"
                             "say Salaamx2 again=1.5 rate=130 /?assal'a:m/ \xd8\xa7\xd9\x84\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85\n",
                             "t.txt", &recipes, &error))
        << error;
    ASSERT_EQ(recipes.size(), 2u);
    EXPECT_EQ(recipes[0].name, "Zap");
    EXPECT_TRUE(recipes[0].loop);
    EXPECT_DOUBLE_EQ(recipes[0].level, -3);
    ASSERT_EQ(recipes[0].layers.size(), 2u);
    EXPECT_EQ(recipes[0].layers[0].keys.at("freq"), "900:300");
    // Comments and blank lines count: the noise layer is the fifth line of the text.
    EXPECT_EQ(recipes[0].layers[1].line, 5);
    EXPECT_TRUE(recipes[1].speech);
    EXPECT_DOUBLE_EQ(recipes[1].again, 1.5);
    EXPECT_EQ(recipes[1].rate, 130);
    // The slashes around the transcription are not part of it, and what follows them is the text
    // to speak.
    EXPECT_EQ(recipes[1].phonemes, "?assal'a:m");
    EXPECT_EQ(recipes[1].text, "\xd8\xa7\xd9\x84\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85");
}

TEST(SoundRecipes, ErrorsNameTheFileAndLine) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"  tone freq=400\n", "t.txt:1:"},
        {"sound A\n", "t.txt:1:"},
        {"sound A length=0.2\n  tone freq\n", "t.txt:2:"},
        {"sound A length=0.2\nsound A length=0.3\n", "t.txt:2:"},
        {"play A length=0.2\n", "t.txt:1:"},
        {"say A\n", "t.txt:1:"},
        {"say A again=x /a/ hello\n", "t.txt:1:"},
        {"say A rate=20 /a/ hello\n", "t.txt:1:"},
        {"say A hello\n", "t.txt:1:"},
        {"say A /a/\n", "t.txt:1:"},
        {"say A // hello\n", "t.txt:1:"},
        {"sound A length=99\n", "t.txt:1:"},
    };
    for (const auto& c : cases) {
        std::vector<Recipe> recipes;
        std::string error;
        EXPECT_FALSE(ParseRecipes(c.text, "t.txt", &recipes, &error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so the message has
        // to begin with the file and line.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
    }
    // Layer settings are checked when the sound is made.
    for (const char* layer : {"tone wave=organ", "tone freq=0", "drum key=36 step=0.1 pattern=9x", "hum",
                              "tone env=0.1,0.2", "notes program=0 notes=0:60:1"}) {
        Samples out;
        std::string error;
        // One expects the parse to succeed, so the refusal has to come from rendering. The layer
        // is the second line of its recipe, hence the line number checked below.
        EXPECT_FALSE(RenderRecipe(One(std::string("sound A length=0.2\n  ") + layer + "\n"), SilentNotes, &out,
                                  &error))
            << layer;
        EXPECT_EQ(error.rfind("test.txt:2:", 0), 0u) << error;
    }
}

// Noise and crackle are the layers where chance could enter, so equal samples mean a build gives
// the same sound each time. The peak check rules out two equal but silent results.
TEST(SoundSynth, SameRecipeSameSamples) {
    const Recipe r = One("sound A length=0.3\n  noise lowpass=3000:200 env=0.001,0.05,0.2\n  crackle rate=50\n");
    Samples a, b;
    std::string error;
    ASSERT_TRUE(RenderRecipe(r, SilentNotes, &a, &error));
    ASSERT_TRUE(RenderRecipe(r, SilentNotes, &b, &error));
    EXPECT_EQ(a, b);
    EXPECT_GT(Peak(a), 0.01);
}

TEST(SoundSynth, LoopsAreExactlyLongAndSeamless) {
    // A pitch that does not fit the loop a whole number of times, and pops
    // that ring past its end: both must carry across the seam.
    const Recipe r = One("sound L length=0.25 loop\n  tone freq=437 am=3,0.5\n  crackle rate=200 gain=0.3\n");
    Samples s;
    std::string error;
    ASSERT_TRUE(RenderRecipe(r, SilentNotes, &s, &error));
    ASSERT_EQ(s.size(), size_t(0.25 * SOUND_RATE));
    // Going from the last sample back to the first must be no bigger a jump than those already
    // inside the sound.
    EXPECT_LE(std::fabs(s.front() - s.back()), LargestStep(s) + 1e-6);
    // The plain tone, not looped, would jump there.
    const Recipe plain = One("sound L length=0.25\n  tone freq=437\n");
    Samples t;
    ASSERT_TRUE(RenderRecipe(plain, SilentNotes, &t, &error));
    EXPECT_GT(std::fabs(t.front() - t[size_t(0.25 * SOUND_RATE) - 1]), 2 * LargestStep(t));
}

TEST(SoundLevels, EachSoundMeetsItsLoudnessUnderThePeakLimit) {
    // The recipes and the sounds below are matched by position, so both lists must keep the same
    // order. Effects are measured by momentary loudness, the loop and the words by integrated
    // loudness.
    std::vector<Recipe> recipes = {One("sound Quiet length=1\n  tone freq=300\n"),
                                   One("sound Down length=1 level=-6\n  tone freq=300\n"),
                                   One("sound Drums length=1 loop played=70 level=-5\n  tone freq=300\n"),
                                   One("say A /a/ a\n"), One("say B /b/ b\n")};
    // Quiet, loud, and a word with one spike far above the rest.
    auto sine = [](double amplitude, double seconds) {
        Samples s(size_t(seconds * SOUND_RATE));
        for (size_t i = 0; i < s.size(); i++) s[i] = float(amplitude * std::sin(double(i) * 0.1));
        return s;
    };
    Samples spiky = sine(0.02, 0.8);
    spiky[9000] = 0.9f;
    std::vector<Samples> sounds = {sine(0.01, 0.1), sine(0.9, 1), sine(0.3, 1), sine(0.05, 0.6), spiky};
    Normalise(recipes, &sounds);
    EXPECT_NEAR(MomentaryLoudness(sounds[0]), EFFECT_LOUDNESS, 0.1) << "a short effect, over 400 ms";
    EXPECT_NEAR(MomentaryLoudness(sounds[1]), EFFECT_LOUDNESS - 6, 0.1);
    // The level asks for 5 dB less and playing at 70 % takes away another 12, so the file itself
    // has to be 7 dB above the usual loudness.
    EXPECT_NEAR(IntegratedLoudness(sounds[2]), EFFECT_LOUDNESS - 5 + 12, 0.1) << "heard at 70 %: 12 dB down";
    EXPECT_NEAR(IntegratedLoudness(sounds[3]), SPEECH_LOUDNESS, 0.1);
    EXPECT_NEAR(IntegratedLoudness(sounds[4]), SPEECH_LOUDNESS, 0.1) << "each word on its own";
    for (size_t i = 0; i < sounds.size(); i++) EXPECT_LE(Peak(sounds[i]), PeakLimitOf(recipes[i]) + 1e-6);
    EXPECT_DOUBLE_EQ(PeakLimitOf(recipes[0]), PEAK_LIMIT);
    EXPECT_DOUBLE_EQ(PeakLimitOf(recipes[2]), FILE_PEAK_LIMIT) << "turned down 12 dB, it may peak higher";
}

TEST(SoundLevels, TheLimiterHoldsPeaksAndLeavesTheRest) {
    Samples s(SOUND_RATE);
    for (size_t i = 0; i < s.size(); i++) s[i] = float(0.3 * std::sin(double(i) * 0.05));
    // Copied before the spike goes in, so it shows what the limiter had to preserve. The sine
    // peaks at 0.3, under the limit of 0.5, and any change to it is due to the spike alone.
    const Samples before = s;
    for (size_t i = 11000; i < 11010; i++) s[i] = 1.0f;
    LimitPeaks(&s, 0.5);
    EXPECT_LE(Peak(s), 0.5 + 1e-6);
    EXPECT_EQ(s[5000], before[5000]) << "far from the peak";
    // Five samples before the spike the gain must already be down by more than a tenth, since a
    // sudden drop at the spike would click.
    EXPECT_LT(std::fabs(s[10995]), std::fabs(before[10995]) * 0.9) << "turned down ahead of the peak";
    EXPECT_NEAR(s[16000], before[16000], 0.01) << "back 230 ms after it";
}

// The share of a sound's energy between two frequencies, by a plain DFT
// in 10 Hz steps over its first `seconds`.
double BandShare(const Samples& s, double low, double high, double seconds = 1) {
    const size_t n = std::min(s.size(), size_t(seconds * SOUND_RATE));
    double band = 0, all = 0;
    for (double f = 10; f < SOUND_RATE / 2; f += 10) {
        double re = 0, im = 0;
        for (size_t i = 0; i < n; i++) {
            const double a = 2 * 3.14159265358979 * f * double(i) / SOUND_RATE;
            re += s[i] * std::cos(a);
            im += s[i] * std::sin(a);
        }
        const double e = re * re + im * im;
        all += e;
        if (f >= low && f < high) band += e;
    }
    return all > 0 ? band / all : 0;
}

Samples Made(const std::string& recipe) {
    Samples s;
    std::string error;
    EXPECT_TRUE(RenderRecipe(One(recipe), SilentNotes, &s, &error)) << error;
    return s;
}

TEST(SoundSynth, NothingFoldsBackPastHalfTheRate) {
    // A square at 3 kHz has harmonics at 9 kHz and then 15 and 21 kHz,
    // which would fold to 7050 and 1050 Hz; a partial 5.4 times 3951 Hz
    // would fold to 715 Hz.
    const Samples square = Made("sound A length=0.5\n  tone wave=square freq=3000\n");
    // A square's third harmonic has a third of the amplitude and so a ninth of the energy. With
    // only that one below half the rate, the fundamental holds about 0.9 of the total.
    EXPECT_GT(BandShare(square, 2900, 3100, 0.5), 0.7);
    EXPECT_LT(BandShare(square, 1000, 1100, 0.5) + BandShare(square, 7000, 7100, 0.5), 1e-4);
    const Samples chime = Made("sound A length=0.5\n  tone freq=3951 partials=1,2.76,5.4\n");
    EXPECT_LT(BandShare(chime, 650, 780, 0.5), 1e-4);
}

TEST(SoundSynth, TheDarbukaStrokesSoundAsTheirKind) {
    const Samples doum = Made("sound D length=1.5\n  darbuka stroke=doum step=0.1 pattern=9\n");
    const Samples tek = Made("sound T length=1\n  darbuka stroke=tek step=0.1 pattern=9\n");
    const Samples ka = Made("sound K length=1\n  darbuka stroke=ka step=0.1 pattern=9\n");
    // Sums the squares between two times in seconds. A window that reaches past the end counts
    // only the samples that exist.
    auto energy = [](const Samples& s, double from, double to) {
        double e = 0;
        for (size_t i = size_t(from * SOUND_RATE); i < std::min(s.size(), size_t(to * SOUND_RATE)); i++)
            e += double(s[i]) * s[i];
        return e;
    };
    EXPECT_GT(BandShare(doum, 80, 120), 0.5) << "a deep doum";
    // After half a second the doum must be less than 30 dB down, while the tek below must have
    // fallen by more than 60 dB after 0.3 s.
    EXPECT_GT(energy(doum, 0.5, 0.6), energy(doum, 0, 0.1) * 1e-3) << "ringing on past half a second";
    EXPECT_GT(BandShare(tek, 2000, 5000), 0.5) << "a bright tek";
    EXPECT_LT(energy(tek, 0.3, 0.4), energy(tek, 0, 0.1) * 1e-6) << "and a dry one";
    EXPECT_LT(BandShare(ka, 2000, 5000), BandShare(tek, 2000, 5000)) << "the ka is darker";
    EXPECT_LT(Peak(ka), Peak(tek)) << "and softer";
    std::string error;
    Samples out;
    // An unknown stroke is an error, not a silent layer.
    EXPECT_FALSE(RenderRecipe(One("sound A length=1\n  darbuka stroke=bongo step=0.1 pattern=9\n"), SilentNotes,
                              &out, &error));
}

TEST(SoundSpeech, TrimmedOfSilenceWithoutClicks) {
    Samples s(SOUND_RATE, 0.0f);
    for (size_t i = 5000; i < 9000; i++) s[i] = float(0.5 * std::sin(i * 0.2));
    TrimSilence(&s, 0.01, true);
    // The tone is 4000 samples long, and at most a fiftieth of a second may be kept on each side
    // of it.
    EXPECT_LT(s.size(), 4000u + 2 * SOUND_RATE / 50 + 2);
    EXPECT_GT(s.size(), 4000u);
    // Both ends must be exactly zero, so that starting or stopping playback makes no step.
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
}

TEST(SoundMidi, NotesOnTheirChannelAtTheirTimes) {
    const std::vector<unsigned char> m = MidiFile({{0.5, 60, 0.25, 100}}, 13, false, 2.0);
    // The header chunk takes 14 bytes and the track's own header 8 more, so the events begin at
    // byte 22.
    ASSERT_GT(m.size(), 22u);
    EXPECT_EQ(std::string(m.begin(), m.begin() + 4), "MThd");
    EXPECT_EQ(std::string(m.begin() + 14, m.begin() + 18), "MTrk");
    const std::string track(m.begin() + 22, m.end());
    EXPECT_NE(track.find("\xC0\x0D"), std::string::npos) << "program 13";
    // 0.5 s at 960 ticks a second: 480 ticks, written 0x83 0x60.
    EXPECT_NE(track.find(std::string("\x83\x60\x90\x3C\x64", 5)), std::string::npos);
    const std::vector<unsigned char> drums = MidiFile({{0, 36, 0.1, 90}}, 0, true, 1.0);
    // 99 is note on for channel 10, counted from 0 as 9, and 24 is key 36.
    EXPECT_NE(std::string(drums.begin(), drums.end()).find("\x99\x24"), std::string::npos) << "channel 10";
}

}  // namespace
