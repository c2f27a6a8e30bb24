/*
 * Checks the arithmetic behind the player and hiscore screens: how many rows fit a screen height,
 * how far a table may scroll, how many hiscores count and how a date is written. Tests that change
 * the global hiscore table or the time zone put them back before they end.
 */
#include "frontend/player_screens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <time.h>

#include "frontend/players.h"

namespace {

TEST(PlayerScreens, RowsThatFitTheScreen) {
    // The values fit (height - 100) / 20 with the fraction dropped, as 219 gives 119 / 20 = 5; a
    // height below 100 gives 0 rows.
    EXPECT_EQ(ListRowsFitting(200), 5);
    EXPECT_EQ(ListRowsFitting(219), 5);
    EXPECT_EQ(ListRowsFitting(240), 7);
    EXPECT_EQ(ListRowsFitting(480), 19);
    EXPECT_EQ(ListRowsFitting(90), 0);
    // The player list never shows more rows than there are players.
    EXPECT_EQ(PlayerRowsShown(200), 5);
    EXPECT_EQ(PlayerRowsShown(480), 10);
}

struct ScrollCase {
    i32 count, first_row, rows;
    i32 limited;
    bool arrows;
};

class TableScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(TableScroll, FirstRowStaysWhereRowsAreLeftToShow) {
    const ScrollCase& c = GetParam();
    EXPECT_EQ(LimitTableFirstRow(c.first_row, c.count, c.rows), c.limited);
    // Takes the first row as passed, not as limited: 3 entries scrolled to row 1 still show
    // arrows, though the limit is 0.
    EXPECT_EQ(TableShowsArrows(c.first_row, c.count, c.rows), c.arrows);
}

INSTANTIATE_TEST_SUITE_P(Cases, TableScroll,
                         ::testing::Values(ScrollCase{7, 0, 5, 0, true},   // 7 entries: 0 ..
                                           ScrollCase{7, 2, 5, 2, true},   // .. to 2
                                           ScrollCase{7, 3, 5, 2, true},   // one more is held back
                                           ScrollCase{7, -1, 5, 0, true},  // and none above the top
                                           ScrollCase{3, 0, 5, 0, false},  // 3 entries: no buttons
                                           ScrollCase{3, 1, 5, 0, true},   // unless scrolled already
                                           ScrollCase{0, 0, 5, 0, false}, ScrollCase{10, 9, 5, 5, true}));

TEST(PlayerScreens, HiscoresWithAScoreAreCounted) {
    SetDefaultPlayers(0);
    EXPECT_EQ(CountHiscores(), 0);
    hiscores[0].score = 50;
    hiscores[1].score = 7;
    // A negative score counts no more than a zero one.
    hiscores[5].score = -3;
    EXPECT_EQ(CountHiscores(), 2);
    SetDefaultPlayers(0);
}

TEST(PlayerScreens, BestDatesInLocalTime) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    tzset();
    char text[40];
    FormatBestDate(1767225600u + 9 * 3600 + 5 * 60, text, sizeof text);  // 1 January 2026, 09:05
    EXPECT_STREQ(text, " 1 Jan 2026 09:05");
    FormatBestDate(1700000000u, text, sizeof text);
    EXPECT_STREQ(text, "14 Nov 2023 22:13");
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
