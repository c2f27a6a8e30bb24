/*
 * Parses the plain-text level description into a LevelDesc and gives the boxes and names of its
 * objects. ParseLevelDesc feeds the text line by line to a Parser, which splits a line into words,
 * picks the statement by the first word, checks the numbers and appends to the output. Geometry is
 * tested against the picture, so 'size' has to come before it. The first fault ends parsing
 * through Fail, which writes the message; Finish then checks for what must not be missing.
 */
#include "level_desc.h"

#include <sstream>

#include "platform/number_text.h"
#include "platform/whole_file.h"

namespace {

struct LineReader {
    std::vector<std::string_view> words;
    size_t next = 1;
};

// Returns views into `line`, so its text must outlive them. A '#' starts a comment just at the
// start of a word: "a #b" gives one word, while "a#b" stays whole. The '\r' counts as a blank so
// that files with CRLF line ends parse alike.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Every number of a description lies within this far either way: twice the
// largest picture, so sums and products of a few of them never overflow and
// no drawing loop runs for ever.
constexpr int kNumberLimit = 8192;

// A description is a few hundred lines; a file past this is something else.
constexpr std::size_t kMaxDescBytes = 1u << 20;

bool ToInt(std::string_view word, int* value) { return ReadNumber(word, -kNumberLimit, kNumberLimit, value); }

// 'word' and the text after it, built piece by piece: a chain of + on a
// word trips a false overlap warning in optimised builds.
std::string Quoted(std::string_view word, std::string_view after) {
    std::string text = "'";
    text.append(word);
    text.append("' ");
    text.append(after);
    return text;
}

// Names the limits too, because ToInt also refuses numbers outside them.
std::string NotANumber(std::string_view word) {
    return Quoted(word, "is not a whole number from " + std::to_string(-kNumberLimit) + " to " +
                            std::to_string(kNumberLimit));
}

class Parser {
public:
    // Holds `source` by reference, so the string must live as long as the parser.
    Parser(const std::string& source, LevelDesc* out) : source_(source), out_(out) {}

    // Blank and comment lines succeed without touching the state. The error pointer is stored
    // before Statement runs, since Fail writes through it.
    bool Line(std::string_view text, int number, std::string* error) {
        words_ = SplitWords(text);
        if (words_.empty()) return true;
        line_ = number;
        error_ = error;
        return Statement();
    }

    // Call it after the last line. Setting the line to 0 keeps a line number out of messages about
    // something absent from the whole file.
    bool Finish(std::string* error) {
        error_ = error;
        line_ = 0;
        if (out_->width <= 0) return Fail("missing 'size'");
        if (out_->backdrop_file.empty()) return Fail("missing 'backdrop'");
        return true;
    }

private:
    // Returns false every time, so a check can report and leave with `return Fail(...)`.
    bool Fail(const std::string& message) {
        std::ostringstream text;
        text << source_;
        if (line_ > 0) text << ':' << line_;
        text << ": " << message;
        *error_ = text.str();
        return false;
    }

    // Reads `count` integers starting at word `first`.
    bool Ints(size_t first, size_t count, int* values) {
        // Word 0 is the statement itself; Ints(2, 3, v) reads words 2 to 4 and so needs five
        // words. `values` must have room for `count` numbers.
        if (words_.size() < first + count) return Fail(Quoted(words_[0], "needs more numbers"));
        for (size_t i = 0; i < count; ++i) {
            if (!ToInt(words_[first + i], &values[i]))
                return Fail(NotANumber(words_[first + i]));
        }
        return true;
    }

    // `count` includes the statement word; the message names the first word too many.
    bool NoMoreThan(size_t count) {
        if (words_.size() > count) return Fail("unexpected '" + std::string(words_[count]) + "'");
        return true;
    }

    bool InPicture(int x, int y) {
        if (x < 0 || y < 0 || x >= out_->width || y >= out_->height)
            return Fail("position " + std::to_string(x) + "," + std::to_string(y) + " lies outside the picture");
        return true;
    }

    // Equal ends are allowed, giving a line one pixel long.
    bool Span(int a1, int a2, const char* what) {
        if (a2 < a1) return Fail(std::string(what) + " runs backwards");
        return true;
    }

    // A width of 0 marks that no size has been given yet.
    bool NeedSize() {
        if (out_->width <= 0) return Fail("'size' must come before any geometry");
        return true;
    }

