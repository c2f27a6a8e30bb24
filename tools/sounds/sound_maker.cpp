/*
 * Makes the game's sounds from a folder of recipe files. All recipes are parsed first, each is
 * then rendered or spoken, the levels are matched, and only after that are the WAV files, the
 * loudness table and, if asked for, the C++ source written. Recipes, samples, names, paths, sizes
 * and hashes are matched by index alone, so none of them may be reordered by itself. An error ends
 * the run and leaves the files written so far in place.
 */
#include "sound_maker.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "external.h"
#include "loudness.h"
#include "synth.h"

#include "platform/whole_file.h"

namespace fs = std::filesystem;

namespace {

constexpr double SPEECH_SILENCE = 0.003;  // -50 dB: below this an end is silence
constexpr double SPEECH_FADE_IN = 0.005;  // seconds
constexpr double SPEECH_FADE_OUT = 0.04;  // a breath's end, not a chop
constexpr double EFFECT_SILENCE = 0.001;  // -60 dB
// A sound whose peak limit keeps it from its target stops here and keeps the last attempt.
constexpr int LEVEL_ROUNDS = 12;
constexpr double LEVEL_CLOSE_ENOUGH = 0.05;  // LU

// A recipe or a speech text is a few KB.
constexpr std::size_t MAX_TEXT_BYTES = 1u << 20;

bool ReadText(const fs::path& path, std::string* text) {
    return ReadWholeFile(path.c_str(), MAX_TEXT_BYTES, text) == FILE_READ_OK;
}

bool MakeOne(const Recipe& recipe, const Renderers& with, Samples* out, std::string* error) {
    if (!recipe.speech) {
        const NoteRenderer notes = [&](const std::vector<Note>& n, int program, bool drums, double seconds,
                                       Samples* o, std::string* e) {
            return RenderNotes(with, n, program, drums, seconds, o, e);
        };
        if (!RenderRecipe(recipe, notes, out, error)) return false;
        // The threshold follows the sound's own peak, since levels are not matched until
        // Normalise; the 1e-9 floor keeps it above zero for silence. A loop is left alone, as
        // cutting its end would break the seam.
        if (!recipe.loop) TrimSilence(out, EFFECT_SILENCE * std::max(Peak(*out), 1e-9), false);
        return true;
    }
    auto fail = [&](const std::string& why) {
        *error = recipe.file + ":" + std::to_string(recipe.line) + ": " + why;
        return false;
    };
    // `why` refers to *error itself in this call. That works because the new string is complete
    // before it is assigned, so the old message gains the file and line in front.
    if (!Speak(with, recipe.text, recipe.rate, out, error)) return fail(*error);
    // Trimming comes before fading, or the fades would be spent on the silence about to be
    // removed.
    TrimSilence(out, SPEECH_SILENCE * std::max(Peak(*out), 1e-9), true);
    FadeEnds(out, SPEECH_FADE_IN, SPEECH_FADE_OUT);
    if (recipe.again >= 0) {
        // Counted from start to start: a phrase of 1.2 s with again=1.5 gets 0.3 s of silence and
        // then its copy, 2.7 s in all. A phrase longer than that would overlap itself, so it is
        // refused.
        const size_t again = size_t(std::lround(recipe.again * SOUND_RATE));
        if (out->size() > again)
            return fail("said in " + std::to_string(double(out->size()) / SOUND_RATE) +
                        " s, longer than again=" + std::to_string(recipe.again));
        // A separate copy, because inserting a vector's own range into itself is not allowed.
        const Samples once = *out;
        out->resize(again, 0.0f);
        out->insert(out->end(), once.begin(), once.end());
    }
    return true;
}

}  // namespace

Measure MeasureOf(const Recipe& recipe) {
    return recipe.speech || recipe.loop ? Measure::WHOLE : Measure::LOUDEST;
}

double LoudnessOf(const Recipe& recipe, const Samples& s) {
    return MeasureOf(recipe) == Measure::WHOLE ? IntegratedLoudness(s) : MomentaryLoudness(s);
}

