/*
 * Turns a run's input and state into the lines of a demo, and reads such a text back into a Demo.
 * ParseDemo checks the first line, handles the header lines itself and passes the others to
 * ParseBodyLine, which keeps the last frame numbers and the end flag between calls. The first bad
 * line stops the reading and is named by its number. For writing, the functions return pieces of
 * text that the caller joins, with the folder's checksum as the value of the data line.
 */
#include "harness/demo.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/keys.h"
#include "platform/number_text.h"
#include "platform/whole_file.h"

namespace {

// Shared by DemoHeader and ParseDemo. The blank at its end belongs to it, so what follows the
// prefix is the version alone.
constexpr const char* kMagic = "abuzelbo demo ";

// Far more than the largest data file (a backdrop of a few hundred KB): a
// file past it is no game data.
constexpr std::size_t MAX_DATA_FILE_BYTES = 256u << 20;

// FNV-1a, 64 bits: enough to tell one set of data files from another.
struct Checksum {
    // Add carries on from the value the last call left, so the order of the calls changes the
    // result, while cutting the same bytes into other pieces does not.
    u64 value = 0xcbf29ce484222325ull;
    void Add(const char* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; i++) {
            value ^= static_cast<u8>(bytes[i]);
            value *= 0x100000001b3ull;
        }
    }
};

// A recording writes each kind of line in frame order, and playback walks
// them so: a line that goes back in time is damage, not something to
// skip silently.
struct LastFrames {
    u32 input = 0;
    u32 step = 0;
    u32 check = 0;
    // Tells a first check at frame 0 from a repeated one: check also starts at 0, and a check line
    // has to be later than the one before it.
    bool any_check = false;
};

// One line after the header; false with the reason for a bad one.
bool ParseBodyLine(const std::string& line, Demo* demo, LastFrames* last, bool* ended, std::string* error) {
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    i64 n = 0;
    if (first == "end") {
        if (!ReadNumber(second, 0, UINT32_MAX - 1, &n)) {
            *error = "end wants the number of frames";
            return false;
        }
        demo->frames = static_cast<u32>(n);
        *ended = true;
        return true;
    }
    if (second == "ms" || second == "check") {
        if (!ReadNumber(first, 0, UINT32_MAX - 1, &n)) {
            *error = "a line starts with a frame number";
            return false;
        }
        const u32 frame = static_cast<u32>(n);
        std::string rest;
        // Takes all that is left of the line, because a check's state contains blanks: "100 check
        // 212.5 300 0 45" leaves "212.5 300 0 45".
        std::getline(words >> std::ws, rest);
        if (second == "ms") {
            if (!ReadNumber(rest, 1, 60000, &n)) {
                *error = "ms wants milliseconds from 1 to 60000";
                return false;
            }
            // Several ms lines may name the same frame; only a smaller number is refused. Check
            // lines, below, must rise strictly.
            if (frame < last->step) {
                *error = "an ms line goes back to frame " + std::to_string(frame);
                return false;
            }
            last->step = frame;
            demo->steps.push_back({frame, static_cast<i32>(n)});
        } else {
            if (last->any_check && frame <= last->check) {
                *error = "a check line goes back to frame " + std::to_string(frame);
                return false;
            }
            last->check = frame;
            last->any_check = true;
            demo->checks.push_back({frame, rest});
        }
        return true;
    }
    // One input line may add several entries or none. The first new entry is taken as the line's
    // frame: a tap at frame 10 also adds a release at 11, and measuring by that release would
    // wrongly refuse another line for frame 10.
    const std::size_t first_new = demo->input.size();
    if (!ParseInputLine(line, &demo->input, error)) return false;
    if (demo->input.size() == first_new) return true;
    const u32 frame = demo->input[first_new].frame;
    if (frame < last->input) {
        *error = "an input line goes back to frame " + std::to_string(frame);
        return false;
    }
    last->input = frame;
    return true;
}

}  // namespace

