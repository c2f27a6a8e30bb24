/*
 * Turns the text of an input script, or a single line of one, into ScriptEntry records that the
 * runner posts as their frames come up. ReadScriptFile loads the text under a size limit,
 * ParseInputScript cuts it into lines and drops comments, and ParseInputLine turns a line into one
 * to three entries, handing lines that begin with dialog to ParseDialogLine. A line may add an
 * entry for the following frame, so the list is in frame order only after ParseInputScript has
 * sorted it. Failures return false with a message in *error; ParseInputScript puts the line number
 * in front of it.
 */
#include "harness/input_script.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "platform/keys.h"
#include "platform/number_text.h"
#include "platform/whole_file.h"
#include "shell/launch_dialog.h"

namespace {

// An unknown name gives 0, which the caller tests as failure, so 0 can never stand for a real
// button. Case is ignored here, while the action words are compared exactly.
i32 ButtonFromName(const std::string& name) {
    if (strcasecmp(name.c_str(), "left") == 0) return 1;
    if (strcasecmp(name.c_str(), "right") == 0) return 2;
    return 0;
}

// One line of the script: "<frame> <action> [arguments]". Adds its entries.
// "dialog click NAME", "dialog shot FILE", "dialog splash FILE": steps for
// the launch dialog, taken one a turn while it shows.
bool ParseDialogLine(std::istringstream& words, std::vector<ScriptEntry>* entries, std::string* error) {
    std::string what, argument, extra;
    words >> what >> argument;
    ScriptEntry entry;
    // Numbered lines start at frame 1, so 0 marks dialog steps without doubt: they sort to the
    // front, and StartRunner moves them into a list of their own.
    entry.frame = 0;
    entry.text = argument;
    if (what == "click" && LaunchControlByName(argument.c_str()) >= 0) {
        entry.action = SCRIPT_DIALOG_CLICK;
    } else if ((what == "shot" || what == "splash") && !argument.empty()) {
        entry.action = what == "shot" ? SCRIPT_DIALOG_SHOT : SCRIPT_SPLASH_SHOT;
    } else {
        *error = "dialog wants click CONTROL, shot FILE or splash FILE";
        return false;
    }
    // The argument is a single word, so a file name with a blank in it is refused here. The check
    // comes before the push, so a refused dialog line adds nothing.
    if (words >> extra) {
        *error = "unexpected \"" + extra + "\"";
        return false;
    }
    entries->push_back(entry);
    return true;
}

}  // namespace