// Linear in decibels: 100 percent is 0 dB, 50 is -20 dB and 0 is -40 dB.
double VolumeDb(int percent) { return 0.4 * percent - 40; }

// Effects are made louder by what the playing volume will take away: at 50 percent the file is
// raised by 20 dB, so it is heard at the common level plus `level`. For speech, `level` and
// `played` have no influence.
double TargetOf(const Recipe& recipe) {
    if (recipe.speech) return SPEECH_LOUDNESS;
    return EFFECT_LOUDNESS + recipe.level - VolumeDb(recipe.played);
}

// The power of ten undoes the playing volume, a factor of 10 at 50 percent. A sound played quietly
// may thus peak higher in its file, but never above FILE_PEAK_LIMIT.
double PeakLimitOf(const Recipe& recipe) {
    return std::min(FILE_PEAK_LIMIT, PEAK_LIMIT * std::pow(10, -VolumeDb(recipe.played) / 20));
}

void Normalise(const std::vector<Recipe>& recipes, std::vector<Samples>* sounds) {
    for (size_t i = 0; i < recipes.size(); i++) {
        Samples& s = (*sounds)[i];
        // No gain brings silence to a target, so it stays as it is.
        if (Peak(s) <= 0) continue;
        // Limiting takes a little loudness away: a few rounds meet the target.
        const Samples made = s;
        double gain_db = TargetOf(recipes[i]) - LoudnessOf(recipes[i], s);
        for (int round = 0; round < LEVEL_ROUNDS; round++) {
            // Each round starts again from the unlimited samples, so the limiter works once on the
            // result instead of piling up round after round.
            s = made;
            const float gain = float(std::pow(10, gain_db / 20));
            for (float& v : s) v *= gain;
            LimitPeaks(&s, PeakLimitOf(recipes[i]));
            const double miss = TargetOf(recipes[i]) - LoudnessOf(recipes[i], s);
            if (std::fabs(miss) < LEVEL_CLOSE_ENOUGH) break;
            // If limiting left the sound 0.6 LU short, the next round applies 0.6 dB more gain.
            gain_db += miss;
        }
    }
}

std::string LoudnessTable(const std::vector<Recipe>& recipes, const std::vector<Samples>& sounds) {
    std::ostringstream out;
    out << "| sound | measured | loudness (LUFS) | played at | heard (LUFS) | peak (dBFS) |\n"
           "|---|---|---:|---:|---:|---:|\n";
    out.setf(std::ios::fixed);
    out.precision(1);
    for (size_t i = 0; i < recipes.size(); i++) {
        const Recipe& r = recipes[i];
        const double loudness = LoudnessOf(r, sounds[i]);
        out << "| " << r.name << " | " << (MeasureOf(r) == Measure::WHOLE ? "whole" : "loudest 400 ms") << " | "
            << loudness << " | " << r.played << " % | " << loudness + VolumeDb(r.played) << " | "
            << PeakDb(sounds[i]) << " |\n";
    }
    return out.str();
}

