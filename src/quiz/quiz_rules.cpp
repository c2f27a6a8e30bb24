// How long a quiz is, what it takes to win a life, and which questions a
// player meets.
#include <algorithm>
#include <cstring>

#include "core/random.h"
#include "frontend/players.h"
#include "platform/clock.h"
#include "quiz/quiz.h"

namespace {

// Questions per quiz by difficulty, indexed by the quizzes held before in
// the run; past the end the last entry holds.
constexpr i32 kCountsEasy[] = {1, 1, 2, 2, 3, 3, 4, 4};
constexpr i32 kCountsMiddle[] = {1, 2, 2, 3, 4, 5};
constexpr i32 kCountsHard[] = {2, 3, 4, 5, 6, 7};

// The first question of each difficulty's range of 75.
constexpr i32 kFirstQuestion[] = {0, 50, 75};

i16 shuffle_work[kQuizShuffleMax];

template <std::size_t N>
i32 Entry(const i32 (&table)[N], i32 index) {
    return table[std::clamp<i32>(index, 0, static_cast<i32>(N) - 1)];
}

i32 ClampDifficulty(i32 d) { return std::clamp(d, 0, 2); }

// Swaps two randomly chosen runs of k entries; the last run is shorter
// when k does not divide n. Gives up after six draws of the same run.
void SwapRandomBlocks(i16* entries, i32 n, i32 k) {
    const i32 blocks = n / k + (n % k != 0);
    i32 a = 0;
    i32 b = 0;
    for (int tries = 0;; ++tries) {
        if (tries == 7) return;
        a = RandomBelow(blocks);
        b = RandomBelow(blocks);
        if (a != b) break;
    }
    const bool short_run = n % k != 0 && (a == blocks - 1 || b == blocks - 1);
    const i32 amount = short_run ? n % k : k;
    std::memcpy(shuffle_work, entries + a * k, sizeof(i16) * amount);
    std::memmove(entries + a * k, entries + b * k, sizeof(i16) * amount);
    std::memcpy(entries + b * k, shuffle_work, sizeof(i16) * amount);
}

}  // namespace

i32 QuizQuestionCount(i32 difficulty, i32 earlier, i32 debug_count) {
    if (debug_count >= 1 && debug_count <= kQuizRange) return debug_count;
    switch (ClampDifficulty(difficulty)) {
        case 0: return Entry(kCountsEasy, earlier);
        case 1: return Entry(kCountsMiddle, earlier);
        default: return Entry(kCountsHard, earlier);
    }
}

void QuizNeeds(i32 difficulty, i32 questions, i32* for_life, i32* for_bonus) {
    const i32 n = questions;
    i32 life = 0;
    i32 bonus = 0;
    switch (ClampDifficulty(difficulty)) {
        case 2:
            life = std::max(n >= 5 ? n - 1 : n, 1);
            bonus = life < n ? n : n + 8;
            break;
        case 1:
            life = std::max(n - 1, 1);
            bonus = n >= 4 ? n : n + 8;
            break;
        default:
            life = std::max(n - 1, 1);
            bonus = n >= 3 ? n : n + 8;
            break;
    }
    *for_life = life;
    *for_bonus = bonus;
}

bool ShuffleIndices(i16* entries, i32 n) {
    if (n < 1 || n > kQuizShuffleMax) return false;
    for (i32 i = 0; i < n; ++i) entries[i] = static_cast<i16>(i);
    for (i32 k = n / 2; k >= 1; --k) {
        const i32 swaps = 2 * n / k;
        for (i32 s = 0; s < swaps; ++s) SwapRandomBlocks(entries, n, k);
    }
    return true;
}

i32 NextQuestionNumber(i32 difficulty) {
    PlayerRecord* player = CurrentPlayer();
    if (!player) return -1;
    const i32 d = ClampDifficulty(difficulty);
    // The file may hold anything in these fields: an order is kept only
    // when its position lies inside the part of the table in use.
    const bool keep = player->order_difficulty == d && player->order_next >= 0 &&
                      player->order_next < player->order_count && player->order_count <= QUESTION_ORDER_SIZE;
    if (!keep) {
        std::memset(player->question_order, 0, sizeof player->question_order);
        RandomSeed(timeGetTime());
        for (i32 block = 0; block < kQuizRange / kQuizOrderBlock; ++block) {
            i16* run = player->question_order + block * kQuizOrderBlock;
            ShuffleIndices(run, kQuizOrderBlock);
            for (i32 i = 0; i < kQuizOrderBlock; ++i)
                run[i] = static_cast<i16>(run[i] + kFirstQuestion[d] + block * kQuizOrderBlock);
        }
        player->order_difficulty = d;
        player->order_count = kQuizRange;
        player->order_next = 0;
    }
    return player->question_order[player->order_next++];
}
