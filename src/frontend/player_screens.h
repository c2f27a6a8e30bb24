// The player lists and the score tables: game-mode handlers of the front end.
#pragma once

#include "platform/types.h"

// The first visible row of each list, kept between visits.
extern i32 select_first_row;
extern i32 delete_first_row;
extern i32 hiscore_first_row;
extern i32 best_first_row;

void SelectPlayerScreen();  // 8
void DeletePlayerScreen();  // 9
// The tables: left to return_mode; forward_mode NO_FORWARD_BUTTON means no
// forward button.
void HiscoreScreen(i32 return_mode, i32 forward_mode);
void PersonalBestScreen(i32 return_mode, i32 forward_mode);

// Rows of 20 pixels from y = 100 whose bottom is on a screen `height` high.
i32 ListRowsFitting(i32 height);
// Player list rows shown: those that fit, at most one per player.
i32 PlayerRowsShown(i32 height);
// Hiscore entries with a score.
i32 CountHiscores();
// A table's first row after scrolling: at most count - rows, at least 0.
i32 LimitTableFirstRow(i32 first_row, i32 count, i32 rows);
// The scroll buttons show unless everything is on screen from the top.
bool TableShowsArrows(i32 first_row, i32 count, i32 rows);
// "15 Jan 2026 09:05": the date of a personal best, in local time.
void FormatBestDate(u32 when, char* out, i32 size);
