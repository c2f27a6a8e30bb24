/*
 * Keeps the player records and the hiscore table in global arrays and changes them in place. A
 * player is known by slot index, and PlayerAt turns an index outside the array into null for the
 * functions that take one. Hiscore entries hold their own copy of name and creation time, so they
 * outlive a deleted player. At game over the two Record functions run first and SortHiscores after
 * them, since a raised hiscore can leave the table out of order.
 */
#include "frontend/players.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/game_mode.h"
#include "platform/clock.h"

PlayerRecord players[MAX_PLAYERS];
HiscoreEntry hiscores[NUM_HISCORES];
i32 current_player = 0;

namespace {

// Cuts the name to 23 characters, and null becomes an empty name. The target is cleared first, so
// `name` must not point into it.
void CopyName(char (&to)[PLAYER_NAME_SIZE], const char* name) {
    std::memset(to, 0, sizeof to);
    std::snprintf(to, sizeof to, "%s", name ? name : "");
}

void SetDefaultName(PlayerRecord* player, i32 index) {
    char name[PLAYER_NAME_SIZE];
    std::snprintf(name, sizeof name, "Player %ld", static_cast<long>(index) + 1);
    CopyName(player->name, name);
}

bool SameName(const char (&a)[PLAYER_NAME_SIZE], const char (&b)[PLAYER_NAME_SIZE]) {
    return std::strncmp(a, b, PLAYER_NAME_SIZE) == 0;
}

}  // namespace

PlayerRecord* PlayerAt(i32 index) {
    return index >= 0 && index < MAX_PLAYERS ? &players[index] : nullptr;
}

PlayerRecord* CurrentPlayer() { return PlayerAt(current_player); }

void SetDefaultPlayers(u32 created) {
    std::memset(players, 0, sizeof players);
    std::memset(hiscores, 0, sizeof hiscores);
    for (i32 i = 0; i < MAX_PLAYERS; i++) {
        SetDefaultName(&players[i], i);
        players[i].created = created;
    }
    current_player = 0;
}

bool IsFreePlayerSlot(const PlayerRecord& player) {
    if (!player.name[0]) return true;
    constexpr std::size_t PREFIX = 7;  // "Player "
    // "player 7up" counts as free, "Player One" does not. The cast is needed because isdigit is
    // undefined for negative char values.
    return strncasecmp(player.name, "Player ", PREFIX) == 0 &&
           std::isdigit(static_cast<unsigned char>(player.name[PREFIX]));
}

void CreatePlayer(const char* name) {
    for (i32 i = 0; i < MAX_PLAYERS; i++) {
        if (!IsFreePlayerSlot(players[i])) continue;
        // Clears what DeletePlayer leaves in the slot, such as the saved game and question order.
        players[i] = PlayerRecord{};
        CopyName(players[i].name, name);
        players[i].created = CalendarTime();
        current_player = i;
        return;
    }
}

// An index out of range changes no record but still leads back to the menu.
void DeletePlayer(i32, i32 index) {
    if (PlayerRecord* player = PlayerAt(index)) {
        SetDefaultName(player, index);
        std::memset(player->best, 0, sizeof player->best);
        player->created = 0;
    }
    game_mode = MODE_PLAYERS_MENU;
}

bool RecordPersonalBest(i32 index, i32 score) {
    PlayerRecord* player = PlayerAt(index);
    if (!player) return false;
    BestScore* best = player->best;
    // The strict comparison puts an equal score below the older one: 300 goes to index 2 of 500,
    // 300, 200.
    const BestScore* place = std::find_if(best, best + NUM_BESTS, [&](const BestScore& b) { return b.score < score; });
    if (place == best + NUM_BESTS) return false;
    const i32 i = static_cast<i32>(place - best);
    // Moves entries down from the end so none is overwritten before it is copied; the last one
    // drops out.
    std::copy_backward(best + i, best + NUM_BESTS - 1, best + NUM_BESTS);
    best[i] = {score, CalendarTime()};
    player->newest_best = i;
    return true;
}

bool RecordHiscore(i32 index, i32 score) {
    const PlayerRecord* player = PlayerAt(index);
    // Zero marks an empty entry, so such a total is never entered.
    if (!player || score < 1) return false;
    HiscoreEntry* own = nullptr;
    for (HiscoreEntry& entry : hiscores)
        if (entry.created == player->created && SameName(entry.name, player->name)) own = &entry;
    // A player has one entry, raised in place only by a better score. With 900 above it, a 500
    // raised to 1000 stays second until SortHiscores runs.
    if (own) {
        if (score <= own->score) return false;
        own->score = score;
        return true;
    }
    HiscoreEntry* place =
        std::find_if(hiscores, hiscores + NUM_HISCORES, [&](const HiscoreEntry& e) { return e.score < score; });
    if (place == hiscores + NUM_HISCORES) return false;
    std::copy_backward(place, hiscores + NUM_HISCORES - 1, hiscores + NUM_HISCORES);
    CopyName(place->name, player->name);
    place->created = player->created;
    place->score = score;
    return true;
}

// Descending order also sinks the empty entries to the bottom.
void SortHiscores() {
    std::stable_sort(hiscores, hiscores + NUM_HISCORES,
                     [](const HiscoreEntry& a, const HiscoreEntry& b) { return a.score > b.score; });
}

// The zeros of a new record pass as well, so true does not mean that there is a game to continue.
bool SavedGameInRange(const PlayerRecord& player) {
    return player.saved_lives >= 0 && player.saved_lives <= MAX_SAVED_LIVES && player.saved_level >= 0 &&
           player.saved_level <= MAX_SAVED_LEVEL && player.saved_score >= 0 && player.saved_score <= MAX_SAVED_SCORE;
}

void StoreSavedGame(i32 lives, i32 level, i32 score) {
    PlayerRecord* player = CurrentPlayer();
    if (!player) return;
    player->saved_lives = lives;
    player->saved_level = level;
    player->saved_score = score;
}
