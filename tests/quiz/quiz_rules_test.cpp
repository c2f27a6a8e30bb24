// The quiz's rules: how many questions, what wins a life, which questions
// a player meets, and how the answers count.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "frontend/players.h"
#include "play/lives.h"
#include "quiz/quiz.h"

namespace {

struct QuizSize {
    i32 difficulty;
    i32 earlier;  // quizzes started before in the run
    i32 debug;    // numquestions=
    i32 questions, for_life, for_bonus;
};

const QuizSize kSizes[] = {
    {0, 0, 0, 1, 1, 9},     // the first quiz: one question, no bonus
    {0, 4, 0, 3, 2, 3},
    {0, 99, 0, 4, 3, 4},    // past the table the last entry holds
    {1, 2, 0, 2, 1, 10},    // the third quiz at level two: each right answer a life, no bonus
    {1, 3, 0, 3, 2, 11},
    {1, 5, 0, 5, 4, 5},
    {2, 0, 0, 2, 2, 10},
    {2, 2, 0, 4, 4, 12},    // below five questions every one must be right
    {2, 3, 0, 5, 4, 5},
    {2, 5, 0, 7, 6, 7},     // the sixth quiz at level three: six for a life, seven for the bonus too
    {0, 0, 80, 1, 1, 9},    // numquestions=80 is ignored
    {0, 0, 75, 75, 74, 75}, // 75 is used as it is
    {2, 0, 1, 1, 1, 9},
};

TEST(QuizRules, QuestionsAndNeedsFollowTheTables) {
    for (const QuizSize& c : kSizes) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " earlier " << c.earlier << " debug "
                                        << c.debug);
        const i32 n = QuizQuestionCount(c.difficulty, c.earlier, c.debug);
        EXPECT_EQ(n, c.questions);
        i32 life = 0;
        i32 bonus = 0;
        QuizNeeds(c.difficulty, n, &life, &bonus);
        EXPECT_EQ(life, c.for_life);
        EXPECT_EQ(bonus, c.for_bonus);
    }
}

// Answers given in turn (1 right, 0 wrong) and the lives they win.
struct AnswerRun {
    i32 for_life, for_bonus;
    std::vector<int> answers;
    std::vector<int> lives_after;  // lives won so far after each answer
};

const AnswerRun kRuns[] = {
    {2, 12, {1, 0, 1, 1}, {0, 0, 1, 1}},                  // a wrong answer does not reset the count
    {1, 10, {1, 1}, {1, 2}},                              // each right answer a life
    {6, 7, {1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 1, 2}}, // the seventh wins the bonus
    {6, 7, {1, 1, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 1}},  // six right of seven: a life, no bonus
};

TEST(QuizRules, RightAnswersWinLivesAndTheBonus) {
    for (const AnswerRun& run : kRuns) {
        lives = 0;
        needed_for_life = run.for_life;
        needed_for_bonus = run.for_bonus;
        questions_total = static_cast<i32>(run.answers.size());
        questions_asked = correct_so_far = life_progress = bonus_progress = 0;
        for (std::size_t i = 0; i < run.answers.size(); ++i) {
            if (run.answers[i]) AnswerRight();
            else AnswerWrong();
            EXPECT_EQ(lives, run.lives_after[i]) << "after answer " << i;
            EXPECT_EQ(quiz_state, run.answers[i] ? 3 : 4);
            EXPECT_EQ(last_correct, run.answers[i]);
        }
        EXPECT_EQ(questions_asked, questions_total);
    }
    lives = 0;
    quiz_state = 0;
}

// Every phrase an answer can bring is shown, spelt as the voice says it
// (one child spoken to: "Jazak", not "Jazakum").
TEST(QuizRules, EachAnswerShowsOneOfItsPhrases) {
    const std::set<std::string> right = {"Allahu Akbar!", "La ilaha illa Allah!", "Ma Sha-Allah!",
                                         "Jazak Allahu khairan!", "Al Hamdu li-llah!!"};
    const std::set<std::string> wrong = {"Subhan Allah!", "A'udhu billah!", "Ya Rabb!", "Ya Allah"};
    std::set<std::string> seen_right, seen_wrong;
    needed_for_life = needed_for_bonus = 1000;
    for (int i = 0; i < 400; ++i) {
        AnswerRight();
        seen_right.insert(result_phrase);
        AnswerWrong();
        seen_wrong.insert(result_phrase);
    }
    EXPECT_EQ(seen_right, right);
    EXPECT_EQ(seen_wrong, wrong);
    lives = 0;
    quiz_state = 0;
}

TEST(QuizRules, ShuffleGivesEveryIndexOnce) {
    for (i32 n : {1, 2, 25, 75, kQuizShuffleMax}) {
        std::vector<i16> entries(static_cast<std::size_t>(n), -1);
        ASSERT_TRUE(ShuffleIndices(entries.data(), n));
        std::vector<i16> sorted = entries;
        std::sort(sorted.begin(), sorted.end());
        for (i32 i = 0; i < n; ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i) << "n " << n;
        if (n >= 25) {
            EXPECT_FALSE(std::is_sorted(entries.begin(), entries.end())) << "n " << n;
        }
    }
    i16 untouched[2] = {7, 7};
    EXPECT_FALSE(ShuffleIndices(untouched, 0));
    EXPECT_FALSE(ShuffleIndices(untouched, kQuizShuffleMax + 1));
    EXPECT_EQ(untouched[0], 7);
}

class QuestionOrder : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = current_player;
        current_player = 3;
        players[3] = PlayerRecord{};
    }
    void TearDown() override {
        players[3] = PlayerRecord{};
        current_player = saved_;
    }
    i32 saved_ = 0;
};

TEST_F(QuestionOrder, SeventyFiveQuestionsInBlocksOfTwentyFiveThenAFreshOrder) {
    for (i32 d : {0, 1, 2}) {
        const i32 first = d == 0 ? 0 : d == 1 ? 50 : 75;
        std::set<i32> seen;
        for (i32 i = 0; i < kQuizRange; ++i) {
            const i32 q = NextQuestionNumber(d);
            const i32 block = i / 25;
            EXPECT_GE(q, first + 25 * block) << "difficulty " << d << " position " << i;
            EXPECT_LT(q, first + 25 * block + 25) << "difficulty " << d << " position " << i;
            seen.insert(q);
        }
        EXPECT_EQ(seen.size(), 75u);
        EXPECT_EQ(players[3].order_next, 75);
        // The 76th question starts a new order.
        const i32 q = NextQuestionNumber(d);
        EXPECT_GE(q, first);
        EXPECT_LT(q, first + 25);
        EXPECT_EQ(players[3].order_next, 1);
    }
    // Another difficulty makes a new order at once.
    NextQuestionNumber(0);
    const i32 q = NextQuestionNumber(2);
    EXPECT_GE(q, 75);
    EXPECT_LT(q, 100);
    EXPECT_EQ(players[3].order_difficulty, 2);
    EXPECT_EQ(players[3].order_next, 1);
}

TEST_F(QuestionOrder, AnOrderFromADamagedFileIsMadeAnew) {
    players[3].order_difficulty = 1;
    players[3].order_count = 30000;
    players[3].order_next = 20000;
    const i32 q = NextQuestionNumber(1);
    EXPECT_GE(q, 50);
    EXPECT_LT(q, 75);
    EXPECT_EQ(players[3].order_count, 75);
}

TEST_F(QuestionOrder, NoPlayerNoQuestion) {
    current_player = 10;
    EXPECT_EQ(NextQuestionNumber(0), -1);
}

}  // namespace
