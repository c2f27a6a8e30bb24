#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double LOOP_CROSSFADE = 0.2;  // seconds blended across a loop's seam
constexpr size_t EVENT_TAIL = 1;        // seconds a pop or bubble may ring on

// A small generator of our own, so the same recipe always gives the same
// noise.
struct Random {
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}
    double Next() {  // 0..1
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
    double Signed() { return 2 * Next() - 1; }
};

uint64_t Hash(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The common settings every layer has.
struct Shape {
    double start = 0, length = 0, gain = 1;
    double attack = 0.002, hold = 0, release = 0.1;
    double low_a = 0, low_b = 0;  // low-pass corner, gliding; 0 = none
    double high = 0;              // high-pass corner; 0 = none
    double repeats = 1, interval = 0, decay = 1;
};

bool ReadShape(const Layer& layer, double sound_length, Shape* s, std::string* why) {
    std::vector<double> list;
    if (!LayerNumber(layer, "start", 0, &s->start) || !LayerNumber(layer, "gain", 1, &s->gain) ||
        !LayerNumber(layer, "length", sound_length - s->start, &s->length) ||
        !LayerRange(layer, "lowpass", 0, &s->low_a, &s->low_b) || !LayerNumber(layer, "highpass", 0, &s->high)) {
        *why = "a number is malformed";
        return false;
    }
    if (layer.keys.count("env")) {
        if (!LayerList(layer, "env", 3, &list)) {
            *why = "env= wants attack,hold,release in seconds";
            return false;
        }
        s->attack = list[0], s->hold = list[1], s->release = list[2];
    } else {
        s->hold = s->length;
    }
    if (layer.keys.count("repeat")) {
        if (!LayerList(layer, "repeat", 3, &list) || list[0] < 1 || list[0] > 64) {
            *why = "repeat= wants count,interval,gain-step";
            return false;
        }
        s->repeats = list[0], s->interval = list[1], s->decay = list[2];
    }
    if (s->length <= 0 || s->start < 0 || s->attack < 0 || s->hold < 0 || s->release < 0) {
        *why = "times must not be negative";
        return false;
    }
    return true;
}

// Up, held, then down by 60 dB over the release.
double Envelope(const Shape& s, double t) {
    if (t < s.attack) return t / s.attack;
    t -= s.attack;
    if (t < s.hold) return 1;
    t -= s.hold;
    if (s.release <= 0) return 0;
    return std::exp(-6.907755 * t / s.release);
}

double Glide(double a, double b, double fraction, bool linear) {
    if (linear || a <= 0 || b <= 0) return a + (b - a) * fraction;
    return a * std::pow(b / a, fraction);
}

// Two one-pole stages: a gentle slope, cheap and stable.
void LowPass(Samples* s, double a, double b) {
    if (a <= 0) return;
    double y1 = 0, y2 = 0;
    const size_t n = s->size();
    for (size_t i = 0; i < n; i++) {
        const double f = Glide(a, b, n > 1 ? double(i) / double(n - 1) : 0, false);
        const double k = 1 - std::exp(-2 * PI * std::min(f, SOUND_RATE * 0.45) / SOUND_RATE);
        y1 += k * ((*s)[i] - y1);
        y2 += k * (y1 - y2);
        (*s)[i] = float(y2);
    }
}

void HighPass(Samples* s, double f) {
    if (f <= 0) return;
    const double k = 1 - std::exp(-2 * PI * f / SOUND_RATE);
    double low = 0;
    for (float& v : *s) {
        low += k * (v - low);
        v = float(v - low);
    }
}

constexpr double HIGHEST_PARTIAL = 0.45 * SOUND_RATE;  // Hz: nothing at or past Nyquist folds back
constexpr double PARTIAL_FADE = 0.05 * SOUND_RATE;     // Hz over which a partial fades out below that

// How loud a partial at `f` Hz may be: fading out as it nears the highest.
double BandWeight(double f) { return std::clamp((HIGHEST_PARTIAL - f) / PARTIAL_FADE, 0.0, 1.0); }

// One sample of a band-limited wave at `phase` (cycles) and `f` Hz, made
// of its harmonics below the highest partial (sine, square, saw,
// triangle), so a glide never aliases.
double Wave(int shape, double phase, double f) {
    const double theta = 2 * PI * (phase - std::floor(phase));
    if (shape == 0) return BandWeight(f) * std::sin(theta);
    // sin(k theta) by the recurrence s(k) = 2 cos(theta) s(k-1) - s(k-2).
    const double c = 2 * std::cos(theta);
    double before = 0, now = std::sin(theta), sum = 0;
    for (int k = 1; k * f < HIGHEST_PARTIAL; k++) {
        double amp = 0;
        if (shape == 1 && (k & 1)) amp = 4 / (PI * k);                                 // square
        if (shape == 2) amp = -2 / (PI * k);                                           // saw
        if (shape == 3 && (k & 1)) amp = (((k - 1) / 2) & 1 ? -8 : 8) / (PI * PI * k * k);  // triangle
        sum += amp * BandWeight(k * f) * now;
        const double next = c * now - before;
        before = now;
        now = next;
    }
    return sum;
}

bool Tone(const Layer& layer, const Shape& shape, size_t n, Samples* out, std::string* why) {
    double fa = 0, fb = 0;
    std::vector<double> vib, am, partials{1};
    const auto wave_it = layer.keys.find("wave");
    const std::string wave = wave_it == layer.keys.end() ? "sine" : wave_it->second;
    const int form = wave == "sine" ? 0 : wave == "square" ? 1 : wave == "saw" ? 2 : wave == "triangle" ? 3 : -1;
    if (form < 0) {
        *why = "wave= is sine, square, saw or triangle";
        return false;
    }
    if (!LayerRange(layer, "freq", 440, &fa, &fb) || fa <= 0 || fb <= 0) {
        *why = "freq= wants Hz or from:to";
        return false;
    }
    if ((layer.keys.count("vibrato") && !LayerList(layer, "vibrato", 2, &vib)) ||
        (layer.keys.count("am") && !LayerList(layer, "am", 2, &am))) {
        *why = "vibrato= and am= want rate,depth";
        return false;
    }
    if (layer.keys.count("partials")) {
        std::istringstream parts(layer.keys.at("partials"));
        std::string p;
        partials.clear();
        while (std::getline(parts, p, ',')) partials.push_back(std::atof(p.c_str()));
    }
    const bool linear = layer.keys.count("glide") && layer.keys.at("glide") == "lin";
    const size_t glide_samples = size_t(shape.length * SOUND_RATE);
    std::vector<double> phase(partials.size(), 0);
    for (size_t i = 0; i < n; i++) {
        const double t = double(i) / SOUND_RATE;
        double f = Glide(fa, fb, std::min(1.0, double(i) / std::max<size_t>(1, glide_samples)), linear);
        if (!vib.empty()) f *= 1 + vib[1] * std::sin(2 * PI * vib[0] * t);
        double v = 0, weight = 1;
        for (size_t k = 0; k < partials.size(); k++, weight *= 0.6) {
            v += weight * Wave(form, phase[k], f * partials[k]);
            phase[k] += f * partials[k] / SOUND_RATE;
        }
        if (!am.empty()) v *= 1 - am[1] * (0.5 - 0.5 * std::cos(2 * PI * am[0] * t));
        (*out)[i] = float(v);
    }
    return true;
}

void Noise(Random* random, size_t n, Samples* out) {
    for (size_t i = 0; i < n; i++) (*out)[i] = float(random->Signed());
}

// Short random pops: fire.
bool Crackle(const Layer& layer, Random* random, size_t n, Samples* out, std::string* why) {
    const size_t tail = out->size();
    double rate = 0;
    if (!LayerNumber(layer, "rate", 30, &rate) || rate <= 0) {
        *why = "rate= wants pops per second";
        return false;
    }
    const double chance = rate / SOUND_RATE;
    for (size_t i = 0; i < n; i++) {
        if (random->Next() >= chance) continue;
        const double amp = 0.3 + 0.7 * random->Next();
        const size_t len = 20 + size_t(random->Next() * 90);
        for (size_t j = 0; j < len && i + j < tail; j++)
            (*out)[i + j] += float(amp * random->Signed() * std::exp(-5.0 * double(j) / double(len)));
    }
    return true;
}

// Rising sine blips at random times: bubbling lava.
bool Bubbles(const Layer& layer, Random* random, size_t n, Samples* out, std::string* why) {
    const size_t tail = out->size();
    double rate = 0, fa = 0, fb = 0;
    if (!LayerNumber(layer, "rate", 6, &rate) || rate <= 0 || !LayerRange(layer, "freq", 200, &fa, &fb)) {
        *why = "bubbles want rate= and freq=low:high";
        return false;
    }
    const double chance = rate / SOUND_RATE;
    for (size_t i = 0; i < n; i++) {
        if (random->Next() >= chance) continue;
        const double f0 = fa + (fb - fa) * random->Next();
        const double len = 0.03 + 0.05 * random->Next();
        const double amp = 0.4 + 0.6 * random->Next();
        double phase = 0;
        for (size_t j = 0; j < size_t(len * SOUND_RATE) && i + j < tail; j++) {
            const double u = double(j) / (len * SOUND_RATE);
            phase += f0 * (1 + 1.5 * u) / SOUND_RATE;
            (*out)[i + j] += float(amp * std::sin(2 * PI * phase) * std::sin(PI * u));
        }
    }
    return true;
}

bool ParseNotes(const Layer& layer, std::vector<Note>* notes, std::string* why) {
    const auto it = layer.keys.find("notes");
    if (it == layer.keys.end()) {
        *why = "notes= wants time:key:duration:velocity;...";
        return false;
    }
    std::istringstream items(it->second);
    std::string item;
    while (std::getline(items, item, ';')) {
        Note note;
        char c1 = 0, c2 = 0, c3 = 0;
        std::istringstream fields(item);
        if (!(fields >> note.time >> c1 >> note.key >> c2 >> note.duration >> c3 >> note.velocity) || c1 != ':' ||
            c2 != ':' || c3 != ':' || note.key < 0 || note.key > 127 || note.velocity < 1 || note.velocity > 127) {
            *why = "a note is time:key:duration:velocity, not \"" + item + "\"";
            return false;
        }
        notes->push_back(note);
    }
    return true;
}

// A percussion line: one character per step, '.' a rest, 1..9 a hit of
// that strength.
bool ParseDrum(const Layer& layer, std::vector<Note>* notes, std::string* why) {
    double key = 0, step = 0;
    const auto it = layer.keys.find("pattern");
    if (!LayerNumber(layer, "key", -1, &key) || key < 27 || key > 87 || !LayerNumber(layer, "step", 0, &step) ||
        step <= 0 || it == layer.keys.end()) {
        *why = "drum wants key=, step= and pattern=";
        return false;
    }
    for (size_t i = 0; i < it->second.size(); i++) {
        const char c = it->second[i];
        if (c == '.') continue;
        if (c < '1' || c > '9') {
            *why = "a drum pattern holds '.' and 1..9";
            return false;
        }
        notes->push_back({double(i) * step, int(key), step * 0.9, 14 * (c - '0')});
    }
    return true;
}

// A goblet drum, by its modes: each stroke is a few decaying partials (the
// membrane and, for the doum, the air in the goblet) and a short noise
// burst where the hand or finger meets the skin. The doum is the open
// stroke in the middle of the skin, deep and ringing, its pitch settling as
// the skin's tension drops after the blow; the tek the dry, bright stroke at
// the rim; the ka a tek by the other hand, softer and a little darker; the
// jingles are the small cymbals of a frame drum beside it.
struct Mode {
    double freq, amp, decay;  // Hz, level, seconds to fall 60 dB
};
struct Stroke {
    const char* name;
    Mode modes[6];
    double drop;            // the pitch starts this fraction high, settling in 25 ms
    double noise, low, high;  // the burst: level and band (Hz)
    double burst;           // its length, seconds
};
constexpr Stroke STROKES[] = {
    {"doum", {{98, 1.0, 1.2}, {163, 0.35, 0.5}, {226, 0.3, 0.4}, {318, 0.12, 0.25}, {430, 0.06, 0.15},
              {690, 0.03, 0.08}}, 0.12, 0.25, 150, 1500, 0.012},
    {"tek", {{2230, 0.5, 0.09}, {2960, 0.45, 0.08}, {3640, 0.35, 0.06}, {4380, 0.25, 0.05}, {1340, 0.2, 0.06},
             {352, 0.15, 0.05}}, 0.02, 0.7, 2000, 6000, 0.008},
    {"ka", {{1980, 0.45, 0.07}, {2620, 0.4, 0.06}, {3310, 0.25, 0.05}, {4040, 0.15, 0.04}, {1180, 0.2, 0.05},
            {330, 0.12, 0.05}}, 0.02, 0.5, 1600, 5000, 0.007},
    {"jingle", {{5210, 0.3, 0.12}, {6130, 0.28, 0.1}, {7040, 0.25, 0.09}, {7890, 0.2, 0.08}, {8710, 0.15, 0.07},
                {9530, 0.12, 0.06}}, 0, 1.0, 4500, 10000, 0.05},
};

// A band-pass burst: white noise through two one-pole stages each way.
void AddBurst(Random* random, const Stroke& k, double level, size_t at, Samples* out) {
    const size_t n = size_t(k.burst * SOUND_RATE);
    const double kl = 1 - std::exp(-2 * PI * k.high / SOUND_RATE);
    const double kh = 1 - std::exp(-2 * PI * k.low / SOUND_RATE);
    double l1 = 0, l2 = 0, h1 = 0;
    for (size_t j = 0; j < n && at + j < out->size(); j++) {
        const double x = random->Signed() * std::exp(-5.0 * double(j) / double(n));
        l1 += kl * (x - l1);
        l2 += kl * (l1 - l2);
        h1 += kh * (l2 - h1);
        (*out)[at + j] += float(level * k.noise * (l2 - h1));
    }
}

void AddStroke(Random* random, const Stroke& k, double level, size_t at, Samples* out) {
    // Each blow a little different: a touch of pitch and strength.
    const double detune = 1 + 0.01 * random->Signed();
    level *= 1 + 0.06 * random->Signed();
    for (const Mode& m : k.modes) {
        const size_t n = size_t(1.5 * m.decay * SOUND_RATE);  // to -90 dB: no audible end
        double phase = 0;
        for (size_t j = 0; j < n && at + j < out->size(); j++) {
            const double t = double(j) / SOUND_RATE;
            const double f = m.freq * detune * (1 + k.drop * std::exp(-t / 0.025));
            const double attack = std::min(1.0, t / 0.0005);
            (*out)[at + j] += float(level * m.amp * BandWeight(f) * attack * std::exp(-6.907755 * t / m.decay) *
                                    std::sin(2 * PI * phase));
            phase += f / SOUND_RATE;
        }
    }
    AddBurst(random, k, level, at, out);
}

// darbuka stroke=doum|tek|ka|jingle step=SECONDS pattern=9...
bool Darbuka(const Layer& layer, Random* random, double length, Samples* out, std::string* why) {
    const auto stroke_it = layer.keys.find("stroke");
    const auto pattern_it = layer.keys.find("pattern");
    const Stroke* stroke = nullptr;
    for (const Stroke& k : STROKES)
        if (stroke_it != layer.keys.end() && stroke_it->second == k.name) stroke = &k;
    double step = 0;
    if (!stroke || pattern_it == layer.keys.end() || !LayerNumber(layer, "step", 0, &step) || step <= 0) {
        *why = "darbuka wants stroke= (doum, tek, ka or jingle), step= and pattern=";
        return false;
    }
    out->assign(size_t((length + EVENT_TAIL) * SOUND_RATE), 0.0f);
    const std::string& pattern = pattern_it->second;
    for (size_t i = 0; i < pattern.size(); i++) {
        const char c = pattern[i];
        if (c == '.') continue;
        if (c < '1' || c > '9') {
            *why = "a darbuka pattern holds '.' and 1..9";
            return false;
        }
        AddStroke(random, *stroke, (c - '0') / 9.0, size_t(std::lround(double(i) * step * SOUND_RATE)), out);
    }
    return true;
}

// A loop's layers ring on past its end: that part is laid over the start,
// as when the loop comes round again.
void FoldInto(Samples* mix, const Samples& layer, size_t offset, size_t loop) {
    for (size_t i = 0; i < layer.size(); i++) (*mix)[(offset + i) % loop] += layer[i];
}

// A steady layer of a loop runs a little past the end, and that run-on is
// blended over the start, so the seam is as smooth as the middle.
void CrossfadeInto(Samples* mix, const Samples& layer, size_t offset, size_t loop) {
    const size_t fade = size_t(LOOP_CROSSFADE * SOUND_RATE);
    for (size_t i = 0; i < layer.size(); i++) {
        const size_t at = offset + i;
        if (at < fade) {
            (*mix)[at] += float(layer[i] * double(at) / double(fade));
        } else if (at < loop) {
            (*mix)[at] += layer[i];
        } else if (at < loop + fade) {
            (*mix)[at - loop] += float(layer[i] * (1 - double(at - loop) / double(fade)));
        }
    }
}

}  // namespace

