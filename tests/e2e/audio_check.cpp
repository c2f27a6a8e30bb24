// Checks the sound file of a headless run against its per-frame state
// dumps: the level's drum loop and the basmala sound from the frame the
// level started, and each jump, stone throw and coin pickup sound from the
// frame in which the dumps show it happening. A sound is found by correlating the
// run's sound with the effect's own samples near where it should start.
//
//   audio_check RUN.wav DUMP_DIR FIRST LAST FRAME_MS
// The dumps are DUMP_DIR/stateN.txt for every frame N from FIRST to LAST.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/number_text.h"
#include "platform/whole_file.h"
#include "playfield/ground.h"
#include "sound/wave.h"

namespace {

constexpr u32 CLOCK_START = 1000;        // where a headless run's clock starts
constexpr i32 SEARCH = AUDIO_RATE / 10;  // look 100 ms either side
constexpr i32 TOLERANCE = 4;             // samples
// The normalised correlation needed: the drum loop is heard under the
// effects (3 LU down), which leaves a coin among the drum strokes near 0.5;
// a sound that is not there correlates under 0.1.
constexpr double MATCH = 0.4;
constexpr u32 EFFECT_PART = AUDIO_RATE / 4;
constexpr double AUDIBLE = 0.05;           // least volume of each of two effects heard together

struct Dump {
    std::map<std::string, std::string> first_words;  // name -> rest of its first line
    u32 now_ms = 0, clock_ms = 0;
    std::string hero_state;
    i32 hero_state_flag = 0;
    i32 stones = 0;
    i32 coins_taken = 0;  // flying to the counter or counted
    i32 setup_done = 0;
};

bool ReadDump(const std::string& path, Dump* d) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name, value;
        words >> name >> value;
        if (name == "now_ms") d->now_ms = static_cast<u32>(std::stoul(value));
        if (name == "clock_ms") d->clock_ms = static_cast<u32>(std::stoul(value));
        if (name == "setup_done") d->setup_done = LeadingInt(value.c_str());
        if (name == "hero") d->hero_state = value;
        if (name == "hero_state_flag") d->hero_state_flag = LeadingInt(value.c_str());
        if (name == "stone") d->stones++;
        if (name == "coins_flying" || name == "coins_held") d->coins_taken += LeadingInt(value.c_str());
    }
    return true;
}

// The run's sound, both sides added.
bool ReadRun(const std::string& path, std::vector<double>* out) {
    std::vector<u8> bytes;
    if (ReadWholeFile(path.c_str(), 1u << 30, &bytes) != FILE_READ_OK) return false;
    const u8 *fmt = nullptr, *data = nullptr;
    u32 fmt_size = 0, size = 0;
    AudioFormat format;
    if (!ParseWave(bytes.data(), static_cast<u32>(bytes.size()), &fmt, &fmt_size, &data, &size) ||
        !ReadWaveFormat(fmt, fmt_size, &format) || format.channels != 2 || format.bits != 16 ||
        format.rate != AUDIO_RATE)
        return false;
    for (u32 i = 0; i + 3 < size; i += 4)
        out->push_back(static_cast<i16>(data[i] | (data[i + 1] << 8)) +
                       static_cast<i16>(data[i + 2] | (data[i + 3] << 8)));
    return true;
}

bool ReadEffect(const char* name, std::vector<double>* out) {
    AudioFormat format;
    const u8* data = nullptr;
    u32 size = 0;
    if (!FindWaveResource(name, &format, &data, &size) || format.bits != 16 || format.channels != 1 ||
        format.rate != AUDIO_RATE)
        return false;
    for (u32 i = 0; i + 1 < size && out->size() < EFFECT_PART; i += 2)
        out->push_back(static_cast<i16>(data[i] | (data[i + 1] << 8)));
    return true;
}

// The best start of the effect in the run near `expected`, and how well
// it matched (1 = exactly this shape).
i64 BestMatch(const std::vector<double>& run, const std::vector<double>& effect, i64 expected, double* score) {
    double effect_energy = 0;
    for (double v : effect) effect_energy += v * v;
    i64 best = -1;
    *score = -1;
    for (i64 at = std::max<i64>(0, expected - SEARCH); at <= expected + SEARCH; at++) {
        if (at + static_cast<i64>(effect.size()) > static_cast<i64>(run.size())) break;
        double dot = 0, energy = 0;
        for (size_t i = 0; i < effect.size(); i++) {
            dot += run[at + i] * effect[i];
            energy += run[at + i] * run[at + i];
        }
        const double s = energy > 0 ? dot / std::sqrt(energy * effect_energy) : 0;
        if (s > *score) {
            *score = s;
            best = at;
        }
    }
    return best;
}

// Two effects started together (the level's drum loop under the spoken
// basmala): the best start near `expected` for the pair, and how much of
// the run's sound there the two explain together (1 = all of it), with the
// volume found for each.
i64 BestPairMatch(const std::vector<double>& run, const std::vector<double>& a, const std::vector<double>& b,
                  i64 expected, double* score, double* volume_a, double* volume_b) {
    const size_t n = std::min(a.size(), b.size());
    double aa = 0, bb = 0, ab = 0;
    for (size_t i = 0; i < n; i++) aa += a[i] * a[i], bb += b[i] * b[i], ab += a[i] * b[i];
    const double det = aa * bb - ab * ab;
    i64 best = -1;
    *score = -1;
    for (i64 at = std::max<i64>(0, expected - SEARCH); at <= expected + SEARCH && det > 0; at++) {
        if (at + static_cast<i64>(n) > static_cast<i64>(run.size())) break;
        double ra = 0, rb = 0, rr = 0;
        for (size_t i = 0; i < n; i++) {
            ra += run[at + i] * a[i];
            rb += run[at + i] * b[i];
            rr += run[at + i] * run[at + i];
        }
        // Least squares: run ~ va * a + vb * b.
        const double va = (ra * bb - rb * ab) / det;
        const double vb = (rb * aa - ra * ab) / det;
        const double explained = va * ra + vb * rb;
        const double s = rr > 0 && explained > 0 ? std::sqrt(explained / rr) : 0;
        if (s > *score) {
            *score = s;
            best = at;
            *volume_a = va;
            *volume_b = vb;
        }
    }
    return best;
}

