// Salat, the level banner and the final congregation.
#pragma once

#include "platform/types.h"

struct Sprite;

extern i32 level_complete;  // the level's goal was reached
// The slot of the level's banner (also the dying phrase picture); 0 = none.
extern i32 level_title_slot;

// The green book's touch handler.
void TouchBook(Sprite* book);
// The level banner flies in on a level's first attempt; "Bismi" is said.
void TitleBanner(i32 level);
void BannerRoutine(Sprite* banner);
// The set-up used in place of a level after THE VAULTS; returns the next free slot.
i32 StartFinalScene();
// The hidden title-screen pictures and the quiz tokens, from `first_slot`;
// each returns the next free slot.
i32 PlaceTitlePictures(i32 first_slot);
i32 PlaceQuizTokens(i32 first_slot);
// With on, the next quiz token (a life head) drops in from the top; with
// off, all are hidden.
void ShowQuizToken(i32 on);
