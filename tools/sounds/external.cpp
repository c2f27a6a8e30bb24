/*
 * Renders notes and speech by running command-line programs and loading the files they leave in
 * the work directory. Notes become MIDI bytes, then a file for fluidsynth, whose WAV is read back
 * as samples; text passes through SpeechText before espeak-ng speaks it or lists its phonemes. The
 * scratch files have fixed names, so two calls sharing a work directory must not overlap. A failed
 * program comes back as false with a message in the caller's error string.
 */
#include "external.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <fstream>

extern char** environ;

namespace {

constexpr int TICKS_PER_QUARTER = 480;
constexpr int MICROSECONDS_PER_QUARTER = 500000;  // 120 beats a minute
// 960 ticks a second, so a tick is about a millisecond; the 1e6 makes the sum floating point
// before it divides.
constexpr double TICKS_PER_SECOND = TICKS_PER_QUARTER * 1e6 / MICROSECONDS_PER_QUARTER;
constexpr int SPEECH_WORDS_PER_MINUTE = 110;
// The Arabic voice with a higher, livelier pitch and the widest range of
// the variants tried (about 230 Hz and 7 to 9 semitones, against the plain
// voice's 100 Hz and the female ones' 4 to 5).
constexpr const char* SPEECH_VOICE = "ar+Annie";

// A MIDI variable-length number: seven bits a byte, high group first, the top bit set on each byte
// but the last. The groups are gathered from the low end and written backwards, so 480 (3 * 128 +
// 96) becomes 83 60 in hex. Zero still gives one byte, as the loop runs before it tests.
void PutVariable(std::vector<unsigned char>* out, unsigned value) {
    unsigned char bytes[5];
    int n = 0;
    do {
        bytes[n++] = static_cast<unsigned char>(value & 0x7f);
        value >>= 7;
    } while (value);
    while (n > 1) out->push_back(bytes[--n] | 0x80);
    out->push_back(bytes[0]);
}

// High byte first, as MIDI files store their numbers: 500000 in three bytes is 07 A1 20 in hex.
void PutBig(std::vector<unsigned char>* out, unsigned value, int bytes) {
    for (int i = bytes - 1; i >= 0; i--) out->push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Runs a program without a shell, its output going to `output` (nowhere
// when empty); true when it ends with status 0.
bool Run(const std::vector<std::string>& args, std::string* error, const std::string& output = "") {
    std::vector<char*> argv;
    // These pointers borrow the strings in `args`, which must stay alive and unchanged until the
    // spawn has returned.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Their chatter stays out of the build log.
    posix_spawn_file_actions_addopen(&actions, 1, output.empty() ? "/dev/null" : output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: after a failed start there is no child to wait for, and the exit code has
    // a meaning only if the child ended by exiting, not by a signal.
    if (failed || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = args[0] + " failed" + (failed ? " to start (is it installed? scripts/setup.sh)" : "");
        return false;
    }
    return true;
}

}  // namespace

std::vector<unsigned char> MidiFile(const std::vector<Note>& notes, int program, bool drums, double seconds) {
    struct Event {
        long tick;
        int order;  // note-offs before note-ons at one tick
        unsigned char bytes[3];
    };
    // Status bytes count channels from 0, so 9 is General MIDI's percussion channel 10.
    const unsigned char channel = drums ? 9 : 0;
    std::vector<Event> events;
    for (const Note& n : notes) {
        const long on = std::lround(n.time * TICKS_PER_SECOND);
        // At least one tick long: a note rounded down to nothing would have its note-off sorted
        // ahead of its own note-on and would never be released.
        const long off = std::max(on + 1, std::lround((n.time + n.duration) * TICKS_PER_SECOND));
        events.push_back({on, 1, {static_cast<unsigned char>(0x90 | channel), static_cast<unsigned char>(n.key),
                                  static_cast<unsigned char>(n.velocity)}});
        events.push_back(
            {off, 0, {static_cast<unsigned char>(0x80 | channel), static_cast<unsigned char>(n.key), 0}});
    }
    // A harmless controller (general purpose 16) marks the end.
    events.push_back({std::lround(seconds * TICKS_PER_SECOND), 2, {static_cast<unsigned char>(0xB0 | channel), 16, 0}});
    // A key struck again at the tick where it ends is released first; the other way round, the
    // release would silence the new note. Time order is also what keeps the deltas written below
    // from going negative.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    std::vector<unsigned char> track;
    PutVariable(&track, 0);
    track.insert(track.end(), {0xFF, 0x51, 0x03});
    PutBig(&track, MICROSECONDS_PER_QUARTER, 3);
    if (!drums) {
        PutVariable(&track, 0);
        track.push_back(static_cast<unsigned char>(0xC0 | channel));
        // Data bytes must stay below 128, or a reader would take them for status bytes.
        track.push_back(static_cast<unsigned char>(std::clamp(program, 0, 127)));
    }
    long last = 0;
    for (const Event& e : events) {
        PutVariable(&track, static_cast<unsigned>(e.tick - last));
        last = e.tick;
        track.insert(track.end(), e.bytes, e.bytes + 3);
    }
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});

    std::vector<unsigned char> file = {'M', 'T', 'h', 'd'};
    PutBig(&file, 6, 4);
    PutBig(&file, 0, 2);
    PutBig(&file, 1, 2);
    PutBig(&file, TICKS_PER_QUARTER, 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    // The chunk's length stands before its contents, which is why the track is built in a buffer
    // of its own first.
    PutBig(&file, static_cast<unsigned>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

bool RenderNotes(const Renderers& with, const std::vector<Note>& notes, int program, bool drums, double seconds,
                 Samples* out, std::string* error) {
    const std::string mid = with.work_dir + "/notes.mid";
    const std::string wav = with.work_dir + "/notes.wav";
    const std::vector<unsigned char> bytes = MidiFile(notes, program, drums, seconds);
    // The stream is a temporary, closed at the end of this statement, so the file is flushed
    // before fluidsynth opens it.
    std::ofstream(mid, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    if (!Run({"fluidsynth", "-n", "-i", "-q", "-R", "0", "-C", "0", "-g", "0.6", "-r", std::to_string(SOUND_RATE),
              "-T", "wav", "-O", "s16", "-F", wav, with.soundfont, mid},
             error) ||
        !ReadWav(wav, out, error))
        return false;
    // Cut, or padded with zeros, to the length asked for, whatever tail the rendering has.
    out->resize(size_t(seconds * SOUND_RATE), 0.0f);
    return true;
}

std::string SpeechText(const std::string& text) {
    // Short vowels and tanwin are U+064B..U+0650, the shadda U+0651: all
    // two bytes, 0xD9 then 0x8B..0x91.
    std::string s = text;
    // Looks at two neighbouring two-byte characters: D9 8E D9 91 becomes D9 91 D9 8E. Both lead
    // with D9, so swapping the second bytes is enough. The bound keeps all four bytes inside the
    // string, also when it is empty.
    for (size_t i = 0; i + 3 < s.size(); i++) {
        const bool vowel = s[i] == '\xD9' && s[i + 1] >= '\x8B' && s[i + 1] <= '\x90';
        if (vowel && s[i + 2] == '\xD9' && s[i + 3] == '\x91') {
            std::swap(s[i + 1], s[i + 3]);
            // With the loop's own step this passes the whole pair, so the moved vowel is not
            // matched again with what follows.
            i += 3;
        }
    }
    return s;
}

bool Speak(const Renderers& with, const std::string& text, int rate, Samples* out, std::string* error) {
    const std::string wav = with.work_dir + "/speech.wav";
    const int wpm = rate > 0 ? rate : SPEECH_WORDS_PER_MINUTE;
    // The WAV is read only after a successful run, so a failed one cannot hand back the speech of
    // an earlier call.
    return Run({"espeak-ng", "-v", SPEECH_VOICE, "-s", std::to_string(wpm), "-w", wav, SpeechText(text)}, error) &&
           ReadWav(wav, out, error);
}

bool SpeechPhonemes(const Renderers& with, const std::string& text, std::string* phonemes, std::string* error) {
    const std::string file = with.work_dir + "/phonemes.txt";
    if (!Run({"espeak-ng", "-v", SPEECH_VOICE, "-x", "-q", SpeechText(text)}, error, file)) return false;
    std::ifstream in(file);
    // Reading word by word turns line breaks and runs of blanks into single spaces.
    std::string word;
    phonemes->clear();
    while (in >> word) *phonemes += (phonemes->empty() ? "" : " ") + word;
    return true;
}