bool RenderRecipe(const Recipe& recipe, const NoteRenderer& render_notes, Samples* out, std::string* error) {
    const size_t loop = size_t(recipe.length * SOUND_RATE);
    Samples mix(loop, 0.0f);
    for (size_t index = 0; index < recipe.layers.size(); index++) {
        const Layer& layer = recipe.layers[index];
        std::string why;
        auto fail = [&]() {
            *error = recipe.file + ":" + std::to_string(layer.line) + ": " + why;
            return false;
        };
        Shape shape;
        if (!ReadShape(layer, recipe.length, &shape, &why)) return fail();
        const bool steady = layer.kind == "tone" || layer.kind == "noise";
        if (recipe.loop && steady && !layer.keys.count("length")) shape.length += LOOP_CROSSFADE;
        if (!layer.keys.count("env")) shape.hold = shape.length;
        Random random(Hash(recipe.name) + index);

        Samples one;
        if (layer.kind == "notes" || layer.kind == "drum") {
            std::vector<Note> notes;
            double program = 0;
            if (!(layer.kind == "notes" ? ParseNotes(layer, &notes, &why) : ParseDrum(layer, &notes, &why)) ||
                !LayerNumber(layer, "program", 0, &program))
                return fail();
            if (!render_notes(notes, int(program), layer.kind == "drum", shape.length + 1.5, &one, error))
                return false;
        } else if (layer.kind == "darbuka") {
            if (!Darbuka(layer, &random, recipe.length, &one, &why)) return fail();
        } else {
            // The layer's own length plus its release, so nothing is cut.
            const size_t n = size_t((shape.length + (layer.keys.count("env") ? shape.release : 0)) * SOUND_RATE);
            one.assign(n, 0.0f);
            if (layer.kind == "tone") {
                if (!Tone(layer, shape, n, &one, &why)) return fail();
            } else if (layer.kind == "noise") {
                Noise(&random, n, &one);
            } else if (layer.kind == "crackle" || layer.kind == "bubbles") {
                // Pops and bubbles start within the layer and ring out past it.
                one.resize(n + EVENT_TAIL * SOUND_RATE, 0.0f);
                if (!(layer.kind == "crackle" ? Crackle : Bubbles)(layer, &random, n, &one, &why)) return fail();
            } else {
                why = "unknown layer \"" + layer.kind + "\"";
                return fail();
            }
            for (size_t i = 0; i < one.size(); i++) one[i] *= float(Envelope(shape, double(i) / SOUND_RATE));
        }
        LowPass(&one, shape.low_a, shape.low_b);
        HighPass(&one, shape.high);

        for (int r = 0; r < int(shape.repeats); r++) {
            const size_t offset = size_t((shape.start + r * shape.interval) * SOUND_RATE);
            const float gain = float(shape.gain * std::pow(shape.decay, r));
            Samples scaled = one;
            for (float& v : scaled) v *= gain;
            if (recipe.loop) {
                (steady ? CrossfadeInto : FoldInto)(&mix, scaled, offset, loop);
            } else {
                if (mix.size() < offset + scaled.size()) mix.resize(offset + scaled.size(), 0.0f);
                for (size_t i = 0; i < scaled.size(); i++) mix[offset + i] += scaled[i];
            }
        }
    }
    *out = std::move(mix);
    return true;
}

