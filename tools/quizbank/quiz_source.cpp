/*
 * Turns quiz questions between a line-based text form and a binary bank file, and tests a bank.
 * RunQuizBankTool picks one of three paths: build parses the text and writes the bank only when no
 * fault was found, dump reads the records back and prints them as text, and check gathers faults
 * and warnings. SourceQuestion is the form in which the paths meet. Both the parser and the bank
 * check pass it to CheckQuestion, so a field obeys the same rules whichever side it came from.
 * Faults are collected as strings and not thrown, so one run reports as many as it can.
 */
#include "quiz_source.h"

#include <cstring>

#include "platform/whole_file.h"
#include "quiz_warnings.h"
#include "screen_fit.h"
#include "source_text.h"

namespace {

constexpr const char* kUsage =
    "usage: quizbank build SOURCE BANK   make the bank file from the text form\n"
    "       quizbank dump BANK           print the bank in the text form\n"
    "       quizbank check BANK          name every fault and warning of a bank, and every\n"
    "                                    question the quiz screen would cut or hide; exit code\n"
    "                                    1 on any\n";

std::string Trim(const std::string& s) {
    // Stripping '\r' at the end lets files with CRLF line ends parse the same as LF ones. A line
    // of blanks only ends with b == e and gives an empty string.
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A newline ends a line and does not start another: "a\n\nb\n" gives "a", "" and "b", with no
    // empty fourth line. Empty lines inside the text are kept, so index + 1 is the true line
    // number that faults report.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// "Key: value" with the key given; the value trimmed.
bool TakeField(const std::string& line, const char* key, std::string* value) {
    const std::size_t n = std::strlen(key);
    // The length test comes before line[n] is read. The colon must follow the key directly and
    // capitals matter, so "Right : x" is no field. A bare "Question:" does match, with an empty
    // value that CheckField reports later.
    if (line.compare(0, n, key) != 0 || line.size() <= n || line[n] != ':') return false;
    *value = Trim(line.substr(n + 1));
    return true;
}

// In Windows-1252 the accented small letters run from 0xDF to 0xFF, with the division sign 0xF7 in
// their midst.
bool IsSmallLetter(u8 c) { return (c >= 'a' && c <= 'z') || (c >= 0xDF && c != 0xF7); }

// Bytes that have no place in a field of the bank: control bytes, the
// separator, and the five codes Windows-1252 leaves unused.
bool IsBadByte(u8 c) {
    return c < 0x20 || c == 0x7F || c == kQuizSeparator || c == 0x81 || c == 0x8D || c == 0x8F ||
           c == 0x90 || c == 0x9D;
}

// A lead byte followed by the continuation bytes UTF-8 expects: the file
// was saved in the wrong encoding.
bool LooksLikeUtf8(const std::string& s) {
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const u8 c = static_cast<u8>(s[i]);
        // The lead byte's high bits tell how many continuation bytes must follow. A UTF-8 e-acute
        // is C3 A9: C3 asks for one, and A9 has the top bits 10, so it matches. The same letter in
        // Windows-1252 is E9, which asks for two; a plain letter after it fails the test.
        const int follow = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
        if (follow == 0) continue;
        bool all = true;
        for (int k = 1; k <= follow; ++k)
            if (i + k >= s.size() || (static_cast<u8>(s[i + k]) & 0xC0) != 0x80) all = false;
        if (all) return true;
    }
    return false;
}

// The faults of one field's text, whatever it came from.
void CheckField(const std::string& field, std::size_t limit, const std::string& where,
                std::vector<std::string>* faults) {
    // An empty field stops here because the small letter test reads field[0]. The later tests are
    // independent, so one field can add several faults.
    if (field.empty()) {
        faults->push_back(where + " is empty");
        return;
    }
    if (field.size() > limit)
        faults->push_back(where + " has " + std::to_string(field.size()) + " characters, more than " +
                          std::to_string(limit));
    if (IsSmallLetter(static_cast<u8>(field[0]))) faults->push_back(where + " starts with a small letter");
    for (char c : field)
        if (IsBadByte(static_cast<u8>(c))) {
            faults->push_back(where + " holds a byte that cannot go into the bank");
            // One fault per field is enough, however many bad bytes it holds.
            break;
        }
    if (LooksLikeUtf8(field)) faults->push_back(where + " looks like UTF-8: save the file as Windows-1252");
}

void CheckQuestion(const SourceQuestion& q, const std::string& where, std::vector<std::string>* faults) {
    // The limits are one below the size constants, and they count bytes, which in Windows-1252 are
    // characters.
    CheckField(q.text, kQuizTextSize - 1, where + ": the question", faults);
    for (int a = 0; a < 4; ++a)
        CheckField(q.answers[a], kQuizAnswerSize - 1, where + ": answer " + std::to_string(a + 1), faults);
}

void PutU32(std::vector<u8>* out, std::size_t at, u32 v) {
    // Lowest byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
    // The four bytes must already exist in `out`.
    for (int i = 0; i < 4; ++i) (*out)[at + i] = static_cast<u8>(v >> (8 * i));
}

// The question source and the bank are small; a file past this is neither.
constexpr std::size_t MAX_FILE_BYTES = 16u << 20;

bool ReadFile(const char* path, std::string* text) { return ReadWholeFile(path, MAX_FILE_BYTES, text) == FILE_READ_OK; }

bool WriteFile(const char* path, const std::vector<u8>& bytes) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose writes out what is still buffered, so a full disk may show only here. It stands
    // before `&& ok` so that the file is closed even after a short write.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

int Build(const char* source_path, const char* bank_path, std::FILE* err) {
    std::string text;
    if (!ReadFile(source_path, &text)) {
        std::fprintf(err, "quizbank: cannot read %s\n", source_path);
        return 1;
    }
    std::vector<std::string> faults;
    // Faults from the conversion and from the parse go into one list, so both kinds are reported
    // before the build gives up.
    text = QuizSourceToCp1252(text, &faults);
    std::vector<SourceQuestion> questions = ParseQuizSource(text, &faults);
    // Each fault already begins with its line number, so the output reads "file:12: ...".
    for (const std::string& f : faults) std::fprintf(err, "%s:%s\n", source_path, f.c_str());
    if (!faults.empty()) return 1;
    if (!WriteFile(bank_path, WriteQuizBank(questions))) {
        std::fprintf(err, "quizbank: cannot write %s\n", bank_path);
        return 1;
    }
    return 0;
}

// `bank` points into `bytes` and owns nothing: the caller must keep `bytes` alive and unchanged
// for as long as it uses the bank.
bool LoadBank(const char* path, std::string* bytes, QuizBank* bank, std::FILE* err) {
    if (!ReadFile(path, bytes)) {
        std::fprintf(err, "quizbank: cannot read %s\n", path);
        return false;
    }
    *bank = {reinterpret_cast<const u8*>(bytes->data()), static_cast<u32>(bytes->size())};
    return true;
}

int Dump(const char* bank_path, std::FILE* out, std::FILE* err) {
    std::string bytes;
    QuizBank bank;
    if (!LoadBank(bank_path, &bytes, &bank, err)) return 1;
    std::vector<SourceQuestion> questions;
    int status = 0;
    const u32 count = QuizBankCount(&bank);
    for (u32 i = 0; i < count; ++i) {
        QuizQuestion q;
        if (!GetQuizQuestion(&q, &bank, static_cast<i32>(i))) {
            // A damaged question is named on `err` and left out, while the others are still
            // printed. The exit code then becomes 1, so a partial dump can be told from a full
            // one.
            std::fprintf(err, "question %u: %s\n", i, QuizQuestionFault(&bank, static_cast<i32>(i)));
            status = 1;
            continue;
        }
        SourceQuestion s;
        s.text = q.text;
        for (int a = 0; a < 4; ++a) s.answers[a] = q.answers[a];
        s.correct = static_cast<int>(q.correct);
        questions.push_back(s);
    }
    const std::string text = FormatQuizSource(questions);
    std::fwrite(text.data(), 1, text.size(), out);
    return status;
}

int Check(const char* bank_path, std::FILE* out, std::FILE* err) {
    std::string bytes;
    QuizBank bank;
    if (!LoadBank(bank_path, &bytes, &bank, err)) return 1;
    std::vector<std::string> faults = CheckQuizBank(bank);
    CheckQuizScreenFit(bank, &faults);
    const std::vector<std::string> warnings = WarnQuizBank(bank);
    for (const std::string& f : faults) std::fprintf(out, "%s: %s\n", bank_path, f.c_str());
    for (const std::string& w : warnings) std::fprintf(out, "%s: warning: %s\n", bank_path, w.c_str());
    // Warnings alone also make the exit code 1. Findings go to `out`; `err` is kept for a bank
    // that cannot be read.
    const bool clean = faults.empty() && warnings.empty();
    if (clean) std::fprintf(out, "%s: %u questions, no faults\n", bank_path, QuizBankCount(&bank));
    return clean ? 0 : 1;
}

}  // namespace