// The demo is emptied first and filled as lines are read, so after a refusal it may hold the part
// that came before the bad line.
bool ParseDemo(const std::string& text, Demo* demo, std::string* error) {
    *demo = Demo{};
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the prefix. An empty text fails here too.
    if (line.rfind(kMagic, 0) != 0) {
        *error = "not a demo (its first line is not \"abuzelbo demo <version>\")";
        return false;
    }
    i64 version = 0;
    if (!ReadNumber(line.substr(std::string(kMagic).size()), 0, INT32_MAX, &version) || version != DEMO_VERSION) {
        *error = "a demo of version " + line.substr(std::string(kMagic).size()) + "; this game plays version " +
                 std::to_string(DEMO_VERSION);
        return false;
    }
    // The first line is already read. Blank lines and comments are counted as well, so the number
    // in an error matches the line in the file.
    int number = 1;
    bool ended = false;
    bool have_step = false;
    LastFrames last;
    while (std::getline(lines, line)) {
        number++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Skipped before the end flag is looked at, so blank lines and comments may still follow
        // the end line.
        if (line.empty() || line[0] == '#') continue;
        std::string why;
        if (ended) {
            why = "nothing may follow the end line";
        } else if (line.rfind("data ", 0) == 0) {
            demo->data_checksum = line.substr(5);
            if (!DemoWordFits(demo->data_checksum)) why = "the data line holds a control character";
        } else if (line.rfind("word ", 0) == 0) {
            // The rest of the line is kept as it stands, blanks included: "word a b" gives the one
            // word "a b". Words keep the order of their lines.
            demo->words.push_back(line.substr(5));
            if (!DemoWordFits(demo->words.back())) why = "a word holds a control character";
        } else if (line.rfind("frame-ms ", 0) == 0) {
            i64 ms = 0;
            if (!ReadNumber(line.substr(9), 1, 60000, &ms)) why = "frame-ms wants milliseconds from 1 to 60000";
            demo->frame_ms = static_cast<i32>(ms);
            have_step = true;
        } else {
            // The result is not looked at: a refusal counts through the reason left in why, so
            // each false return in ParseBodyLine has to set one.
            ParseBodyLine(line, demo, &last, &ended, &why);
        }
        if (!why.empty()) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    // A data line with nothing after its blank counts as lacking, as the checksum is then empty.
    if (demo->data_checksum.empty() || !have_step) {
        *error = "the header lacks its data or frame-ms line";
        return false;
    }
    if (!ended) {
        *error = "cut short: it has no end line";
        return false;
    }
    // A tap's release falls on the next frame, after lines of its own frame.
    std::stable_sort(demo->input.begin(), demo->input.end(),
                     [](const ScriptEntry& a, const ScriptEntry& b) { return a.frame < b.frame; });
    return true;
}

bool DataFolderChecksum(const std::string& dir, std::string* checksum, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code failed;
    std::vector<fs::path> files;
    // Given an error_code, the walk reports a folder it cannot open in failed instead of throwing.
    // Only regular files are collected, so an empty subfolder leaves no trace in the checksum.
    for (fs::recursive_directory_iterator it(dir, failed), end; !failed && it != end; it.increment(failed))
        if (it->is_regular_file(failed)) files.push_back(it->path());
    if (failed) {
        *error = "cannot read the data folder " + dir + ": " + failed.message();
        return false;
    }
    // Sorted by name: the folder's own order differs from one disk to another.
    std::sort(files.begin(), files.end());
    Checksum sum;
    std::vector<u8> bytes;
    for (const fs::path& file : files) {
        // Relative to the folder and with forward slashes, so the same data gives the same
        // checksum wherever the folder lies.
        const std::string name = fs::relative(file, dir).generic_string();
        // The extra byte is the name's closing zero, which parts it from the contents: without it,
        // a file "ab" holding "c" would add the same bytes as a file "a" holding "bc".
        sum.Add(name.c_str(), name.size() + 1);
        const FileReadResult read = ReadWholeFile(file.c_str(), MAX_DATA_FILE_BYTES, &bytes);
        if (read != FILE_READ_OK) {
            *error = "cannot read " + file.string() + ": " + FileReadResultText(read);
            return false;
        }
        sum.Add(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // 16 digits and the closing zero. Small values are padded with zeros, so the text has the same
    // length for every value; LoadDemo compares it as text.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, sum.value);
    *checksum = hex;
    return true;
}

// Gives the line without a line feed, which the caller adds. A left press at 180, 340 before frame
// 12 becomes "12 press left 180 340".
std::string DemoInputLine(u32 frame, const WindowEvent& event) {
    const std::string at = std::to_string(frame) + " ";
    // Any button other than 1 is written as right.
    const char* button = event.button == 1 ? "left" : "right";
    // Appended piece by piece: a string put in front of a number's text made
    // the optimised build warn about an overlapping copy that cannot happen.
    std::string where = " ";
    where += std::to_string(event.x);
    where += ' ';
    where += std::to_string(event.y);
    switch (event.type) {
        case EVENT_ACTIVATE:
            return at + (event.active ? "activate" : "deactivate");
        // Both events are written as the same word, so a playback cannot tell them apart.
        case EVENT_CLOSE:
        case EVENT_QUIT:
            return at + "close";
        case EVENT_KEY_DOWN:
        case EVENT_KEY_UP: {
            const KeyInfo* key = KeyFromScan(event.scan);
            if (!key) return "";  // the game ignores keys it does not know
            return at + (event.type == EVENT_KEY_DOWN ? "down " : "up ") + key->name;
        }
        case EVENT_MOUSE_MOVE:
            return at + "move" + where;
        case EVENT_BUTTON_DOWN:
            return at + "press " + button + where;
        case EVENT_BUTTON_UP:
            return at + "release " + button + where;
        case EVENT_TEXT:
            return event.text[0] ? at + "type " + event.text : "";
        case EVENT_PAINT:
        case EVENT_SIZE:
        case EVENT_MOVE:
            break;
    }
    return "";
}

std::string DemoCheckState(f32 x, f32 y, i32 banked, i32 level_points) {
    // Nine significant digits tell any two different f32 numbers apart, so Checkpoint can compare
    // the text instead of the values. The longest result is two numbers of 15 characters, two of
    // 11, three blanks and the closing zero: 56 bytes.
    char text[96];
    std::snprintf(text, sizeof text, "%.9g %.9g %d %d", static_cast<double>(x), static_cast<double>(y), banked,
                  level_points);
    return text;
}

// The cast matters where char is signed: byte 0xC3 of a UTF-8 letter would be -61 and count as a
// control character, but is 195 after it. A tab is refused, and an empty word fits.
bool DemoWordFits(const std::string& word) {
    for (const char c : word)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

// Ends with a line feed, so recorded lines can be appended directly. The words are not checked
// here; StartRecording puts each through DemoWordFits first.
std::string DemoHeader(const std::string& checksum, i32 frame_ms, const std::vector<std::string>& words) {
    std::string header = kMagic + std::to_string(DEMO_VERSION) + "\n";
    header += "data " + checksum + "\n";
    header += "frame-ms " + std::to_string(frame_ms) + "\n";
    for (const std::string& word : words) header += "word " + word + "\n";
    return header;
}
