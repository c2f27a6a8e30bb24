// The quiz bank reader over banks in memory: sound questions come out
// whole, damaged ones are refused without a byte read outside the bank,
// and the bank check names each fault.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "quiz/quiz_bank.h"
#include "quiz_source.h"

namespace {

// The correct answer is an index from 0, so 0 means "Alif" and 3 means "Tha".
SourceQuestion Question(const std::string& text, int correct) {
    SourceQuestion q;
    q.text = text;
    q.answers[0] = "Alif";
    q.answers[1] = "Ba";
    q.answers[2] = "Ta";
    q.answers[3] = "Tha";
    q.correct = correct;
    return q;
}

// The two correct answers differ, 0 and 2, so a reader that took the wrong index entry would show
// it. The damage cases below rely on there being exactly these two records.
std::vector<u8> TwoQuestionBank() {
    return WriteQuizBank({Question("Which letter comes first?", 0), Question("Which letter has two dots?", 2)});
}

// A copy in a heap block of exactly its size, so AddressSanitizer stops any
// read past the end.
struct ExactBank {
    // An empty vector still gets a one-byte block, but the bank's size stays 0. The copy is
    // skipped then because the vector's data pointer may be null.
    explicit ExactBank(const std::vector<u8>& bytes)
        : block(new u8[bytes.empty() ? 1 : bytes.size()]),
          bank{block.get(), static_cast<u32>(bytes.size())} {
        if (!bytes.empty()) std::memcpy(block.get(), bytes.data(), bytes.size());
    }
    // Must stay declared before the bank: members are initialised in declaration order, and the
    // bank takes its pointer from this block.
    std::unique_ptr<u8[]> block;
    QuizBank bank;
};

// Index entries follow a 12-byte header and take 8 bytes each: the record offset, then the correct
// answer. Entry 1 thus starts at byte 20, with its answer at byte 24. The offset is stored low
// byte first; the top byte is cast before the shift so that a value of 128 or more does not land
// in the sign bit of an int. There is no bounds check, so the entry must exist.
u32 RecordOffset(const std::vector<u8>& b, int number) {
    const std::size_t at = 12 + 8 * static_cast<std::size_t>(number);
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<u32>(b[at + 3]) << 24;
}

void SetU32(std::vector<u8>* b, std::size_t at, u32 v) {
    for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<u8>(v >> (8 * i));
}

// The n-th separator byte of a record.
std::size_t Separator(const std::vector<u8>& b, int number, int n) {
    // n counts from 0, so n = 4 gives the fifth separator. The count goes up only on a separator
    // byte, because && skips the right side otherwise. Nothing stops the scan at the end of the
    // bank, so call this while the record is still whole.
    std::size_t at = RecordOffset(b, number);
    for (int seen = 0;; ++at)
        if (b[at] == kQuizSeparator && seen++ == n) return at;
}

TEST(QuizBank, SoundQuestionsComeOutWholeWithoutSeparators) {
    // The last record ends right after its zero, or right at its fifth
    // separator with the end of the file: nothing past it may be read.
    for (const std::size_t past_separator : {2u, 1u}) {
        SCOPED_TRACE(past_separator);
        std::vector<u8> bytes = TwoQuestionBank();
        bytes.resize(Separator(bytes, 1, 4) + past_separator);
        ExactBank b(bytes);
        ASSERT_EQ(QuizBankCount(&b.bank), 2u);
        QuizQuestion q;
        ASSERT_TRUE(GetQuizQuestion(&q, &b.bank, 1));
        EXPECT_STREQ(q.text, "Which letter has two dots?");
        EXPECT_STREQ(q.answers[0], "Alif");
        EXPECT_STREQ(q.answers[3], "Tha");
        EXPECT_EQ(q.correct, 2u);
        EXPECT_EQ(QuizQuestionFault(&b.bank, 0), nullptr);
        EXPECT_EQ(QuizQuestionFault(&b.bank, 1), nullptr);
        // Records start on 4-byte boundaries.
        EXPECT_EQ(RecordOffset(bytes, 1) % 4, 0u);
    }
}

TEST(QuizBank, NumbersOutsideTheBankAreRefusedAndLeaveTheQuestionUntouched) {
    ExactBank empty(WriteQuizBank({}));
    ExactBank two(TwoQuestionBank());
    QuizQuestion q;
    // A known pattern in every byte makes a write by a refused read visible; the four bytes of the
    // answer number then read 0x5A5A5A5A.
    std::memset(&q, 0x5A, sizeof q);
    EXPECT_FALSE(GetQuizQuestion(&q, &empty.bank, 0));
    EXPECT_FALSE(GetQuizQuestion(&q, &two.bank, 2));
    EXPECT_FALSE(GetQuizQuestion(&q, &two.bank, -1));
    EXPECT_EQ(static_cast<u8>(q.text[0]), 0x5A);
    EXPECT_EQ(q.correct, 0x5A5A5A5Au);
}

struct Damage {
    const char* name;
    std::function<void(std::vector<u8>*)> apply;
    // A number that is neither 0 nor 1, such as 99, means both questions must still be read.
    int bad_question;    // refused by the reader; -1: both questions
    // Looked for as a part of the whole report, so other faults may stand beside it.
    const char* fault;   // what the check says
};

// Each entry damages a fresh two-question bank. The large numbers probe 32-bit sums: 0x20000000
// entries of 8 bytes come to exactly 2^32, which would wrap to 0, and 0xFFFFFFF0 wraps once 16 is
// added. A zero inside a field counts as a missing separator because it ends the record before the
// fifth one.
const Damage kDamages[] = {
    {"short file", [](std::vector<u8>* b) { b->resize(7); }, -1, "too short for its header"},
    {"index cut short", [](std::vector<u8>* b) { b->resize(12 + 8 + 4); }, -1, "runs past the end of the file"},
    // The questions that are there stay readable.
    {"count far past the file", [](std::vector<u8>* b) { SetU32(b, 8, 0x20000000); }, 99,
     "index of 536870912 questions runs past the end of the file"},
    {"record offset past the end", [](std::vector<u8>* b) { SetU32(b, 12 + 8, static_cast<u32>(b->size())); }, 1,
     "question 1: record offset past the end of the file"},
    {"huge record offset", [](std::vector<u8>* b) { SetU32(b, 12, 0xFFFFFFF0u); }, 0,
     "question 0: record offset past the end of the file"},
    {"missing separator", [](std::vector<u8>* b) { (*b)[Separator(*b, 1, 2)] = 'x'; }, 1,
     "question 1: missing separator"},
    {"last record cut short", [](std::vector<u8>* b) { b->resize(Separator(*b, 1, 3) + 2); }, 1,
     "question 1: record runs past the end of the file"},
    {"separator inside a field", [](std::vector<u8>* b) { (*b)[RecordOffset(*b, 0) + 2] = kQuizSeparator; }, 0,
     "question 0: separator inside a field"},
    {"zero inside a field", [](std::vector<u8>* b) { (*b)[RecordOffset(*b, 1) + 3] = 0; }, 1,
     "question 1: missing separator"},
    {"correct answer 4", [](std::vector<u8>* b) { SetU32(b, 12 + 8 + 4, 4); }, 1,
     "question 1: correct answer not 0 to 3"},
    {"empty answer", [](std::vector<u8>* b) { *b = WriteQuizBank({Question("Fine?", 0), [] {
                                                  // Built by a lambda called on the spot, since the
                                                  // list needs a finished question as an expression.
                                                  SourceQuestion q = Question("Empty?", 1);
                                                  q.answers[2].clear();
                                                  return q;
                                              }()}); },
     1, "question 1: empty answer"},
    {"question over its limit", [](std::vector<u8>* b) {
         *b = WriteQuizBank({Question("Fine?", 0), Question("Q" + std::string(299, 'x'), 1)});
     }, 1, "question 1: question over 299 characters"},
    {"answer over its limit", [](std::vector<u8>* b) {
         SourceQuestion q = Question("Long?", 3);
         // One letter and 127 more make 128 characters, one over the limit.
         q.answers[3] = "A" + std::string(127, 'x');
         *b = WriteQuizBank({Question("Fine?", 0), q});
     }, 1, "question 1: answer over 127 characters"},
};

TEST(QuizBank, DamagedQuestionsAreRefusedAndTheCheckNamesThem) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        std::vector<u8> bytes = TwoQuestionBank();
        d.apply(&bytes);
        ExactBank b(bytes);
        QuizQuestion q;
        for (int n = 0; n < 2; ++n) {
            // Both questions are tried each time, so damage to one record must leave the other
            // readable.
            const bool bad = d.bad_question < 0 || d.bad_question == n;
            EXPECT_EQ(GetQuizQuestion(&q, &b.bank, n), !bad) << "question " << n;
        }
        std::string report;
        for (const std::string& f : CheckQuizBank(b.bank)) report += f + "\n";
        EXPECT_NE(report.find(d.fault), std::string::npos) << report;
    }
}