std::vector<SourceQuestion> ParseQuizSource(const std::string& text, std::vector<std::string>* faults) {
    std::vector<SourceQuestion> questions;
    // `rights` and `answer_counts` run parallel to `questions`: the three must grow together at
    // each "Question:" line.
    std::vector<int> rights;  // "Right:" lines seen per question
    std::vector<int> answer_counts;
    const std::vector<std::string> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Trim(lines[i]);
        const std::string at = std::to_string(i + 1);
        std::string value;
        if (line.empty() || line[0] == '#') continue;
        if (TakeField(line, "Question", &value)) {
            questions.emplace_back();
            questions.back().text = value;
            questions.back().line = static_cast<int>(i + 1);
            rights.push_back(0);
            answer_counts.push_back(0);
            continue;
        }
        // This guard also protects the back() calls below, which need at least one question.
        if (questions.empty()) {
            faults->push_back(at + ": expected \"Question:\" first");
            continue;
        }
        SourceQuestion& q = questions.back();
        const bool right = TakeField(line, "Right", &value);
        if (right || TakeField(line, "Wrong", &value)) {
            int& n = answer_counts.back();
            // A fifth answer is not stored or counted, so the final count stays at 4 and is not
            // reported again. If it was a "Right:" line, it does not count towards `rights`
            // either.
            if (n == 4) {
                faults->push_back(at + ": a fifth answer; a question has four");
            } else {
                if (right) {
                    // `n` is still the index of the answer about to be stored: Wrong, Right,
                    // Wrong, Wrong gives correct = 1. A second "Right:" overwrites it, but
                    // `rights` reaches 2 and the question is refused below.
                    q.correct = n;
                    ++rights.back();
                }
                q.answers[n++] = value;
            }
        } else if (TakeField(line, "Source", &value)) {
            q.source = value;
        } else {
            faults->push_back(at + ": not a \"Question:\", \"Right:\", \"Wrong:\" or \"Source:\" line");
        }
    }
    // Counts can be judged only once all lines are read. Lines are numbered from 1 but questions
    // from 0, as in the bank. A missing answer is reported twice, by the count and as an empty
    // field.
    for (std::size_t k = 0; k < questions.size(); ++k) {
        const SourceQuestion& q = questions[k];
        const std::string where = std::to_string(q.line) + ": question " + std::to_string(k);
        if (answer_counts[k] != 4)
            faults->push_back(where + " has " + std::to_string(answer_counts[k]) + " answers, not 4");
        if (rights[k] != 1)
            faults->push_back(where + " has " + std::to_string(rights[k]) + " \"Right:\" answers, not 1");
        CheckQuestion(q, where, faults);
    }
    return questions;
}

