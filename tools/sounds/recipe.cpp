/*
 * Turns recipe text into Recipe and Layer records, one line at a time, and later reads numbers out
 * of a layer's settings. An unindented line begins a sound, and an indented one adds a layer to
 * the sound above it. Layer settings are kept as strings and converted only when a caller asks, so
 * a malformed number there passes ParseRecipes. Parsing stops at the first error, and the recipes
 * added before it stay in the caller's vector.
 */
#include "recipe.h"

#include <cstdlib>
#include <sstream>

namespace {

// The whole text must be a number: strtod stops at the first character it cannot use, and anything
// left over fails, so "12x" is refused. Empty text needs its own test, because strtod would stop
// at the terminating zero and seem to succeed. `*value` may be overwritten even on failure.
bool ParseDouble(const std::string& text, double* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return *end == 0;
}

// Stripping "\r" lets files with Windows line ends parse like the others.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The rest of a "say" line: its settings, /phonemes/ and the text.
bool ParseSpeech(std::string rest, Recipe* r, std::string* why) {
    // Takes settings off the front until a word has no '='; that word must begin the phonemes.
    for (;;) {
        double value = 0;
        const size_t space = rest.find(' ');
        const std::string word = rest.substr(0, space);
        const size_t eq = word.find('=');
        if (eq == std::string::npos) break;
        const std::string key = word.substr(0, eq);
        // No space after a setting means it ends the line and nothing is left to say. Refusing
        // that here also keeps the substr(space) below within the string.
        if (space == std::string::npos || !ParseDouble(word.substr(eq + 1), &value) ||
            (key != "again" && key != "rate")) {
            *why = "a spoken sound takes again=SECONDS and rate=WPM, then /phonemes/ and the text";
            return false;
        }
        if (key == "again") r->again = value;
        if (key == "rate") {
            if (value < 80 || value > 450) {
                *why = "rate= is 80 to 450 words a minute";
                return false;
            }
            r->rate = int(value);
        }
        rest = Trim(rest.substr(space));
    }
    // The phonemes run from the opening slash to the next one, so later slashes belong to the
    // text. A close at 1 is the empty pair "//".
    const size_t close = rest.size() > 1 && rest[0] == '/' ? rest.find('/', 1) : std::string::npos;
    if (close == std::string::npos || close == 1) {
        *why = "a spoken sound needs /phonemes/ (espeak-ng's, as it must say them) before its text";
        return false;
    }
    r->phonemes = Trim(rest.substr(1, close - 1));
    r->text = Trim(rest.substr(close + 1));
    if (r->text.empty()) {
        *why = "nothing to say";
        return false;
    }
    return true;
}

}  // namespace

bool ParseRecipes(const std::string& text, const std::string& file, std::vector<Recipe>* out, std::string* error) {
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    Recipe* current = nullptr;
    auto fail = [&](const std::string& why) {
        *error = file + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(lines, raw)) {
        number++;
        std::string line = raw;
        // Cut before anything is parsed, so '#' cannot be part of a name, a phoneme or a spoken
        // text.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // Must be read before Trim removes the leading blanks.
        const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        line = Trim(line);
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (!indented) {
            Recipe r;
            r.file = file;
            r.line = number;
            if (!(words >> r.name)) return fail("a sound needs a name");
            // `out` may already hold the recipes of other files, so a name must be unique across
            // all files read into it.
            for (const Recipe& other : *out)
                if (other.name == r.name) return fail("\"" + r.name + "\" is made twice");
            std::string word;
            if (first == "say") {
                r.speech = true;
                std::string rest, why;
                std::getline(words, rest);
                if (!ParseSpeech(Trim(rest), &r, &why)) return fail(why);
            } else if (first == "sound") {
                // Some branches do their work in the condition and have empty bodies. A value that
                // is malformed or out of range therefore falls through to the error: played=0 is
                // reported as unexpected.
                while (words >> word) {
                    if (word == "loop") {
                        r.loop = true;
                    } else if (word.rfind("level=", 0) == 0 && ParseDouble(word.substr(6), &r.level)) {
                    } else if (double played = 0; word.rfind("played=", 0) == 0 &&
                                                  ParseDouble(word.substr(7), &played) && played >= 1 &&
                                                  played <= 100) {
                        // Fractions are dropped: played=62.5 is kept as 62.
                        r.played = int(played);
                    } else if (word.rfind("length=", 0) == 0 && ParseDouble(word.substr(7), &r.length) &&
                               r.length > 0 && r.length <= 30) {
                    } else {
                        return fail("unexpected \"" + word + "\"");
                    }
                }
                if (r.length <= 0) return fail("a sound needs length=SECONDS (up to 30)");
            } else {
                return fail("a line starts with \"sound\" or \"say\", or is an indented layer");
            }
            out->push_back(r);
            // Taken anew after each push, since growing the vector may move the recipes and leave
            // an older pointer dangling.
            current = &out->back();
            continue;
        }
        if (!current || current->speech) return fail("a layer belongs under a \"sound\" line");
        Layer layer;
        layer.kind = first;
        layer.line = number;
        std::string word;
        while (words >> word) {
            const size_t eq = word.find('=');
            if (eq == std::string::npos || eq == 0) return fail("layer settings are key=value, not \"" + word + "\"");
            // Split at the first '=', so a value may hold more of them. A key given twice keeps
            // its last value, and "key=" stores an empty string, which the number readers refuse.
            layer.keys[word.substr(0, eq)] = word.substr(eq + 1);
        }
        current->layers.push_back(layer);
    }
    return true;
}

bool LayerNumber(const Layer& layer, const char* key, double fallback, double* value) {
    const auto it = layer.keys.find(key);
    if (it == layer.keys.end()) {
        *value = fallback;
        return true;
    }
    return ParseDouble(it->second, value);
}

bool LayerRange(const Layer& layer, const char* key, double fallback, double* a, double* b) {
    const auto it = layer.keys.find(key);
    if (it == layer.keys.end()) {
        *a = *b = fallback;
        return true;
    }
    const size_t colon = it->second.find(':');
    if (colon == std::string::npos) {
        if (!ParseDouble(it->second, a)) return false;
        *b = *a;
        return true;
    }
    // "200:400" gives 200 and 400. An open end such as "200:" fails, because ParseDouble refuses
    // empty text; nothing requires the first number to be the smaller.
    return ParseDouble(it->second.substr(0, colon), a) && ParseDouble(it->second.substr(colon + 1), b);
}

// There is no fallback here: an absent key is a failure, as is an empty part between two commas.
// On false, `values` may hold the numbers read so far.
bool LayerList(const Layer& layer, const char* key, int count, std::vector<double>* values) {
    values->clear();
    const auto it = layer.keys.find(key);
    if (it == layer.keys.end()) return false;
    std::istringstream parts(it->second);
    std::string part;
    while (std::getline(parts, part, ',')) {
        double v = 0;
        if (!ParseDouble(part, &v)) return false;
        values->push_back(v);
    }
    return static_cast<int>(values->size()) == count;
}