    bool Statement() {
        std::string_view op = words_[0];
        int v[5] = {};
        if (op == "level") {
            if (!Ints(1, 1, v) || !NoMoreThan(2)) return false;
            if (v[0] < 0 || v[0] > 3) return Fail("level must be 0 to 3");
            out_->level = v[0];
            return true;
        }
        // Accepted before 'size', as they involve no coordinates. The words are joined again with
        // single spaces, so runs of blanks shrink to one, and a repeated statement replaces the
        // earlier value.
        if (op == "title" || op == "theme" || op == "backdrop" || op == "collision") {
            if (words_.size() < 2) return Fail(Quoted(op, "needs a value"));
            std::string value;
            for (size_t i = 1; i < words_.size(); ++i) {
                if (i > 1) value += ' ';
                value += words_[i];
            }
            if (op == "title") out_->title = value;
            if (op == "theme") out_->theme = value;
            if (op == "backdrop") out_->backdrop_file = value;
            if (op == "collision") out_->collision_file = value;
            return true;
        }
        if (op == "size") {
            // Everything after it was checked against the first size.
            if (out_->width > 0) return Fail("'size' is given twice");
            if (!Ints(1, 2, v) || !NoMoreThan(3)) return false;
            // Even sides give every even column and row its own line list. The 4096 limit keeps
            // coordinates at or below 4095, which is 0xFFF, the whole of kValueMask.
            if (v[0] < 328 || v[1] < 202 || v[0] > 4096 || v[1] > 4096 || v[0] % 2 || v[1] % 2)
                return Fail("size must be even, at least 328 x 202 and at most 4096 x 4096");
            out_->width = v[0];
            out_->height = v[1];
            return true;
        }
        // From here on every statement needs the picture's size; an unknown word before 'size'
        // therefore gets the message about the size.
        if (!NeedSize()) return false;
        if (op == "start") {
            if (!Ints(1, 2, v) || !NoMoreThan(3) || !InPicture(v[0], v[1])) return false;
            out_->start_x = v[0];
            out_->start_y = v[1];
            return true;
        }
        if (op == "floor") return ParseFloor();
        if (op == "ceiling") {
            if (words_.size() < 2) return Fail("usage: ceiling NAME X1 X2 Y");
            if (!Ints(2, 3, v) || !NoMoreThan(5)) return false;
            // Testing the two ends is enough, since the pixels between them share the row.
            if (!Span(v[0], v[1], "ceiling") || !InPicture(v[0], v[2]) || !InPicture(v[1], v[2])) return false;
            out_->ceilings.push_back({std::string(words_[1]), v[0], v[1], v[2]});
            return true;
        }
        if (op == "wall" || op == "door") {
            if (words_.size() < 2) return Fail("usage: " + std::string(op) + " NAME X Y1 Y2 [hidden]");
            if (!Ints(2, 3, v)) return false;
            // The sixth word may be nothing but 'hidden'. Any other sixth word, or a seventh,
            // falls to NoMoreThan, which names the sixth as unexpected.
            bool hidden = words_.size() == 6 && words_[5] == "hidden";
            if (!hidden && !NoMoreThan(5)) return false;
            if (!Span(v[1], v[2], "wall") || !InPicture(v[0], v[1]) || !InPicture(v[0], v[2])) return false;
            out_->walls.push_back({std::string(words_[1]), v[0], v[1], v[2], op == "door", hidden});
            return true;
        }
        if (op == "block") {
            if (words_.size() < 2) return Fail("usage: block NAME X1 Y1 X2 Y2");
            if (!Ints(2, 4, v) || !NoMoreThan(6)) return false;
            // Adding 34 to y1 turns the order test into a height test: with y1 = 100, y2 must be
            // 134 or more.
            if (!Span(v[0], v[2], "block") || !Span(v[1] + 34, v[3], "block (34 px tall at least)")) return false;
            // A block may stick out on the left: an x1 below 10 is tested as column 0, so -5
            // passes, and the painter skips the pixels outside. The right side must lie inside.
            if (!InPicture(v[0] - 10 < 0 ? 0 : v[0], v[1]) || !InPicture(v[2], v[3])) return false;
            out_->blocks.push_back({std::string(words_[1]), v[0], v[1], v[2], v[3]});
            return true;
        }
        if (op == "lift") {
            if (words_.size() < 2) return Fail("usage: lift NAME X Y RANGE");
            if (!Ints(2, 3, v) || !NoMoreThan(5)) return false;
            if (out_->lifts.size() == 2) return Fail("a level has at most two lifts");
            Lift lift{std::string(words_[1]), v[0], v[1], v[2]};
            if (!InPicture(v[0], v[1])) return false;
            // The riding surface lies 8 pixels above the sprite position. With y = 100 and range
            // 30 it travels from row 62 to row 122, and both must be in the picture. A negative
            // range would swap the two ends.
            if (lift.range < 0 || lift.SurfaceTop() < 0) return Fail("the lift rises out of the picture");
            if (lift.SurfaceBottom() >= out_->height) return Fail("the lift sinks out of the picture");
            out_->lifts.push_back(lift);
            return true;
        }
        if (op == "deco") {
            if (words_.size() < 2) return Fail("usage: deco KIND NUMBERS...");
            // The kind and the number of arguments are not checked here; the line number is kept
            // with the decoration.
            Decoration deco{std::string(words_[1]), {}, line_};
            for (size_t i = 2; i < words_.size(); ++i) {
                int n = 0;
                if (!ToInt(words_[i], &n)) return Fail(NotANumber(words_[i]));
                deco.args.push_back(n);
            }
            out_->decorations.push_back(std::move(deco));
            return true;
        }
        return ParseObject(op);
    }

