// The ten players, their personal bests, saved games and question orders,
// and the shared hiscore table. They live in memory for the whole run; the
// settings file keeps them between runs.
#pragma once

#include "core/level_count.h"
#include "platform/types.h"

constexpr i32 MAX_PLAYERS = 10;        // player slots; a current_player outside 0..9 selects none
constexpr i32 NUM_HISCORES = 10;       // entries of the shared hiscore table
constexpr i32 NUM_BESTS = 10;          // entries of a personal best table
constexpr i32 PLAYER_NAME_SIZE = 24;   // at most 23 characters and the terminating zero
constexpr i32 QUESTION_ORDER_SIZE = 512;
constexpr i32 QUESTION_ORDER_USED = 75;  // positions of question_order a full order fills

struct BestScore {
    i32 score;  // 0: an empty entry
    u32 when;   // seconds since 1970
};

struct PlayerRecord {
    char name[PLAYER_NAME_SIZE];
    BestScore best[NUM_BESTS];  // best first
    u32 created;                // when the player was made; with the name it finds the hiscore entry
    i32 newest_best;            // index in best of the entry recorded last (shown highlighted)
    i32 saved_lives;            // the saved game: lives, level index and score at the last completed level
    i32 saved_level;
    i32 saved_score;
    i32 order_difficulty;  // the question difficulty question_order was made for
    i32 order_next;        // next position in question_order
    i32 order_count;       // positions in use; the file may hold anything here, so check it against the size
    i16 question_order[QUESTION_ORDER_SIZE];
    i32 difficulty;  // question difficulty 0, 1 or 2
};

struct HiscoreEntry {
    char name[PLAYER_NAME_SIZE];
    u32 created;  // of the player who scored it
    i32 score;    // 0: an empty entry
};

extern PlayerRecord players[MAX_PLAYERS];
extern HiscoreEntry hiscores[NUM_HISCORES];
extern i32 current_player;

// The selected player's record, or null when none is selected.
PlayerRecord* CurrentPlayer();
PlayerRecord* PlayerAt(i32 index);

// All records zero, the names "Player 1" to "Player 10", all made at
// `created`; the hiscore table empty and player 0 selected.
void SetDefaultPlayers(u32 created);

// A slot is free when its name is empty or a default name: "Player "
// (any letter case) and a digit.
bool IsFreePlayerSlot(const PlayerRecord& player);

// Makes a player of `name` in the first free slot and selects it; nothing
// when all ten slots are taken.
void CreatePlayer(const char* name);
// The delete prompt's action: the player at `index` gets its default name
// back and an empty personal best table; its saved game, difficulty,
// question order and hiscore entry stay. Back to the players menu.
void DeletePlayer(i32 unused, i32 index);

// Each gives true when the table changed. Called at game over with the
// selected player and the game's total, then SortHiscores.
bool RecordPersonalBest(i32 player, i32 score);
bool RecordHiscore(i32 player, i32 score);
// Highest score first; entries with equal scores keep their order in the
// table, so the one that got there first stays above.
void SortHiscores();

// What play can leave in a saved game: no game wins hundreds of lives back
// from the quiz, the level index after the final scene is NUM_LEVEL_SETUPS
// (it wraps to the first), and a billion points is years of play. Zero in
// all three: none.
constexpr i32 MAX_SAVED_LIVES = 999;
constexpr i32 MAX_SAVED_LEVEL = NUM_LEVEL_SETUPS;
constexpr i32 MAX_SAVED_SCORE = 999999999;
// Whether the saved game's lives, level and score are all in those ranges.
bool SavedGameInRange(const PlayerRecord& player);

// Keeps lives, level and score as the selected player's saved game;
// nothing when no player is selected.
void StoreSavedGame(i32 lives, i32 level, i32 score);
