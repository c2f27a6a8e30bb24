// quizbank: the text form of the questions, the shipped questions and the
// tool's three commands.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "quiz_source.h"
#include "platform/whole_file.h"
#include "quiz_warnings.h"
#include "screen_fit.h"
#include "source_text.h"

namespace {

// The status of the read is dropped, so a missing file shows up in the caller, as text that fails
// its checks.
std::string ReadText(const std::string& path) {
    std::string text;
    ReadWholeFile(path.c_str(), 16u << 20, &text);  // a file not read: no text
    return text;
}

// A newline follows each line, the last one too, so an empty list gives an empty string and a
// single warning must be compared with its newline. The result serves both as a failure message
// and as the value under test.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// One complete question with a note above it and a source below. The parser must accept it without
// a fault, and the tool test builds a bank from it and compares the dump with its stripped form.
const char* const kGood =
    "# a note\n"
    "Question: Which letter comes first?\n"
    "Right: Alif\n"
    "Wrong: Ba\n"
    "Wrong: Ta\n"
    "Wrong: Tha\n"
    "Source: The alphabet\n";

// The fault is looked for as a part of the joined messages, so an entry can give just the words
// that matter, with or without the line number.
struct BadSource {
    const char* text;
    const char* fault;
};

// A leading number is the line of the fault. Too few answers are reported at the line of the
// question, hence 1, while a fifth answer is reported at its own line, 6. Questions are counted
// from 0 but answers from 1, so "answer 2" is the first wrong one in these sources.
const BadSource kBadSources[] = {
    {"Right: Alif\n", "1: expected \"Question:\" first"},
    {"Question: Q?\nRight: A\nWrong: B\nWrong: C\n", "1: question 0 has 3 answers, not 4"},
    {"Question: Q?\nRight: A\nWrong: B\nWrong: C\nWrong: D\nWrong: E\n", "6: a fifth answer"},
    {"Question: Q?\nRight: A\nRight: B\nWrong: C\nWrong: D\n", "has 2 \"Right:\" answers, not 1"},
    {"Question: Q?\nWrong: A\nWrong: B\nWrong: C\nWrong: D\n", "has 0 \"Right:\" answers, not 1"},
    {"Question: Q?\nRight: A\nWrong: b\nWrong: C\nWrong: D\n", "answer 2 starts with a small letter"},
    {"Question: Q?\nRight: A\nWrong: \nWrong: C\nWrong: D\n", "answer 2 is empty"},
    {"Question: Q?\nRight: A\nWrong: B\nWrong: C\nWrong: Caf\xC3\xA9\n", "answer 4 looks like UTF-8"},
    {"Question: Q?\nRight: A\xA1\nWrong: B\nWrong: C\nWrong: D\n", "answer 1 holds a byte that cannot go into the bank"},
    {"Question: Q?\nRight: A\nWrong: B\nWrong: C\nWrong: D\nAnswer: E\n", "6: not a \"Question:\""},
};

TEST(QuizSource, EachFaultIsNamedWithItsLine) {
    std::vector<std::string> faults;
    ParseQuizSource(kGood, &faults);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
    for (const BadSource& b : kBadSources) {
        // Without this, a fault left from an earlier source could satisfy the search for this one.
        faults.clear();
        ParseQuizSource(b.text, &faults);
        EXPECT_NE(Joined(faults).find(b.fault), std::string::npos) << b.text << "gave:\n" << Joined(faults);
    }
    // Limits: 299 characters for a question, 127 for an answer.
    faults.clear();
    // The question is one letter and 298 more, 299 in all and just within its limit. The answer is
    // one letter and 127 more, 128 in all and one too many. So the answer must be refused and the
    // question must not be mentioned.
    ParseQuizSource("Question: Q" + std::string(298, 'x') + "\nRight: A" + std::string(127, 'x') +
                        "\nWrong: B\nWrong: C\nWrong: D\n",
                    &faults);
    EXPECT_NE(Joined(faults).find("answer 1 has 128 characters, more than 127"), std::string::npos)
        << Joined(faults);
    EXPECT_EQ(Joined(faults).find("the question"), std::string::npos) << Joined(faults);
}

TEST(QuizSource, ShippedQuestionsBuildCheckAndDumpBack) {
    const std::string text = ReadText(std::string(ZELBO_TEST_SOURCE_DIR) + "/data/quiz/questions.txt");
    std::vector<std::string> faults;
    const std::vector<SourceQuestion> questions = ParseQuizSource(text, &faults);
    ASSERT_TRUE(faults.empty()) << Joined(faults);
    // The loops below would pass on an empty list, so the number of questions is settled first.
    ASSERT_GE(questions.size(), kQuizBankMinQuestions);
    for (const SourceQuestion& q : questions) EXPECT_FALSE(q.source.empty()) << "line " << q.line;

    const std::vector<u8> bank_bytes = WriteQuizBank(questions);
    // The bank only points into bank_bytes, which must stay alive and unchanged for as long as the
    // bank is used.
    const QuizBank bank{bank_bytes.data(), static_cast<u32>(bank_bytes.size())};
    EXPECT_TRUE(CheckQuizBank(bank).empty()) << Joined(CheckQuizBank(bank));
    EXPECT_TRUE(WarnQuizBank(bank).empty()) << Joined(WarnQuizBank(bank));

    // What the build made is this bank, and its dump is the source without
    // its notes.
    const std::string built = ReadText(std::string(ZELBO_TEST_DATA_DIR) + "/vorlenta.x");
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole banks of binary data.
    EXPECT_TRUE(built == std::string(bank_bytes.begin(), bank_bytes.end()));
    std::vector<SourceQuestion> back;
    for (u32 i = 0; i < QuizBankCount(&bank); ++i) {
        QuizQuestion q;
        ASSERT_TRUE(GetQuizQuestion(&q, &bank, static_cast<i32>(i)));
        // Rebuilds a source question from what the bank gives back. The source and line fields are
        // left alone, because the stripped text it is compared with carries neither.
        SourceQuestion s;
        s.text = q.text;
        for (int a = 0; a < 4; ++a) s.answers[a] = q.answers[a];
        s.correct = static_cast<int>(q.correct);
        back.push_back(s);
    }
    EXPECT_EQ(FormatQuizSource(back), StripQuizSource(text));
}

// A question whose right answer is the first and the shortest, so that
// only what a test puts in trips a warning.
SourceQuestion Asked(const std::string& text, const std::string& right, const std::string& wrong = "Wrong answer") {
    // The longest wrong answer here is "A third wrong answer", 20 characters. A right answer
    // shorter than that is not counted as the longest of the four.
    SourceQuestion q;
    q.text = text;
    q.answers[0] = right;
    q.answers[1] = wrong;
    q.answers[2] = "Another wrong one";
    q.answers[3] = "A third wrong answer";
    q.correct = 0;
    return q;
}

// The number makes each question and each right answer different, so fillers raise no warning
// about repeats. "Pick 149" is still only 8 characters, well short of the longest wrong answer.
std::vector<SourceQuestion> Fillers(int n) {
    std::vector<SourceQuestion> bank;
    for (int i = 0; i < n; ++i)
        bank.push_back(Asked("Filler " + std::to_string(i) + "?", "Pick " + std::to_string(i)));
    return bank;
}

TEST(QuizWarnings, TheRightAnswerLongestInMoreThanThirtyPercent) {
    // Three of ten is exactly 30 percent and must stay silent; four of ten is 40 percent and must
    // warn.
    for (int longest : {3, 4}) {
        std::vector<SourceQuestion> bank = Fillers(10);
        for (int i = 0; i < longest; ++i) bank[i].answers[0] = "A right answer longer than every wrong one";
        // Replaces the long answer the loop has just put into question 0. With four marked
        // questions the count reaches 4 only if this tie of 20 characters is included; otherwise
        // it would stop at 3 and no warning would come.
        bank[0].answers[0] = "A right one, as long";  // as long as the longest wrong one: a tie counts
        const std::string warnings = Joined(WarnQuizQuestions(bank));
        const bool expected = longest == 4;
        EXPECT_EQ(warnings.find("the right answer is the longest of the four in 4 of 10 questions (40 %)") !=
                      std::string::npos,
                  expected)
            << warnings;
        if (!expected) {
            EXPECT_EQ(warnings, "");
        }
    }
}

struct Giveaway {
    const char* answer;  // the right answer of question 3
    const char* text;    // the text of another question
    bool warned;
};

// Each row is tried in a fresh bank, and a row marked false must give no warning of any kind, not
// merely lack this one.
const Giveaway kGiveaways[] = {
    {"Laylat al-Qadr", "When do Muslims look for laylat al-qadr?", true},  // whatever the capitals
    {"Safa and Marwa", "Whose search do pilgrims remember between Safa and Marwa?", true},
    // Either part of an answer with its meaning in brackets.
    {"Al-Fil (The Elephant)", "In Surah Al-Fil, what stopped the army?", true},
    {"Al-Fil (The Elephant)", "What did the army bring? The elephant?", true},
    {"Ba", "Which letter comes after Alif, Ba or Bab?", true},
    {"Ba", "What is a bab?", false},  // whole words only
    // A count is not named by a number used for something else.
    {"Five", "Which of the five pillars is fasting?", false},
    {"The ninth", "What happens on the ninth day of Dhul-Hijjah?", false},
    {"Allah", "What did Allah send to the Prophet?", false},  // every question may name Allah
};

TEST(QuizWarnings, AQuestionNamingTheRightAnswerOfAnotherInItsBlock) {
    for (const Giveaway& g : kGiveaways) {
        SCOPED_TRACE(g.text);
        std::vector<SourceQuestion> bank = Fillers(30);
        // Questions 3 and 20 both lie in the first block, 0 to 24. The right answer of question 20
        // is different, so the only link between the two is the wording of its text.
        bank[3] = Asked("What is it?", g.answer);
        bank[20] = Asked(g.text, "Not the same");
        const std::string warnings = Joined(WarnQuizQuestions(bank));
        // The warning quotes the right answer in full, even when the question names just one part
        // of it, such as "Al-Fil" without its bracket.
        const std::string warning = std::string("question 20 names \"") + g.answer +
                                    "\", the right answer of question 3 in the same block of 25";
        EXPECT_EQ(warnings.find(warning) != std::string::npos, g.warned) << warnings;
        if (!g.warned) {
            EXPECT_EQ(warnings, "");
        }
        // In the next block the two never meet in one shuffle.
        std::swap(bank[20], bank[27]);
        // The naming question is now number 27, in the block from 25 to 49, while the answer it
        // names is still in the first.
        EXPECT_EQ(Joined(WarnQuizQuestions(bank)), "");
    }
}

TEST(QuizWarnings, TheSameFactAskedTwice) {
    // The pairs lie in different blocks, 34 and 93 for one and 50 and 134 for the other, so
    // repeats are looked for across the whole bank. The first pair also differs in capitals, and
    // the warning quotes the spelling of the earlier question. Comparing the full output proves
    // that the second pair, which shares an answer but few words, adds nothing.
    std::vector<SourceQuestion> bank = Fillers(140);
    bank[34] = Asked("Who was the mother of Prophet Isa?", "Maryam");
    bank[93] = Asked("Which surah is named after a woman, the mother of Prophet Isa?", "maryam");
    // The same prophet for two facts about him is no repeat.
    bank[50] = Asked("Which prophet was given a she-camel by Allah as a sign for his people?", "Prophet Salih");
    bank[134] = Asked("Which prophet was sent to the people of Thamud?", "Prophet Salih");
    EXPECT_EQ(Joined(WarnQuizQuestions(bank)),
              "questions 34 and 93 have the same right answer \"Maryam\" and nearly the same words: the same fact "
              "asked twice\n");
}

// Runs the tool's entry point inside the test process, with files in a temporary directory of its
// own. Run keeps the text of both output streams in out_ and err_ and replaces them on each call,
// so a test must look at them before it runs the next command.
class QuizBankTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("quizbank_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    // Also runs when an ASSERT has ended the test early, so the files do not pile up.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const char* name) const { return (dir_ / name).string(); }

    // Takes the arguments by value because it puts the program name in front. The argv pointers
    // refer to the strings in args, so args must not change once they are collected. No null
    // pointer ends the list; the count passed along is its only bound.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "quizbank");
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int status = RunQuizBankTool(static_cast<int>(argv.size()), argv.data(), out, err);
        out_ = Slurp(out);
        err_ = Slurp(err);
        return status;
    }