    bool ParseFloor() {
        int v[3] = {};
        if (words_.size() < 2) return Fail("usage: floor NAME X1 X2 Y [low|heavy] [shelf|stack|ground|hidden]");
            if (!Ints(2, 3, v)) return false;
        Floor floor{std::string(words_[1]), v[0], v[1], v[2]};
        // Marks may come in any order after the fifth word. Of two marks that set the same
        // property the later one wins, as with 'low heavy', which gives a heavy floor.
        for (size_t i = 5; i < words_.size(); ++i) {
            std::string_view w = words_[i];
            if (w == "low") floor.kind = FloorKind::Low;
            else if (w == "heavy") floor.kind = FloorKind::Heavy;
            else if (w == "shelf") floor.look = FloorLook::Shelf;
            else if (w == "stack") floor.look = FloorLook::Stack;
            else if (w == "ground") floor.look = FloorLook::Ground;
            else if (w == "hidden") floor.look = FloorLook::Hidden;
            else return Fail("unknown floor mark '" + std::string(w) + "'");
        }
        if (!Span(floor.x1, floor.x2, "floor") || !InPicture(floor.x1, floor.y) || !InPicture(floor.x2, floor.y))
            return false;
        out_->floors.push_back(floor);
        return true;
    }

    // Handles the statements that end up in the object list and rejects unknown words. All kinds
    // share one Object, so a point object stores its x and y twice.
    bool ParseObject(std::string_view op) {
        struct Simple {
            const char* word;
            ObjectKind kind;
        };
        // These take just X and Y and use their own word as name. The door picture is 'doorway'
        // because 'door' already stands for a door wall.
        static constexpr Simple kSimple[] = {
            {"coin", ObjectKind::Coin},       {"key", ObjectKind::Key},
            {"bucket", ObjectKind::Bucket},   {"shop", ObjectKind::Shop},
            {"book", ObjectKind::Book},       {"doorway", ObjectKind::Door},
            {"crumble", ObjectKind::Crumble}, {"breakable", ObjectKind::Breakable},
        };
        int v[4] = {};
        for (const Simple& simple : kSimple) {
            if (op != simple.word) continue;
            if (!Ints(1, 2, v) || !NoMoreThan(3) || !InPicture(v[0], v[1])) return false;
            Object object{simple.kind, simple.word, v[0], v[0], v[1], v[1]};
            out_->objects.push_back(object);
            return true;
        }
        if (op == "mark") {
            if (words_.size() < 2) return Fail("usage: mark NAME X Y");
            if (!Ints(2, 2, v) || !NoMoreThan(4) || !InPicture(v[0], v[1])) return false;
            out_->objects.push_back({ObjectKind::Mark, std::string(words_[1]), v[0], v[0], v[1], v[1]});
            return true;
        }
        if (op == "walker") {
            if (words_.size() < 2) return Fail("usage: walker NAME X1 X2 Y");
            if (!Ints(2, 3, v) || !NoMoreThan(5)) return false;
            if (!Span(v[0], v[1], "walker") || !InPicture(v[0], v[2]) || !InPicture(v[1], v[2])) return false;
            out_->objects.push_back({ObjectKind::Walker, std::string(words_[1]), v[0], v[1], v[2], v[2]});
            return true;
        }
        if (op == "front") {
            if (words_.size() < 2) return Fail("usage: front NAME X1 Y1 X2 Y2");
            if (!Ints(2, 4, v) || !NoMoreThan(6)) return false;
            if (!Span(v[0], v[2], "front") || !Span(v[1], v[3], "front")) return false;
            if (!InPicture(v[0], v[1]) || !InPicture(v[2], v[3])) return false;
            // The statement gives corners, but Object wants both x values first: 'front tree 10 20
            // 50 60' becomes x1 = 10, x2 = 50, y1 = 20, y2 = 60.
            out_->objects.push_back({ObjectKind::Front, std::string(words_[1]), v[0], v[2], v[1], v[3]});
            return true;
        }
        if (op == "flier") {
            // Unlike 'front', the numbers already come in Object's order, so they pass through
            // unswapped.
            if (words_.size() < 2) return Fail("usage: flier NAME X1 X2 Y1 Y2 [stomp]");
            if (!Ints(2, 4, v)) return false;
            // Works like 'hidden' on walls: a seventh word other than 'stomp' is reported as
            // unexpected.
            bool stomp = words_.size() == 7 && words_[6] == "stomp";
            if (!stomp && !NoMoreThan(6)) return false;
            if (!Span(v[0], v[1], "flier") || !Span(v[2], v[3], "flier")) return false;
            if (!InPicture(v[0], v[2]) || !InPicture(v[1], v[3])) return false;
            Object object{ObjectKind::Flier, std::string(words_[1]), v[0], v[1], v[2], v[3], stomp};
            out_->objects.push_back(object);
            return true;
        }
        return Fail("unknown statement '" + std::string(op) + "'");
    }

