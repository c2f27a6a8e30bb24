// The sound recipes of data/sounds: what each of the game's sounds is made
// of, read from plain text.
//
//   sound NAME length=SECONDS [level=DB] [played=PERCENT] [loop]
//                                        a made sound; layers follow
//     KIND key=value ...                 one layer (indented)
//   say NAME [again=SECONDS] [rate=WPM] /PHONEMES/ TEXT
//                                        a spoken sound: TEXT in Arabic script
//                                        (a word may be espeak-ng phonemes in
//                                        [[ ]]), PHONEMES what it must sound as
//
// '#' starts a comment. The layer kinds and their keys are in README.md.
#pragma once

#include <map>
#include <string>
#include <vector>

struct Layer {
    std::string kind;
    std::map<std::string, std::string> keys;
    int line = 0;
};

struct Recipe {
    std::string name;
    std::string file;
    int line = 0;
    bool speech = false;
    std::string text;        // speech: what espeak-ng reads
    std::string phonemes;    // speech: what it must say, in espeak-ng's mnemonics
    double again = -1;       // speech said again this long after it began; -1 once
    int rate = 0;            // speech: words a minute; 0 the usual rate
    double length = 0;       // made sounds
    bool loop = false;       // seamless when played over and over
    double level = 0;        // loudness in dB against the common level, as heard
    int played = 100;        // the volume (percent) the game plays it at
    std::vector<Layer> layers;
};

// Adds the recipes of one file; false with "file:line: why" on an error.
bool ParseRecipes(const std::string& text, const std::string& file, std::vector<Recipe>* out, std::string* error);

// A layer's number, its default when absent; false when malformed.
bool LayerNumber(const Layer& layer, const char* key, double fallback, double* value);
// "a:b" (or just "a", then b = a).
bool LayerRange(const Layer& layer, const char* key, double fallback, double* a, double* b);
// Comma-separated numbers; count of them must be `count`.
bool LayerList(const Layer& layer, const char* key, int count, std::vector<double>* values);
