/*
 * Draws the two player lists and the two score tables, one frame per call, and turns clicks and
 * Escape into a new game_mode. The lists share PlayerList, which hands the clicked slot to
 * SelectRow or DeleteRow. The tables draw each row with PlaceAndScore, whose result tells
 * RestOfRow where to go on, and finish in TableControls. Both kinds draw their rows before they
 * handle scrolling, so a changed first row shows in the next frame. Every row position comes from
 * RowRect, and the first-row globals outlive a visit.
 */
#include "frontend/player_screens.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

#include "core/game_mode.h"
#include "frontend/menu_widgets.h"
#include "frontend/players.h"
#include "graphics/display.h"
#include "graphics/text.h"
#include "graphics/text_draw.h"
#include "input/input.h"
#include "input/pointer.h"
#include "platform/keys.h"
#include "play/pause_flags.h"

i32 select_first_row = 0;
i32 delete_first_row = 0;
i32 hiscore_first_row = 0;
i32 best_first_row = 0;

namespace {

constexpr i32 ROW_HEIGHT = 20;
constexpr i32 FIRST_ROW_TOP = 100;
constexpr i32 ROW_LEFT = 32;
constexpr i32 ROW_RIGHT = 252;
constexpr i32 LIST_SCROLL_X = 286;
constexpr i32 SCROLL_UP_Y = 119;
constexpr i32 FRAME_UP = 294, FRAME_UP_HOVER = 296, FRAME_DOWN = 295, FRAME_DOWN_HOVER = 297;
constexpr i32 DELETE_PROMPT_SECONDS = 10;

constexpr TextColour kTableGreen = {40, 201, 70};
constexpr TextColour kTableScore = {200, 200, 200};
constexpr TextColour kNewestRed = {176, 16, 22};
constexpr TextColour kNewestScore = {220, 220, 220};
// Indexed by tm_mon, which counts from 0 for January.
constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Row 0 spans y 100 to 120 and row 9 spans 280 to 300; each row's bottom is the next one's top.
MenuRect RowRect(i32 k) {
    return {ROW_LEFT, FIRST_ROW_TOP + ROW_HEIGHT * k, ROW_RIGHT, FIRST_ROW_TOP + ROW_HEIGHT * (k + 1)};
}

void Title(const char* text, i32 right) {
    const TextRect rect = {2, 2, right, 22};
    DrawStyledText(&rect, text, TEXT_BLUE);
}

// The ten names from first_row, a click on one given to `picked`, and the
// scroll buttons beside them.
void PlayerList(i32* first_row, void (*picked)(i32 index)) {
    i32 px = 0, py = 0;
    // Without a pointer position the list is left out of this frame; the calling screen still
    // reads Escape.
    if (!GetPointerPos(&px, &py)) return;
    // At most MAX_PLAYERS, so the upper limit in both clamps is never negative. With 7 rows
    // first_row runs from 0 to 3, which keeps first_row + k inside players.
    const i32 rows = PlayerRowsShown(screen_height);
    *first_row = std::clamp(*first_row, 0, MAX_PLAYERS - rows);
    for (i32 k = 0; k < rows; k++) {
        const MenuRect rect = RowRect(k);
        const i32 index = *first_row + k;
        if (MenuItem(&rect, players[index].name, px, py) & MENU_ITEM_CLICKED) picked(index);
    }
    // The button takes the click, so the step is read first.
    const i32 step = mouse_click < 2 ? 1 : rows;
    // May overshoot: row 2 less a page of 7 gives -5, which the clamp below turns into 0.
    if (SpriteButton(LIST_SCROLL_X, SCROLL_UP_Y, px, py, FRAME_UP, FRAME_UP_HOVER)) *first_row -= step;
    // Sits right under the last row, at y 300 when ten rows are shown.
    if (SpriteButton(LIST_SCROLL_X, rows * ROW_HEIGHT + FIRST_ROW_TOP, px, py, FRAME_DOWN, FRAME_DOWN_HOVER))
        *first_row += step;
    *first_row = std::clamp(*first_row, 0, MAX_PLAYERS - rows);
    EndMenuFrame();
}

// Choosing the current player again keeps a paused game; choosing another clears both pause flags.
void SelectRow(i32 index) {
    game_mode = MODE_PLAYERS_MENU;
    // A paused game belongs to the player who paused it.
    if (index != current_player) paused = paused_in_quiz = 0;
    // Set last, because the comparison above needs the previous selection.
    current_player = index;
}

// Deletes nothing itself: the prompt gets DeletePlayer as its action, with the 0 and the slot
// index for its two parameters.
void DeleteRow(i32 index) {
    StartPrompt(MODE_PLAYERS_MENU, 0, DeletePlayer, 0, index, DELETE_PROMPT_SECONDS, "Type 'Y' to confirm");
}

// One piece of a table row: black one pixel down and right, then in colour.
void TablePiece(const TextRect& clip, i32 x, i32 y, const char* text, TextColour colour) {
    // The shadow goes first so that the coloured text lies on top of it.
    DrawTextLine(table_font, &clip, x + 1, y + 1, text, kTextBlack);
    DrawTextLine(table_font, &clip, x, y, text, colour);
}

// Place number and score of row k; gives where the text after them starts.
i32 PlaceAndScore(i32 k, i32 place, i32 score, TextColour place_colour, TextColour score_colour) {
    // Scores are right-aligned in a column wide enough for ten digits, the most a positive i32
    // needs. With characters 8 pixels wide the column ends at 28 + 80 = 108, "500 " starts at 108
    // - 32 = 76, and the text after it starts at 148. The trailing space keeps the digits one
    // space short of the column's end.
    const MenuRect r = RowRect(k);
    const TextRect clip = {1, r.top, r.right, r.bottom};
    char text[32];
    std::snprintf(text, sizeof text, "%ld:", static_cast<long>(place));
    TablePiece(clip, 1, r.top, text, place_colour);
    std::snprintf(text, sizeof text, "%1d ", score);
    const i32 score_end = 28 + TextWidth(table_font, "0000000000");
    TablePiece(clip, score_end - TextWidth(table_font, text), r.top, text, score_colour);
    return score_end + 40;
}

// Clips at the screen edge instead of ROW_RIGHT, since a name or date can run past x 252.
void RestOfRow(i32 k, i32 x, const char* text, TextColour colour) {
    const MenuRect r = RowRect(k);
    const TextRect clip = {1, r.top, screen_width, r.bottom};
    TablePiece(clip, x, r.top, text, colour);
}

// The scroll, back and forward buttons of a table, the click sounds and
// Escape.
void TableControls(i32* first_row, i32 count, i32 return_mode, i32 forward_mode) {
    // The buttons get the address of first_row, so the limit is applied after them. Escape is read
    // last, so its return_mode is the one that stays.
    const i32 rows = ListRowsFitting(screen_height);
    NavigationButtons(TableShowsArrows(*first_row, count, rows) ? 1 : 0, return_mode, forward_mode, first_row, rows,
                      rows);
    *first_row = LimitTableFirstRow(*first_row, count, rows);
    EndMenuFrame();
    if (KeyDown(SCAN_ESCAPE)) game_mode = return_mode;
}

}  // namespace