    const std::string& source_;
    LevelDesc* out_;
    // Views into the line being parsed, valid during one Line call; anything kept in the output is
    // copied into a std::string.
    std::vector<std::string_view> words_;
    int line_ = 0;
    std::string* error_ = nullptr;
};

}  // namespace

bool ParseLevelDesc(std::string_view text, const std::string& source, LevelDesc* out, std::string* error) {
    *out = LevelDesc{};
    out->source = source;
    Parser parser(source, out);
    int number = 0;
    size_t pos = 0;
    // The `<=` lets an empty text, or the end after a last newline, count as one more blank line,
    // which Line ignores. Without a final newline, `end` becomes the text's size and the next
    // `pos` ends the loop. On failure `out` keeps what was parsed so far.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        if (!parser.Line(text.substr(pos, end - pos), number, error)) return false;
        pos = end + 1;
    }
    return parser.Finish(error);
}

bool LoadLevelDesc(const std::string& path, LevelDesc* out, std::string* error) {
    std::string text;
    if (const FileReadResult read = ReadWholeFile(path.c_str(), kMaxDescBytes, &text); read != FILE_READ_OK) {
        *error = path + ": cannot read: " + FileReadResultText(read);
        return false;
    }
    // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole path is the
    // name. 'levels/a.txt' gives 'a.txt' in parse messages, while a read failure shows the full
    // path.
    std::string name = path.substr(path.find_last_of('/') + 1);
    return ParseLevelDesc(text, name, out, error);
}

const char* ObjectKindName(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Coin: return "coin";
        case ObjectKind::Key: return "key";
        case ObjectKind::Bucket: return "bucket";
        case ObjectKind::Shop: return "shop item";
        case ObjectKind::Book: return "green book";
        case ObjectKind::Door: return "door";
        case ObjectKind::Crumble: return "crumbling floor";
        case ObjectKind::Breakable: return "breakable block";
        case ObjectKind::Walker: return "walker";
        case ObjectKind::Flier: return "flier";
        case ObjectKind::Mark: return "mark";
        case ObjectKind::Front: return "front scenery";
    }
    // Reached just for a value outside the enum; the switch has no default, so compilers can warn
    // when a new kind lacks a name.
    return "object";
}

// Works from the object's position, mostly its bottom centre, so boxes reach upwards from y. Enemy
// boxes cover the whole stretch they move over, not one sprite.
Area ObjectBox(const Object& o) {
    switch (o.kind) {
        // A coin shows to the right of and above its table position: one at 100,200 fills 102 to
        // 114 by 172 to 184.
        case ObjectKind::Coin: return {o.x1 + 2, o.y1 - 28, o.x1 + 14, o.y1 - 16};
        case ObjectKind::Door: return {o.x1 - 10, o.y1 - 40, o.x1 + 10, o.y1};
        case ObjectKind::Crumble:
        case ObjectKind::Breakable: return {o.x1 - 16, o.y1 - 16, o.x1 + 16, o.y1};
        case ObjectKind::Walker: return {o.x1 - 8, o.y1 - 24, o.x2 + 8, o.y1};
        // Spans the full flight area plus the sprite: x 100 to 200 and y 50 to 80 give 92 to 208
        // by 26 to 80.
        case ObjectKind::Flier: return {o.x1 - 8, o.y1 - 24, o.x2 + 8, o.y2};
        case ObjectKind::Mark: return {o.x1 - 6, o.y1 - 12, o.x1 + 6, o.y1};
        case ObjectKind::Front: return {o.x1, o.y1, o.x2, o.y2};
        // Key, bucket, shop item and book share this box.
        default: return {o.x1 - 8, o.y1 - 16, o.x1 + 8, o.y1};
    }
}
