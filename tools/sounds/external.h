// The outside programs the sound generator drives: espeak-ng for speech and
// FluidSynth for instruments, and the small MIDI files it hands FluidSynth.
#pragma once

#include <string>
#include <vector>

#include "synth.h"
#include "wav_file.h"

// A format-0 MIDI file: the notes on channel 1 with `program`, or on the
// percussion channel; an idle controller at `seconds` keeps the file (and
// so the rendering) that long.
std::vector<unsigned char> MidiFile(const std::vector<Note>& notes, int program, bool drums, double seconds);

struct Renderers {
    std::string work_dir;   // scratch files go here
    std::string soundfont;  // a General MIDI SoundFont
};

// FluidSynth, dry (no reverb or chorus), at SOUND_RATE, mixed to mono.
bool RenderNotes(const Renderers& with, const std::vector<Note>& notes, int program, bool drums, double seconds,
                 Samples* out, std::string* error);

// The text as espeak-ng reads it right: a shadda written after its vowel
// is moved before it (after the vowel espeak-ng drops the vowel).
std::string SpeechText(const std::string& text);

// espeak-ng's Arabic voice, at `rate` words a minute (0: a slow, clear rate).
bool Speak(const Renderers& with, const std::string& text, int rate, Samples* out, std::string* error);

// The phonemes espeak-ng says for the text (its -x mnemonics), words
// separated by single spaces.
bool SpeechPhonemes(const Renderers& with, const std::string& text, std::string* phonemes, std::string* error);
