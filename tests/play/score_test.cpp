#include "play/score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "../graphics/bank_fixture.h"
#include "core/options.h"
#include "core/state.h"
#include "graphics/blit.h"
#include "graphics/sprite_bank.h"

namespace {

class Score : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(LoadDrawingTestBank(dir), 0);
        score = level_score = 0;
        digit_style = 0;
        ResetScoreDisplay();
        now_ms = 10000;
    }
    void TearDown() override {
        score = level_score = 0;
        ResetScoreDisplay();
        now_ms = 0;
        FreeSpriteBank();  // a bank left loaded would be drawn by the tests after these
    }
    // Rows of the back buffer with anything drawn, top and bottom.
    bool Drawn(int* top = nullptr, int* bottom = nullptr) const {
        int first = -1, last = -1;
        for (int y = 0; y < TestBackBuffer::ROWS; y++)
            for (int x = 0; x < TestBackBuffer::PITCH; x++)
                if (back.at(x, y) != TestBackBuffer::BACKGROUND) {
                    if (first < 0) first = y;
                    last = y;
                    EXPECT_GE(x, 230);  // at the top right
                }
        if (top) *top = first;
        if (bottom) *bottom = last;
        return first >= 0;
    }
    void Clear() { std::fill(back.pixels.begin(), back.pixels.end(), TestBackBuffer::BACKGROUND); }

    TempDataDir dir{"score"};
    TestBackBuffer back;
};

TEST_F(Score, TheSumShowsOnlyWhenAboveZero) {
    const struct {
        i32 banked;
        i32 level;
        bool shown;
    } cases[] = {{0, 0, false}, {-50, 0, false}, {0, -50, false}, {100, -150, false},
                 {0, 50, true},  {120, 0, true},  {300, -100, true},
                 // A total past the largest i32 stays the largest, never a negative one.
                 {INT32_MAX, 1, true}, {INT32_MAX, INT32_MAX, true}, {1, INT32_MAX, true}};
    for (const auto& c : cases) {
        Clear();
        score = c.banked;
        level_score = c.level;
        DrawScore();
        EXPECT_EQ(Drawn(), c.shown) << c.banked << " + " << c.level;
    }
}

TEST_F(Score, SplitShowsBothNumbersOneAboveTheOther) {
    score_split = 1;
    score = 0;
    level_score = 70;
    DrawScore();
    int top = 0, bottom = 0;
    ASSERT_TRUE(Drawn(&top, &bottom));
    // The banked 0 is drawn too, 18 rows further down.
    EXPECT_GE(bottom - top, 18);
}

// After a theft the number shows for about 180 ms and hides for about
// 180 ms in turn, for 1400 ms; then it stays.
TEST_F(Score, BlinksInPhasesOf180MsFor1400Ms) {
    score = 500;
    score_blink_until = now_ms + 1400;
    const u32 start = now_ms;
    std::vector<std::pair<bool, u32>> runs;  // shown or not, for how long
    for (u32 t = start; t < start + 2000; t++) {
        now_ms = t;
        Clear();
        DrawScore();
        const bool shown = Drawn();
        if (runs.empty() || runs.back().first != shown)
            runs.push_back({shown, 1});
        else
            runs.back().second++;
    }
    ASSERT_GE(runs.size(), 8u);
    EXPECT_TRUE(runs.back().first);
    EXPECT_GE(runs.back().second, 2000u - 1402u);
    // Whole phases until the last, which the end of the blink may cut.
    for (std::size_t i = 0; i + 2 < runs.size(); i++) EXPECT_EQ(runs[i].second, 181u) << "run " << i;
    EXPECT_LE(runs[runs.size() - 2].second, 181u);
    EXPECT_EQ(score_blink_until, 0u);
}

TEST_F(Score, BothDigitStylesDraw) {
    score = 23;
    for (const i32 style : {0, 1}) {
        Clear();
        digit_style = style;
        DrawScore();
        int top = 0, bottom = 0;
        EXPECT_TRUE(Drawn(&top, &bottom)) << style;
        EXPECT_LT(bottom, 20) << style;
    }
}

}  // namespace