// Checks that the two effects both start at the sample where the clock
// stood at `ms`, each at a volume a listener hears.
bool HeardTogether(const std::vector<double>& run, const char* what, const char* name_a, const char* name_b,
                   u32 frame, u32 ms) {
    const i64 expected = static_cast<i64>(ms - CLOCK_START) * AUDIO_RATE / 1000;
    std::vector<double> a, b;
    if (!ReadEffect(name_a, &a) || !ReadEffect(name_b, &b)) {
        std::fprintf(stderr, "no sound named %s or %s\n", name_a, name_b);
        return false;
    }
    double score = 0, volume_a = 0, volume_b = 0;
    const i64 at = BestPairMatch(run, a, b, expected, &score, &volume_a, &volume_b);
    const bool ok = score >= MATCH && std::llabs(at - expected) <= TOLERANCE && volume_a >= AUDIBLE &&
                    volume_b >= AUDIBLE;
    std::printf("%s %s at frame %u: expected sample %lld, found at %lld (match %.2f, volumes %.2f and %.2f)\n",
                ok ? "ok  " : "FAIL", what, frame, static_cast<long long>(expected), static_cast<long long>(at),
                score, volume_a, volume_b);
    return ok;
}

// Checks that one of the named effects starts at the sample where the
// clock stood at `ms`.
bool Heard(const std::vector<double>& run, const char* what, std::vector<const char*> names, u32 frame, u32 ms) {
    const i64 expected = static_cast<i64>(ms - CLOCK_START) * AUDIO_RATE / 1000;
    double best_score = -1;
    i64 best_at = -1;
    const char* best_name = "";
    for (const char* name : names) {
        std::vector<double> effect;
        if (!ReadEffect(name, &effect)) {
            std::fprintf(stderr, "no sound named %s\n", name);
            return false;
        }
        double score = 0;
        const i64 at = BestMatch(run, effect, expected, &score);
        if (score > best_score) best_score = score, best_at = at, best_name = name;
    }
    const bool ok = best_score >= MATCH && std::llabs(best_at - expected) <= TOLERANCE;
    std::printf("%s %s at frame %u: expected sample %lld, %s found at %lld (match %.2f)\n", ok ? "ok  " : "FAIL",
                what, frame, static_cast<long long>(expected), best_name, static_cast<long long>(best_at),
                best_score);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: audio_check RUN.wav DUMP_DIR FIRST LAST FRAME_MS\n");
        return 2;
    }
    std::vector<double> run;
    if (!ReadRun(argv[1], &run)) {
        std::fprintf(stderr, "%s: not a 16-bit stereo WAV file at the mixer's rate\n", argv[1]);
        return 1;
    }
    const u32 first = static_cast<u32>(LeadingInt(argv[3]));
    const u32 last = static_cast<u32>(LeadingInt(argv[4]));
    const u32 frame_ms = static_cast<u32>(LeadingInt(argv[5]));
    if (run.size() < static_cast<size_t>(last) * frame_ms * AUDIO_RATE / 1000) {
        std::fprintf(stderr, "the sound file is shorter than the run's %u frames\n", last);
        return 1;
    }
    int failures = 0, jumps = 0, throws = 0, coins = 0, starts = 0;
    Dump before;
    for (u32 frame = first; frame <= last; frame++) {
        Dump now;
        const std::string path = std::string(argv[2]) + "/state" + std::to_string(frame) + ".txt";
        if (!ReadDump(path, &now)) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        {
            // The dump is written after its frame, with the clock moved on;
            // the frame's sounds start where the clock stood as it began.
            const u32 frame_start = now.clock_ms - frame_ms;
            if (now.setup_done && !before.setup_done) {
                starts++;
                // A level's first attempt starts with the basmala over the drums.
                failures += !HeardTogether(run, "drum loop and basmala", "dloop01", "Bismi", frame, frame_start);
            }
            // A jump winds up first; walking off a ledge is a silent fall.
            if (now.hero_state == "jumping" && before.hero_state != "jumping" &&
                now.hero_state_flag == STATE_PREPARING_JUMP) {
                jumps++;
                failures += !Heard(run, "jump", {"SoftBoing", "DoubleBoing"}, frame, now.now_ms);
            }
            if (now.stones > before.stones) {
                throws++;
                failures += !Heard(run, "stone throw", {"Gunfire", "BFire"}, frame, now.now_ms);
            }
            if (now.coins_taken > before.coins_taken) {
                coins++;
                failures += !Heard(run, "coin", {"CoinCollect01"}, frame, now.now_ms);
            }
        }
        before = now;
    }
    if (!starts || !jumps || !throws || !coins) {
        std::fprintf(stderr, "the run showed %d level starts, %d jumps, %d throws and %d coins: wanted each\n",
                     starts, jumps, throws, coins);
        return 1;
    }
    return failures ? 1 : 0;
}