// Expects questions that passed without faults: nothing is tested here, and an unset `correct` of
// -1 would be stored as 0xFFFFFFFF.
std::vector<u8> WriteQuizBank(const std::vector<SourceQuestion>& questions) {
    const std::size_t n = questions.size();
    // Header and index are laid out first, zero-filled, because their size is known from the
    // count. Records are then appended and each index entry is filled in as its record's place
    // becomes known.
    std::vector<u8> out(kQuizHeaderBytes + kQuizIndexEntryBytes * n, 0);
    PutU32(&out, 8, static_cast<u32>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const SourceQuestion& q = questions[i];
        // Every field, the last answer too, ends with the separator, so a record holds five. A
        // separator inside a field would shift the answers after it, which is why IsBadByte
        // refuses it.
        std::string record = q.text + static_cast<char>(kQuizSeparator);
        for (const std::string& a : q.answers) record += a + static_cast<char>(kQuizSeparator);
        // The zero after the last separator, then zeros up to the next
        // 4-byte boundary.
        const std::size_t padded = (record.size() + 7) & ~std::size_t{3};
        const std::size_t at = out.size();
        // The entry holds the record's offset from the start of the file, then the index of the
        // right answer.
        PutU32(&out, kQuizHeaderBytes + kQuizIndexEntryBytes * i, static_cast<u32>(at));
        PutU32(&out, kQuizHeaderBytes + kQuizIndexEntryBytes * i + 4, static_cast<u32>(q.correct));
        out.insert(out.end(), record.begin(), record.end());
        out.resize(at + padded, 0);
    }
    return out;
}