// Integer division drops a row that fits only in part: a height of 480 gives 380 / 20 = 19 rows.
// Heights under 100 give 0, not a negative count.
i32 ListRowsFitting(i32 height) { return std::max(0, (height - FIRST_ROW_TOP) / ROW_HEIGHT); }

i32 PlayerRowsShown(i32 height) { return std::min(ListRowsFitting(height), MAX_PLAYERS); }

i32 CountHiscores() {
    // HiscoreScreen uses this count as the end of the table, which holds only while SortHiscores
    // keeps empty entries at the bottom.
    return static_cast<i32>(std::count_if(hiscores, hiscores + NUM_HISCORES, [](const HiscoreEntry& e) {
        return e.score > 0;
    }));
}

// Ten entries in 7 rows stop at first row 3. With 4 entries count - rows is -3, and the outer max
// makes that 0.
i32 LimitTableFirstRow(i32 first_row, i32 count, i32 rows) { return std::max(0, std::min(first_row, count - rows)); }

bool TableShowsArrows(i32 first_row, i32 count, i32 rows) { return first_row != 0 || count > rows; }

void FormatBestDate(u32 when, char* out, i32 size) {
    const time_t t = static_cast<time_t>(when);
    tm local{};
    // If the conversion fails, the zeroed fields give " 0 Jan 1900 00:00" instead of unset values.
    if (!localtime_r(&t, &local)) local = tm{};
    // tm_year counts from 1900, so 126 prints as 2026. The clamp keeps the month inside kMonths.
    std::snprintf(out, static_cast<std::size_t>(size), "%2ld %s %4d %02d:%02d", static_cast<long>(local.tm_mday),
                  kMonths[std::clamp(local.tm_mon, 0, 11)], local.tm_year + 1900, local.tm_hour, local.tm_min);
}