bool ParseInputLine(const std::string& line, std::vector<ScriptEntry>* entries, std::string* error) {
    std::istringstream words(line);
    if (line.find_first_not_of(" \t") == line.find("dialog")) {
        std::string dialog_word;
        words >> dialog_word;
        return ParseDialogLine(words, entries, error);
    }
    std::string frame_word, action, a, b, c, extra;
    words >> frame_word >> action;
    i64 frame = 0;
    // The upper bound leaves room for the frame after: 4294967294 is accepted and its successor
    // 4294967295 still fits a u32, where one more would wrap to 0, the dialog's frame.
    if (!ReadNumber(frame_word, 1, UINT32_MAX - 1, &frame)) {
        *error = "a line starts with a frame number from 1";
        return false;
    }
    ScriptEntry entry;
    entry.frame = static_cast<u32>(frame);
    // Every call copies the one shared entry into the list, so fields set earlier (scan, button,
    // x, y) carry over into each entry of the line. Set them before calling add.
    auto add = [&](ScriptAction what, u32 at) {
        entry.action = what;
        entry.frame = at;
        entries->push_back(entry);
    };
    const u32 next = entry.frame + 1;

    if (action == "down" || action == "up" || action == "tap") {
        words >> a;
        const KeyInfo* key = KeyFromName(a.c_str());
        if (!key) {
            *error = "unknown key \"" + a + "\"";
            return false;
        }
        entry.scan = key->scan;
        // A tap is a down and an up one frame apart: "5 tap KEY" adds a down at frame 5 and an up
        // at frame 6, so the key is held while frame 5 runs.
        if (action != "up") add(SCRIPT_KEY_DOWN, entry.frame);
        if (action == "up") add(SCRIPT_KEY_UP, entry.frame);
        if (action == "tap") add(SCRIPT_KEY_UP, next);
    } else if (action == "move") {
        words >> a >> b;
        i64 x = 0, y = 0;
        // A held button follows the pointer out of the window.
        if (!ReadNumber(a, -65535, 65535, &x) || !ReadNumber(b, -65535, 65535, &y)) {
            *error = "move wants x and y in client pixels";
            return false;
        }
        entry.x = static_cast<i32>(x);
        entry.y = static_cast<i32>(y);
        add(SCRIPT_MOVE, entry.frame);
    } else if (action == "press" || action == "release" || action == "click") {
        words >> a;
        entry.button = ButtonFromName(a);
        if (!entry.button) {
            *error = action + " wants left or right";
            return false;
        }
        if (action == "click") {
            words >> b >> c;
            i64 x = 0, y = 0;
            if (!ReadNumber(b, 0, 65535, &x) || !ReadNumber(c, 0, 65535, &y)) {
                *error = "click wants a button, x and y";
                return false;
            }
            entry.x = static_cast<i32>(x);
            entry.y = static_cast<i32>(y);
            // The move has to come before the press so that the button goes down at the new place;
            // placed stays false. "8 click left 10 20" gives a move and a down at frame 8 and an
            // up at frame 9.
            add(SCRIPT_MOVE, entry.frame);
            add(SCRIPT_BUTTON_DOWN, entry.frame);
            add(SCRIPT_BUTTON_UP, next);
        } else {
            // Optionally where the pointer was, as a demo records it.
            if (words >> b) {
                i64 x = 0, y = 0;
                if (!ReadNumber(b, -65535, 65535, &x) || !(words >> c) ||
                    !ReadNumber(c, -65535, 65535, &y)) {
                    *error = action + " wants a button, then x and y or nothing";
                    return false;
                }
                entry.x = static_cast<i32>(x);
                entry.y = static_cast<i32>(y);
                // Tells a given position from the default x and y of 0, which are also valid
                // coordinates.
                entry.placed = true;
            }
            add(action == "press" ? SCRIPT_BUTTON_DOWN : SCRIPT_BUTTON_UP, entry.frame);
        }
    } else if (action == "type") {
        // The rest of the line, as typed: blanks too.
        std::string rest;
        std::getline(words, rest);
        // Only the one blank that separates the action from its text goes; further blanks are
        // typed. "7 type", two blanks and "hi" types a blank and then "hi".
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        if (rest.empty() || rest.size() >= 32) {
            *error = "type wants 1 to 31 characters";
            return false;
        }
        entry.text = rest;
        add(SCRIPT_TEXT, entry.frame);
    } else if (action == "pad") {
        // pad attach | pad press NAME | pad release NAME | pad stick X Y
        words >> a;
        if (a == "attach") {
            add(SCRIPT_PAD_ATTACH, entry.frame);
        } else if (a == "press" || a == "release") {
            // Only the presence of a name is checked here, not whether such a button exists.
            words >> entry.text;
            if (entry.text.empty()) {
                *error = "pad " + a + " wants a button name";
                return false;
            }
            entry.button = a == "press" ? 1 : 0;
            add(SCRIPT_PAD_BUTTON, entry.frame);
        } else if (a == "stick") {
            words >> b >> c;
            i64 x = 0, y = 0;
            if (!ReadNumber(b, -32768, 32767, &x) || !ReadNumber(c, -32768, 32767, &y)) {
                *error = "pad stick wants x and y from -32768 to 32767";
                return false;
            }
            entry.x = static_cast<i32>(x);
            entry.y = static_cast<i32>(y);
            add(SCRIPT_PAD_STICK, entry.frame);
        } else {
            *error = "pad wants attach, press, release or stick";
            return false;
        }
    } else if (action == "close") {
        add(SCRIPT_CLOSE, entry.frame);
    } else if (action == "activate") {
        add(SCRIPT_ACTIVATE, entry.frame);
    } else if (action == "deactivate") {
        add(SCRIPT_DEACTIVATE, entry.frame);
    } else {
        *error = "unknown action \"" + action + "\"";
        return false;
    }
    // This runs after the entries were added, so a false return can leave some of this line's
    // entries in the list. For type, getline has already used up the line and nothing is left to
    // find.
    if (words >> extra) {
        *error = "unexpected \"" + extra + "\"";
        return false;
    }
    return true;
}



bool ParseInputScript(const std::string& text, std::vector<ScriptEntry>* entries, std::string* error) {
    // ParseInputLine only appends, so entries of an earlier script would otherwise stay in the
    // list.
    entries->clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in the file.
        number++;
        // The cut is made before the action is known, so a # also ends typed text and file names:
        // "5 type a#b" types "a".
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string why;
        if (!ParseInputLine(line, entries, &why)) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    // Needed because taps and clicks reach into the next frame and lines may be out of order. It
    // must be stable: equal frames keep their written order, which holds a click's move ahead of
    // its press.
    std::stable_sort(entries->begin(), entries->end(),
                     [](const ScriptEntry& a, const ScriptEntry& b) { return a.frame < b.frame; });
    return true;
}


// An input script or a demo: a line a frame at most, so hours of play fit
// in a few megabytes. A file past this is no script (/dev/zero, a disk
// image given by mistake) and is refused rather than read without end.
constexpr std::size_t MAX_SCRIPT_BYTES = 64u << 20;

bool ReadScriptFile(const std::string& path, std::string* text, std::string* error) {
    std::vector<u8> bytes;
    const FileReadResult read = ReadWholeFile(path.c_str(), MAX_SCRIPT_BYTES, &bytes);
    if (read == FILE_READ_TOO_BIG) {
        *error = "cannot read " + path + ": it is longer than " + std::to_string(MAX_SCRIPT_BYTES >> 20) +
                 " MB, more than any script or demo";
        return false;
    }
    if (read != FILE_READ_OK) {
        *error = "cannot read " + path + ": " + FileReadResultText(read);
        return false;
    }
    text->assign(bytes.begin(), bytes.end());
    return true;
}

