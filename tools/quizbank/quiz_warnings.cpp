#include "quiz_warnings.h"

#include <algorithm>
#include <set>

#include "quiz/quiz_bank.h"

namespace {

// Letters and digits, the accented letters of Windows-1252 among them.
bool IsWordByte(u8 c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0;
}

u8 Lower(u8 c) { return (c >= 'A' && c <= 'Z') ? static_cast<u8>(c - 'A' + 'a') : c; }

std::string Lowered(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(Lower(static_cast<u8>(c)));
    return out;
}

// The words of a text, in small letters; an apostrophe inside a word
// (Jumu'ah, Shu'ayb) keeps it whole.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    const std::string s = Lowered(text);
    for (std::size_t i = 0; i <= s.size(); ++i) {
        const u8 c = i < s.size() ? static_cast<u8>(s[i]) : 0;
        const bool inner_apostrophe =
            c == '\'' && !word.empty() && i + 1 < s.size() && IsWordByte(static_cast<u8>(s[i + 1]));
        if (IsWordByte(c) || inner_apostrophe) {
            word += static_cast<char>(c);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

bool IsIn(const char* const* list, const std::string& word) {
    for (const char* const* w = list; *w; ++w)
        if (word == *w) return true;
    return false;
}

// Numbers as words, with the small words that go with them. A right
// answer that is only a count ("Five", "The ninth", "29 or 30") is not
// given away by a text that uses the same number for something else ("two
// dots", "the ninth day").
const char* const kNumberWords[] = {
    "a", "an", "the", "or", "and", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
    "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "twenty", "thirty", "forty", "fifty",
    "hundred", "thousand", "first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth",
    "ninth", "tenth", "eleventh", "twelfth", "last", nullptr};

bool IsCount(const std::string& answer) {
    for (const std::string& w : Words(answer))
        if (!IsIn(kNumberWords, w) && !(w[0] >= '0' && w[0] <= '9')) return false;
    return true;
}

// Whether `text` holds `name` as whole words, whatever the capitals.
bool Names(const std::string& text, const std::string& name) {
    const std::string t = Lowered(text);
    const std::string n = Lowered(name);
    if (n.empty()) return false;
    for (std::size_t at = t.find(n); at != std::string::npos; at = t.find(n, at + 1)) {
        const std::size_t end = at + n.size();
        const bool starts = at == 0 || !IsWordByte(static_cast<u8>(t[at - 1]));
        const bool ends = end == t.size() || !IsWordByte(static_cast<u8>(t[end]));
        if (starts && ends) return true;
    }
    return false;
}

// Whether a child who reads `text` may learn the right answer `answer`
// from it. Every question may name Allah, and a count is not named by a
// number used for something else. An answer with its meaning in brackets,
// "Al-Fil (The Elephant)", is named by either part.
bool GivesAway(const std::string& text, const std::string& answer) {
    if (Lowered(answer) == "allah" || IsCount(answer)) return false;
    const std::size_t open = answer.find(" (");
    if (open != std::string::npos && answer.back() == ')')
        return Names(text, answer.substr(0, open)) ||
               Names(text, answer.substr(open + 2, answer.size() - open - 3));
    return Names(text, answer);
}

// Words that say what a question is about, not how it is asked: the small
// words of English and the names nearly every question holds.
const char* const kCommonWords[] = {
    "a", "an", "the", "of", "to", "in", "on", "at", "for", "and", "or", "but", "is", "are", "was",
    "were", "be", "been", "do", "does", "did", "what", "which", "who", "whom", "whose", "how", "when",
    "where", "why", "this", "that", "these", "those", "his", "her", "its", "their", "he", "she", "it",
    "they", "we", "you", "with", "by", "from", "as", "into", "after", "before", "than", "not", "no",
    "all", "any", "some", "one", "called", "name", "named", "say", "says", "said", "allah", "prophet",
    "muslim", "muslims", nullptr};

std::set<std::string> KeyWords(const std::string& text) {
    std::set<std::string> keys;
    for (const std::string& w : Words(text))
        if (!IsIn(kCommonWords, w)) keys.insert(w);
    return keys;
}

// The same fact asked twice: at least two key words shared, and at least
// six in ten of the shorter question's key words.
bool NearlySameWords(const std::string& a, const std::string& b) {
    const std::set<std::string> ka = KeyWords(a);
    const std::set<std::string> kb = KeyWords(b);
    std::size_t shared = 0;
    for (const std::string& w : ka) shared += kb.count(w);
    const std::size_t fewer = std::min(ka.size(), kb.size());
    return shared >= 2 && shared * 10 >= fewer * 6;
}

const std::string& RightAnswer(const SourceQuestion& q) {
    return q.answers[q.correct >= 0 && q.correct < 4 ? q.correct : 0];
}

void WarnLongestRight(const std::vector<SourceQuestion>& questions, std::vector<std::string>* warnings) {
    std::size_t longest = 0;
    for (const SourceQuestion& q : questions) {
        std::size_t most = 0;
        for (const std::string& a : q.answers) most = std::max(most, a.size());
        if (RightAnswer(q).size() == most) ++longest;
    }
    if (questions.empty() || longest * 100 <= kLongestRightMaxPercent * questions.size()) return;
    warnings->push_back("the right answer is the longest of the four in " + std::to_string(longest) + " of " +
                        std::to_string(questions.size()) + " questions (" +
                        std::to_string(longest * 100 / questions.size()) + " %), more than " +
                        std::to_string(kLongestRightMaxPercent) +
                        " %: picking the longest answer wins too often; lengthen a wrong answer or shorten the "
                        "right one");
}

void WarnGiveaways(const std::vector<SourceQuestion>& questions, std::vector<std::string>* warnings) {
    const std::size_t block = kQuizOrderBlock;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const std::size_t first = i / block * block;
        const std::size_t end = std::min(questions.size(), first + block);
        for (std::size_t j = first; j < end; ++j) {
            if (j == i || !GivesAway(questions[i].text, RightAnswer(questions[j]))) continue;
            warnings->push_back("question " + std::to_string(i) + " names \"" + RightAnswer(questions[j]) +
                                "\", the right answer of question " + std::to_string(j) +
                                " in the same block of " + std::to_string(block) +
                                ": reword it or move one of them to another block");
        }
    }
}

void WarnSameFacts(const std::vector<SourceQuestion>& questions, std::vector<std::string>* warnings) {
    for (std::size_t i = 0; i < questions.size(); ++i)
        for (std::size_t j = i + 1; j < questions.size(); ++j) {
            if (Lowered(RightAnswer(questions[i])) != Lowered(RightAnswer(questions[j]))) continue;
            if (!NearlySameWords(questions[i].text, questions[j].text)) continue;
            warnings->push_back("questions " + std::to_string(i) + " and " + std::to_string(j) +
                                " have the same right answer \"" + RightAnswer(questions[i]) +
                                "\" and nearly the same words: the same fact asked twice");
        }
}

}  // namespace

std::vector<std::string> WarnQuizQuestions(const std::vector<SourceQuestion>& questions) {
    std::vector<std::string> warnings;
    WarnLongestRight(questions, &warnings);
    WarnGiveaways(questions, &warnings);
    WarnSameFacts(questions, &warnings);
    return warnings;
}

std::vector<std::string> WarnQuizBank(const QuizBank& bank) {
    std::vector<SourceQuestion> questions;
    const u32 count = QuizBankCount(&bank);
    for (u32 i = 0; i < count; ++i) {
        QuizQuestion q;
        if (!GetQuizQuestion(&q, &bank, static_cast<i32>(i))) return {};  // a fault, named by the check
        SourceQuestion s;
        s.text = q.text;
        for (int a = 0; a < 4; ++a) s.answers[a] = q.answers[a];
        s.correct = static_cast<int>(q.correct);
        questions.push_back(s);
    }
    return WarnQuizQuestions(questions);
}