void SelectPlayerScreen() {
    ShowCentrePanel();
    Title("Select player from list", 222);
    PlayerList(&select_first_row, SelectRow);
    if (KeyDown(SCAN_ESCAPE)) game_mode = MODE_PLAYERS_MENU;
}

void DeletePlayerScreen() {
    ShowCentrePanel();
    Title("Select player to delete from list", 316);
    PlayerList(&delete_first_row, DeleteRow);
    if (KeyDown(SCAN_ESCAPE)) game_mode = MODE_PLAYERS_MENU;
}

void HiscoreScreen(i32 return_mode, i32 forward_mode) {
    ShowCentrePanel();
    Title("Hiscore Table...", 316);
    const i32 count = CountHiscores();
    const i32 rows = ListRowsFitting(screen_height);
    for (i32 k = 0; k < rows; k++) {
        // TableControls limits hiscore_first_row only after the rows are drawn, so the index is
        // checked here before it is used.
        const i32 index = hiscore_first_row + k;
        if (index < 0 || index >= count) break;
        const HiscoreEntry& entry = hiscores[index];
        const i32 name_x = PlaceAndScore(k, index + 1, entry.score, kTableGreen, kTableScore);
        RestOfRow(k, name_x, entry.name, kTableGreen);
    }
    TableControls(&hiscore_first_row, count, return_mode, forward_mode);
}

void PersonalBestScreen(i32 return_mode, i32 forward_mode) {
    ShowCentrePanel();
    const PlayerRecord* player = CurrentPlayer();
    if (!player) return;
    char title[64];
    // The longest title is 16 characters plus a 23-character name and the terminator, 40 bytes of
    // the 64.
    std::snprintf(title, sizeof title, "Best Scores for %s", player->name);
    Title(title, 316);
    const i32 count = static_cast<i32>(
        std::count_if(player->best, player->best + NUM_BESTS, [](const BestScore& b) { return b.score > 0; }));
    const i32 rows = ListRowsFitting(screen_height);
    for (i32 k = 0; k < rows; k++) {
        const i32 index = best_first_row + k;
        // Bounded by the table size, not by count, because empty entries are skipped one at a time
        // and leave their row blank.
        if (index < 0 || index >= NUM_BESTS) break;
        const BestScore& best = player->best[index];
        if (best.score == 0) continue;  // keeps its place
        // newest_best is 0 for a new player too, but an empty entry 0 was already skipped, so
        // nothing is highlighted by mistake.
        const bool newest = index == player->newest_best;
        const TextColour marked = newest ? kNewestRed : kTableGreen;
        const i32 date_x = PlaceAndScore(k, index + 1, best.score, marked, newest ? kNewestScore : kTableScore);
        char date[40];
        FormatBestDate(best.when, date, sizeof date);
        RestOfRow(k, date_x, date, marked);
    }
    TableControls(&best_first_row, count, return_mode, forward_mode);
}