    // Rewinds first, since the tool leaves the position at the end of what it wrote. Closing a
    // file from tmpfile also deletes it, so each stream can be read once.
    static std::string Slurp(std::FILE* file) {
        std::rewind(file);
        std::string text;
        char buffer[256];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        std::fclose(file);
        return text;
    }

    std::filesystem::path dir_;
    std::string out_;
    std::string err_;
};

TEST_F(QuizBankTool, BuildDumpAndCheckFromTheCommandLine) {
    const std::string source = Path("q.txt");
    std::FILE* f = std::fopen(source.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(kGood, f);
    std::fclose(f);

    // ASSERT, because the commands after it need the bank this one writes.
    ASSERT_EQ(Run({"build", source, Path("q.x")}), 0) << err_;
    ASSERT_EQ(Run({"dump", Path("q.x")}), 0) << err_;
    EXPECT_EQ(out_, StripQuizSource(kGood));
    // One question is a sound bank but too few for the game.
    EXPECT_EQ(Run({"check", Path("q.x")}), 1);
    EXPECT_NE(out_.find("holds 1 questions, fewer than 150"), std::string::npos) << out_;

    f = std::fopen(source.c_str(), "wb");
    std::fputs("Question: Q?\nRight: A\n", f);
    std::fclose(f);
    EXPECT_EQ(Run({"build", source, Path("bad.x")}), 1);
    EXPECT_NE(err_.find("q.txt:1: question 0 has 1 answers, not 4"), std::string::npos) << err_;
    // A source with faults must not leave a bank behind.
    EXPECT_FALSE(std::filesystem::exists(Path("bad.x")));

    // A sound bank with a warning fails the check too, and says why.
    std::vector<SourceQuestion> warned = Fillers(kQuizBankMinQuestions);
    // Question 1 names "Al-Fatiha", which is the right answer of question 2, and both are in the
    // first block.
    warned[1] = Asked("Which surah does Al-Fatiha come before?", "Al-Fatiha (The Opening)");
    warned[2] = Asked("What is the first surah of the Quran?", "Al-Fatiha");
    f = std::fopen(Path("warned.x").c_str(), "wb");
    const std::vector<u8> bytes = WriteQuizBank(warned);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    EXPECT_EQ(Run({"check", Path("warned.x")}), 1);
    EXPECT_NE(out_.find("warned.x: warning: question 1 names \"Al-Fatiha\""), std::string::npos) << out_;
    EXPECT_EQ(out_.find("no faults"), std::string::npos) << out_;

    EXPECT_EQ(Run({"check", Path("missing.x")}), 1);
    EXPECT_EQ(Run({"frobnicate"}), 2);
    EXPECT_NE(err_.find("usage"), std::string::npos);
}

// The check lays every question out as the quiz does: a question of three
// lines (the screen shows two), answers of seven lines (it shows six), a
// word wider than an answer's line are refused, naming the question; a
// question that just fits passes.
TEST(QuizScreenFit, RefusesWhatTheQuizScreenWouldCutOrHide) {
    const std::string long_question =
        "Which well near the Kaaba has given water to the pilgrims for many hundreds of years, since the time "
        "of Hajar and her son Ismail?";
    const std::string two_lines = "Which well near the Kaaba has given water to pilgrims since the time of Hajar?";
    const std::string long_answer = "An answer long enough to need a second line on the quiz screen, when it is laid out";
    // The third case adds up to seven lines because three answers need two lines each and the last
    // needs one. The other fault cases break one limit each: the lines of the question, or the
    // width of a single word.
    struct Case {
        std::string question;
        std::string answers[4];
        const char* fault;  // null: fits
    } cases[] = {
        {two_lines, {"Zamzam", "Kawthar", "Salsabil", "Tasnim"}, nullptr},
        {long_question, {"Zamzam", "Kawthar", "Salsabil", "Tasnim"}, "question 0: the question's words take 3 lines on the quiz screen, which shows 2"},
        {two_lines, {long_answer, long_answer, long_answer, "Zamzam"}, "question 0: the four answers take 7 lines on the quiz screen, which shows 6"},
        {two_lines, {"Zamzam", "Kawthar", "Salsabil", "Tasnimtasnimtasnimtasnimtasnimtasnimtasnimtasnimtasnim"},
         "is wider than the quiz screen's line"},
    };
    for (const Case& c : cases) {
        SourceQuestion q;
        q.text = c.question;
        for (int a = 0; a < 4; ++a) q.answers[a] = c.answers[a];
        q.correct = 0;
        const std::vector<u8> bytes = WriteQuizBank({q});
        const QuizBank bank{bytes.data(), static_cast<u32>(bytes.size())};
        std::vector<std::string> faults;
        // The return value says that the check could be carried out, not that the question fits.
        // It is true for the refused cases too, and the verdict is in the list of faults.
        ASSERT_TRUE(CheckQuizScreenFit(bank, &faults));
        if (!c.fault)
            EXPECT_TRUE(faults.empty()) << Joined(faults);
        else
            EXPECT_NE(Joined(faults).find(c.fault), std::string::npos) << c.question << "\ngave:\n" << Joined(faults);
    }
}

// A source in UTF-8 becomes Windows-1252; a character the code page lacks
// is named with its line; a source in Windows-1252 is left as it is.
TEST(QuizSourceText, Utf8IsConvertedAndWhatWindows1252LacksIsNamed) {
    std::vector<std::string> faults;
    // The byte order mark is dropped, C3 AB becomes the single byte EB, and the two curly quotes
    // become 93 and 94.
    EXPECT_EQ(QuizSourceToCp1252("\xEF\xBB\xBFRight: Zo\xC3\xAB \xE2\x80\x9Cok\xE2\x80\x9D\n", &faults),
              "Right: Zo\xEB \x93ok\x94\n");
    EXPECT_TRUE(faults.empty()) << Joined(faults);
    // EB followed by a newline is not valid UTF-8, so the text is taken to be Windows-1252 already
    // and comes back byte for byte.
    EXPECT_EQ(QuizSourceToCp1252("Question: Q?\nRight: Zo\xEB\n", &faults), "Question: Q?\nRight: Zo\xEB\n");
    EXPECT_TRUE(faults.empty()) << Joined(faults);
    EXPECT_EQ(QuizSourceToCp1252("Question: Q?\n\nRight: Do\xC4\x9F" "an\n", &faults), "Question: Q?\n\nRight: Doan\n");
    EXPECT_NE(Joined(faults).find("3: \"\xC4\x9F\" (U+011F) is not a character of Windows-1252"), std::string::npos)
        << Joined(faults);
}

}  // namespace