std::string FormatQuizSource(const std::vector<SourceQuestion>& questions) {
    std::string text;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const SourceQuestion& q = questions[i];
        if (i > 0) text += "\n";
        text += "Question: " + q.text + "\n";
        for (int a = 0; a < 4; ++a) text += (a == q.correct ? "Right: " : "Wrong: ") + q.answers[a] + "\n";
    }
    return text;
}

std::string StripQuizSource(const std::string& text) {
    std::string out;
    bool gap = false;  // a blank line is owed before the next kept line
    for (const std::string& raw : SplitLines(text)) {
        const std::string line = Trim(raw);
        std::string value;
        if (!line.empty() && line[0] == '#') continue;
        if (TakeField(line, "Source", &value)) continue;
        if (line.empty()) {
            // The blank line is only noted, and written when another line is kept. So runs of
            // blanks shrink to one, also across removed comments, and none is left at the start or
            // end.
            gap = !out.empty();
            continue;
        }
        if (gap) out += "\n";
        gap = false;
        out += line + "\n";
    }
    return out;
}

std::vector<std::string> CheckQuizBank(const QuizBank& bank) {
    std::vector<std::string> faults;
    // The count is read from the header, so nothing more can be said about a file shorter than
    // that.
    if (bank.size < kQuizHeaderBytes) {
        faults.push_back("file of " + std::to_string(bank.size) + " bytes is too short for its header");
        return faults;
    }
    const u32 count = QuizBankCount(&bank);
    if (count < kQuizBankMinQuestions)
        faults.push_back("holds " + std::to_string(count) + " questions, fewer than " +
                         std::to_string(kQuizBankMinQuestions));
    // 64-bit arithmetic keeps a huge count in a damaged header from wrapping round to a small
    // index size that would seem to fit.
    const u64 index_end = kQuizHeaderBytes + u64{kQuizIndexEntryBytes} * count;
    if (index_end > bank.size) {
        faults.push_back("index of " + std::to_string(count) + " questions runs past the end of the file");
    }
    for (u32 i = 0; i < count; ++i) {
        // Past the file's end every entry is missing; one line says so.
        if (kQuizHeaderBytes + u64{kQuizIndexEntryBytes} * (i + 1) > bank.size) break;
        const std::string where = "question " + std::to_string(i);
        if (const char* fault = QuizQuestionFault(&bank, static_cast<i32>(i))) {
            faults.push_back(where + ": " + fault);
            // The fields of a damaged record are not examined, so it yields a single fault.
            continue;
        }
        QuizQuestion q;
        GetQuizQuestion(&q, &bank, static_cast<i32>(i));
        SourceQuestion s;
        s.text = q.text;
        for (int a = 0; a < 4; ++a) s.answers[a] = q.answers[a];
        // `correct` stays unset in `s`, since CheckQuestion looks at the texts only.
        CheckQuestion(s, where, &faults);
    }
    return faults;
}

int RunQuizBankTool(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "build" && argc == 4) return Build(argv[2], argv[3], err);
    if (verb == "dump" && argc == 3) return Dump(argv[2], out, err);
    if (verb == "check" && argc == 3) return Check(argv[2], out, err);
    std::fputs(kUsage, err);
    // 2 marks a wrong command line, apart from the 1 of a run that failed or found something.
    return 2;
}
