/*
 * Exercises the player table and the two kinds of score list: personal bests inside a player's
 * record and the hiscores shared by all players. Creating a player picks the slot that later calls
 * use through current_player, and a hiscore entry is tied to its player by name and creation time
 * together. The tests work on global tables, so the fixture resets them around each test and runs
 * on a virtual clock.
 */
#include "frontend/players.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "shell/game_modes.h"

namespace {

class Players : public ::testing::Test {
protected:
    void SetUp() override {
        // Time moves only when a test advances it, so creation times and score dates can be
        // compared exactly.
        UseVirtualClock(1000);
        SetDefaultPlayers(CalendarTime());
    }
    void TearDown() override {
        UseRealClock();
        SetDefaultPlayers(0);
        game_mode = MODE_TITLE;
    }
    static std::vector<i32> Scores(const BestScore* best) {
        std::vector<i32> out;
        for (i32 i = 0; i < NUM_BESTS; i++) out.push_back(best[i].score);
        return out;
    }
    static std::vector<i32> HiscoreScores() {
        std::vector<i32> out;
        for (const HiscoreEntry& e : hiscores) out.push_back(e.score);
        return out;
    }
};

struct SlotCase {
    const char* name;
    bool free;
};

class FreeSlot : public ::testing::TestWithParam<SlotCase> {};

// A name is free when it is empty or is "player " in upper or lower case with a digit right after
// the single space. Whatever follows that digit is ignored, so "player 7abc" is free while "Player
// x1" is taken.
TEST_P(FreeSlot, DefaultNamesAndEmptyNamesAreFree) {
    PlayerRecord player{};
    std::strcpy(player.name, GetParam().name);
    EXPECT_EQ(IsFreePlayerSlot(player), GetParam().free) << '"' << GetParam().name << '"';
}

INSTANTIATE_TEST_SUITE_P(Names, FreeSlot,
                         ::testing::Values(SlotCase{"", true}, SlotCase{"Player 1", true},
                                           SlotCase{"Player 10", true}, SlotCase{"player 7abc", true},
                                           SlotCase{"PLAYER 0", true}, SlotCase{"Player", false},
                                           SlotCase{"Player ", false}, SlotCase{"Player x1", false},
                                           SlotCase{"Player1", false}, SlotCase{" Player 1", false},
                                           SlotCase{"Zaid", false}));

TEST_F(Players, CreateTakesTheFirstFreeSlotAndSelectsIt) {
    std::strcpy(players[0].name, "Zaid");
    // Slot 1 counts as free by its name but still holds a saved score and a best, so the checks
    // below show that creation clears what the slot held before.
    std::strcpy(players[1].name, "player 7abc");
    players[1].saved_score = 900;
    players[1].best[0] = {500, 1};
    AdvanceVirtualClock(60000);

    CreatePlayer("Khadija bint Khuwaylid al-Kubra");  // 31 characters
    EXPECT_EQ(current_player, 1);
    EXPECT_STREQ(players[1].name, "Khadija bint Khuwaylid ");  // cut at 23
    EXPECT_EQ(players[1].created, CalendarTime());
    EXPECT_EQ(players[1].saved_score, 0);
    EXPECT_EQ(players[1].best[0].score, 0);
    EXPECT_EQ(players[1].difficulty, 0);

    // Ten named players: a new name is dropped, the selection stays.
    for (i32 i = 0; i < MAX_PLAYERS; i++) std::strcpy(players[i].name, ("Name" + std::to_string(i)).c_str());
    // With no slot free, a selection other than 0 shows that the failed call left it alone.
    current_player = 5;
    CreatePlayer("Eleventh");
    EXPECT_EQ(current_player, 5);
    for (const PlayerRecord& p : players) EXPECT_STRNE(p.name, "Eleventh");
}

TEST_F(Players, DeleteGivesTheDefaultNameBackAndKeepsTheRest) {
    CreatePlayer("Bilal");
    ASSERT_EQ(current_player, 0);
    PlayerRecord& bilal = players[0];
    bilal.best[0] = {700, 5};
    bilal.saved_lives = 2;
    bilal.saved_score = 300;
    bilal.difficulty = 2;
    bilal.question_order[0] = 80;
    ASSERT_TRUE(RecordHiscore(0, 700));

    game_mode = MODE_PROMPT;
    DeletePlayer(0, 0);
    EXPECT_STREQ(bilal.name, "Player 1");
    EXPECT_EQ(bilal.best[0].score, 0);
    EXPECT_EQ(bilal.created, 0u);
    // The saved game, the difficulty and the question order outlive the deletion. The saved score
    // is cleared only when CreatePlayer takes the slot again.
    EXPECT_EQ(bilal.saved_lives, 2);
    EXPECT_EQ(bilal.saved_score, 300);
    EXPECT_EQ(bilal.difficulty, 2);
    EXPECT_EQ(bilal.question_order[0], 80);
    EXPECT_EQ(game_mode, MODE_PLAYERS_MENU);
    // The hiscore stays under the old name.
    EXPECT_STREQ(hiscores[0].name, "Bilal");
    EXPECT_EQ(hiscores[0].score, 700);

    // A row past the table changes nothing but the screen.
    DeletePlayer(0, 10);
    DeletePlayer(0, -1);
    EXPECT_EQ(game_mode, MODE_PLAYERS_MENU);
}

TEST_F(Players, PersonalBestsGoBelowEqualScoresAndKeepTen) {
    EXPECT_FALSE(RecordPersonalBest(0, 0));  // 0 is never recorded
    EXPECT_TRUE(RecordPersonalBest(0, 300));
    AdvanceVirtualClock(2000);
    EXPECT_TRUE(RecordPersonalBest(0, 500));
    AdvanceVirtualClock(2000);
    EXPECT_TRUE(RecordPersonalBest(0, 300));  // below the older 300
    // Points into the live record, so each later check through it sees the scores recorded in
    // between.
    const BestScore* best = players[0].best;
    EXPECT_EQ(Scores(best), (std::vector<i32>{500, 300, 300, 0, 0, 0, 0, 0, 0, 0}));
    // The virtual clock advances in milliseconds and CalendarTime counts seconds: two steps of
    // 2000 make the older 300 exactly 4 seconds old. Its date tells the two equal scores apart.
    EXPECT_EQ(best[1].when, CalendarTime() - 4);
    EXPECT_EQ(best[2].when, CalendarTime());
    EXPECT_EQ(players[0].newest_best, 2);

    // Seven rising scores each go in at the top and fill the seven rows still at 0, which leaves
    // 300 in both of the last two rows.
    for (i32 s = 1; s <= 7; s++) EXPECT_TRUE(RecordPersonalBest(0, 1000 * s));
    EXPECT_EQ(Scores(best), (std::vector<i32>{7000, 6000, 5000, 4000, 3000, 2000, 1000, 500, 300, 300}));
    EXPECT_FALSE(RecordPersonalBest(0, 300));  // beats nothing
    EXPECT_TRUE(RecordPersonalBest(0, 301));   // the last 300 falls out
    EXPECT_EQ(Scores(best), (std::vector<i32>{7000, 6000, 5000, 4000, 3000, 2000, 1000, 500, 301, 300}));
    // 301 passes both 300s and lands at index 8, and newest_best follows it there.
    EXPECT_EQ(players[0].newest_best, 8);

    EXPECT_FALSE(RecordPersonalBest(10, 9999));
    EXPECT_FALSE(RecordPersonalBest(-1, 9999));
}

TEST_F(Players, APlayerHasOneHiscoreEntryThatOnlyImproves) {
    CreatePlayer("Aisha");
    const i32 aisha = current_player;
    CreatePlayer("Umar");
    const i32 umar = current_player;
    EXPECT_TRUE(RecordHiscore(umar, 600));
    EXPECT_TRUE(RecordHiscore(aisha, 500));
    // A lower score neither replaces the player's entry nor adds a second one.
    EXPECT_FALSE(RecordHiscore(aisha, 300));
    EXPECT_EQ(HiscoreScores()[1], 500);
    EXPECT_TRUE(RecordHiscore(aisha, 700));
    // RecordHiscore can leave the table out of order: 700 now sits below 600 until SortHiscores
    // runs.
    EXPECT_EQ(HiscoreScores()[1], 700);  // replaced in place ...
    SortHiscores();
    EXPECT_STREQ(hiscores[0].name, "Aisha");  // ... and moved up by the sort
    EXPECT_EQ(HiscoreScores(), (std::vector<i32>{700, 600, 0, 0, 0, 0, 0, 0, 0, 0}));

    EXPECT_FALSE(RecordHiscore(aisha, 0));
    EXPECT_FALSE(RecordHiscore(aisha, -5));
    EXPECT_FALSE(RecordHiscore(10, 5000));
}

TEST_F(Players, SameNameMadeAtAnotherTimeIsAnotherPlayer) {
    CreatePlayer("Yusuf");
    const i32 first = current_player;
    // Without this step both players would get the same creation time and would share one hiscore
    // entry.
    AdvanceVirtualClock(5000);
    CreatePlayer("Yusuf");
    const i32 second = current_player;
    ASSERT_NE(players[first].created, players[second].created);
    EXPECT_TRUE(RecordHiscore(first, 400));
    EXPECT_TRUE(RecordHiscore(second, 400));
    // An equal score is no improvement, so the first player's entry stays as it is.
    EXPECT_FALSE(RecordHiscore(first, 400));
    EXPECT_EQ(HiscoreScores(), (std::vector<i32>{400, 400, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The equal score came later, so it sits below.
    EXPECT_EQ(hiscores[0].created, players[first].created);
}

TEST_F(Players, AFullTableTakesOnlyABetterScore) {
    for (i32 i = 0; i < NUM_HISCORES; i++) {
        hiscores[i] = HiscoreEntry{};
        std::snprintf(hiscores[i].name, PLAYER_NAME_SIZE, "Old %d", i);
        // No entry matches the new player's name, so the score has to win a place of its own.
        hiscores[i].created = 1;
        hiscores[i].score = 1000 - 100 * i;
    }
    CreatePlayer("Hamza");
    EXPECT_FALSE(RecordHiscore(current_player, 100));  // ties the last: no place
    // 450 goes in between 500 and 400 at index 6, and the 100 at the end drops out.
    EXPECT_TRUE(RecordHiscore(current_player, 450));
    EXPECT_EQ(HiscoreScores(), (std::vector<i32>{1000, 900, 800, 700, 600, 500, 450, 400, 300, 200}));
    EXPECT_STREQ(hiscores[6].name, "Hamza");
}

TEST_F(Players, SortKeepsTheOrderOfEqualScores) {
    const i32 scores[NUM_HISCORES] = {5, 9, 5, 0, 9, 5, 0, 1, 9, 0};
    for (i32 i = 0; i < NUM_HISCORES; i++) {
        hiscores[i] = HiscoreEntry{};
        // The creation time serves as a tag for the starting position, so the order after the sort
        // can be read back: the three 9s started at 1, 4 and 8 and must still come in that order.
        hiscores[i].created = static_cast<u32>(i);
        hiscores[i].score = scores[i];
    }
    SortHiscores();
    std::vector<u32> order;
    for (const HiscoreEntry& e : hiscores) order.push_back(e.created);
    EXPECT_EQ(order, (std::vector<u32>{1, 4, 8, 0, 2, 5, 7, 3, 6, 9}));
}

TEST_F(Players, SavedGameGoesToTheSelectedPlayerOnly) {
    current_player = 3;
    StoreSavedGame(2, 1, 4500);
    EXPECT_EQ(players[3].saved_lives, 2);
    EXPECT_EQ(players[3].saved_level, 1);
    EXPECT_EQ(players[3].saved_score, 4500);
    // An index outside the table means that no player is selected, and storing a game must then
    // write nothing.
    for (i32 none : {10, 11, -1}) {
        current_player = none;
        EXPECT_EQ(CurrentPlayer(), nullptr);
        StoreSavedGame(9, 9, 9);
    }
    for (const PlayerRecord& p : players) EXPECT_NE(p.saved_score, 9);
}

}  // namespace