TEST(QuizBank, CheckAsksForCapitalsAndAFullBank) {
    SourceQuestion small = Question("which letter?", 1);
    // The report numbers questions from 0 but answers from 1, so answers[1] appears as answer 2.
    small.answers[1] = "ba";
    ExactBank b(WriteQuizBank({Question("Fine?", 0), small}));
    std::string report;
    for (const std::string& f : CheckQuizBank(b.bank)) report += f + "\n";
    EXPECT_NE(report.find("holds 2 questions, fewer than 150"), std::string::npos) << report;
    EXPECT_NE(report.find("question 1: the question starts with a small letter"), std::string::npos) << report;
    EXPECT_NE(report.find("question 1: answer 2 starts with a small letter"), std::string::npos) << report;
    EXPECT_EQ(report.find("question 0"), std::string::npos) << report;
}

TEST(QuizBank, LoadReadsTheWholeFileOrNothing) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("quiz_bank_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "bank.x").string();
    const std::vector<u8> bytes = TwoQuestionBank();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Closing flushes the buffered bytes, so the load below sees the whole file.
    std::fclose(f);

    QuizBank bank;
    ASSERT_TRUE(LoadQuizBank(path.c_str(), &bank));
    // Stops the test on a size mismatch, before memcmp could read past the loaded bytes.
    ASSERT_EQ(bank.size, bytes.size());
    EXPECT_EQ(std::memcmp(bank.bytes, bytes.data(), bytes.size()), 0);
    // Reuses the bank that was just filled: a failed load must leave it empty, not holding the
    // earlier questions.
    EXPECT_FALSE(LoadQuizBank((dir / "missing.x").string().c_str(), &bank));
    EXPECT_EQ(bank.bytes, nullptr);
    EXPECT_EQ(QuizBankCount(&bank), 0u);
    std::filesystem::remove_all(dir);
}

}  // namespace