std::string ResourceSource(const std::vector<std::string>& names, const std::vector<std::string>& paths,
                           const std::vector<size_t>& sizes, const std::vector<uint64_t>& hashes) {
    // Each label carries its file's hash: the assembler reads the files,
    // so a compiler cache must see the source change whenever they do.
    std::vector<std::string> labels;
    // The index keeps labels apart when two files hold the same bytes. It is written before
    // std::hex takes effect, so index 12 with hash 255 ends in "12_ff".
    for (size_t i = 0; i < names.size(); i++) {
        std::ostringstream label;
        label << "zelbo_wave_" << i << "_" << std::hex << hashes[i];
        labels.push_back(label.str());
    }
    std::ostringstream out;
    out << "// Made by tools/sounds (soundgen): the game's sounds, embedded.\n"
           "#include \"sound/wave_resources.h\"\n\n";
    for (size_t i = 0; i < names.size(); i++) {
        // The doubled escapes survive into the made source, where its compiler turns them into the
        // line breaks and quotes the assembler reads. ".previous" returns to the section in use
        // before, so the code after it is not placed in .rodata.
        out << "__asm__(\".section .rodata\\n.balign 4\\n" << labels[i] << ":\\n.incbin \\\"" << paths[i]
            << "\\\"\\n.previous\\n\");\n";
        out << "extern \"C\" const u8 " << labels[i] << "[];\n";
    }
    out << "\nconst WaveResource wave_resources[] = {\n";
    for (size_t i = 0; i < names.size(); i++)
        out << "    {\"" << names[i] << "\", " << labels[i] << ", " << sizes[i] << "u},\n";
    // C++ has no empty arrays, so a placeholder stands in while the count below still says 0.
    if (names.empty()) out << "    {\"\", nullptr, 0},\n";
    out << "};\nconst i32 wave_resource_count = " << names.size() << ";\n";
    return out.str();
}

bool MakeAllSounds(const MakerOptions& options, std::string* error) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(options.recipe_dir))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the order of sounds, and so their indexes and
    // labels, the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<Recipe> recipes;
    for (const fs::path& file : files) {
        std::string text;
        if (!ReadText(file, &text)) {
            *error = "cannot read " + file.string();
            return false;
        }
        // All files add to one vector, which is how a name used in two files is caught.
        if (!ParseRecipes(text, file.filename().string(), &recipes, error)) return false;
    }

    fs::create_directories(options.out_dir);
    const fs::path work = fs::path(options.out_dir) / "work";
    fs::create_directories(work);
    const Renderers with{work.string(), options.soundfont};
    std::vector<Samples> sounds(recipes.size());
    for (size_t i = 0; i < recipes.size(); i++)
        if (!MakeOne(recipes[i], with, &sounds[i], error)) return false;
    Normalise(recipes, &sounds);

    std::vector<std::string> names, paths;
    std::vector<size_t> sizes;
    std::vector<uint64_t> hashes;
    for (size_t i = 0; i < recipes.size(); i++) {
        // Absolute, so that .incbin finds the file whatever folder the made source is assembled
        // from.
        const fs::path path = fs::absolute(fs::path(options.out_dir) / (recipes[i].name + ".wav"));
        // The path goes into assembler quotes inside a C++ string.
        if (path.string().find_first_of("\"\\") != std::string::npos) {
            *error = "the output folder's path may not hold quotes or backslashes";
            return false;
        }
        if (!WriteWav(path.string(), sounds[i], error)) return false;
        names.push_back(recipes[i].name);
        paths.push_back(path.string());
        const std::vector<unsigned char> bytes = WavBytes(sounds[i]);
        // This becomes the length stored in the resource table, so it has to equal the size of the
        // file WriteWav made.
        sizes.push_back(bytes.size());
        uint64_t hash = 1469598103934665603ull;
        // The product wraps at 64 bits, which is well defined for unsigned numbers. The hash only
        // has to change with the contents; uniqueness comes from the index in the label.
        for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
        hashes.push_back(hash);
    }
    // Reached only when every sound was written; an earlier return leaves the scratch files
    // behind.
    fs::remove_all(work);
    std::ofstream table(fs::path(options.out_dir) / "loudness.md", std::ios::binary);
    table << LoudnessTable(recipes, sounds);
    // A stream that failed to open stays failed, so this one test after writing reports that as
    // well.
    if (!table) {
        *error = "cannot write the loudness table in " + options.out_dir;
        return false;
    }
    // Without a source path, the WAV files and the table are the whole result.
    if (options.resource_source.empty()) return true;
    std::ofstream source(options.resource_source, std::ios::binary);
    source << ResourceSource(names, paths, sizes, hashes);
    if (!source) {
        *error = "cannot write " + options.resource_source;
        return false;
    }
    return true;
}