double Peak(const Samples& s) {
    double peak = 0;
    for (float v : s) peak = std::max(peak, double(std::fabs(v)));
    return peak;
}

void TrimSilence(Samples* s, double threshold, bool front) {
    const size_t margin = SOUND_RATE / 50;
    const size_t fade = SOUND_RATE / 200;
    size_t first = 0, last = s->size();
    while (last > 0 && std::fabs((*s)[last - 1]) < threshold) last--;
    if (front)
        while (first < last && std::fabs((*s)[first]) < threshold) first++;
    if (first >= last) {
        s->assign(SOUND_RATE / 100, 0.0f);
        return;
    }
    first = first > margin ? first - margin : 0;
    last = std::min(s->size(), last + margin);
    Samples kept(s->begin() + long(first), s->begin() + long(last));
    for (size_t i = 0; i < fade && i < kept.size(); i++) {
        const float k = float(i) / float(fade);
        if (front) kept[i] *= k;
        kept[kept.size() - 1 - i] *= k;
    }
    *s = std::move(kept);
}

void FadeEnds(Samples* s, double in_seconds, double out_seconds) {
    const size_t n = s->size();
    const size_t in = std::min(n, size_t(in_seconds * SOUND_RATE));
    const size_t out = std::min(n, size_t(out_seconds * SOUND_RATE));
    for (size_t i = 0; i < in; i++) (*s)[i] *= float(0.5 - 0.5 * std::cos(PI * double(i) / double(in)));
    for (size_t i = 0; i < out; i++)
        (*s)[n - 1 - i] *= float(0.5 - 0.5 * std::cos(PI * double(i) / double(out)));
}

void LimitPeaks(Samples* s, double limit) {
    const size_t ahead = SOUND_RATE * 2 / 1000;
    const double release = std::exp(-1.0 / (0.06 * SOUND_RATE));
    const double attack = std::exp(-1.0 / double(ahead / 3 + 1));
    const size_t n = s->size();
    // The gain each sample needs, then its least over the look-ahead.
    std::vector<double> need(n + ahead, 1.0);
    for (size_t i = 0; i < n; i++) {
        const double a = std::fabs((*s)[i]);
        if (a > limit) need[i] = limit / a;
    }
    std::vector<double> least(n, 1.0);
    for (size_t i = 0; i < n; i++)
        for (size_t j = i; j <= i + ahead; j++) least[i] = std::min(least[i], need[j]);
    double gain = 1;
    for (size_t i = 0; i < n; i++) {
        gain = least[i] < gain ? least[i] + (gain - least[i]) * attack : least[i] + (gain - least[i]) * release;
        // What the smoothing let through is held at the limit.
        (*s)[i] = float(std::clamp((*s)[i] * gain, -limit, limit));
    }
}
