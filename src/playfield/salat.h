// Salat, the level banner and the final congregation, and the quiz tokens
// levels place.
#pragma once

#include "platform/types.h"

struct Sprite;

extern i32 level_complete;  // the level's goal was reached
// The slot of the level's banner (also the dying phrase picture); 0 = none.
extern i32 level_title_slot;
// When the praying hero last earned points.
extern u32 salat_points_time;

constexpr i32 NUM_QUIZ_TOKENS = 8;
extern i32 quiz_token_slots[NUM_QUIZ_TOKENS];

// The green book's touch handler: once no counted enemy is left and the
// bucket is taken, the hero standing at it prays, and the level ends.
void TouchBook(Sprite* book);
void SalatRoutine(Sprite* hero);
// The level banner flies in on a level's first attempt; "Bismi" is said.
void TitleBanner(i32 level);
void BannerRoutine(Sprite* banner);

// Where the final scene stands.
struct FinalScene {
    i32 first_slot;       // the first worshipper's slot
    i32 total;            // worshippers placed (the latecomer not counted)
    i32 arrived;          // ... that have prayed on arrival and sat down
    Sprite* last_to_arrive;
    Sprite* imam;
    i32 imam_plane;
    Sprite* latecomer;
    i32 phase;            // 0 gathering, 1 lined up behind the imam
    i32 must_close_up;    // the imam's column moves up one row
    i32 closed_up;
    u32 front_time;       // 2500 ms after the imam reached the front
    i32 all_praying;      // the imam has called everyone into the prayer
    i32 ended;            // a worshipper finished the prayer
};
extern FinalScene final_scene;

// The set-up used in place of a level after THE VAULTS; returns the next free slot.
i32 StartFinalScene();
// Places `count` worshippers (at most 17 a row) from `first_slot`, and the
// latecomer after them; returns the slot after the latecomer.
i32 PlaceCongregation(i32 first_slot, i32 rows, i32 count);
// The worshippers' routines, in the order the scene uses them.
void WalkInRoutine(Sprite* s);
void ArrivalPrayerRoutine(Sprite* s);
void SitRoutine(Sprite* s);
void ImamStandUp(Sprite* imam);
void ImamWalkRoutine(Sprite* imam);
void RowStandUpRoutine(Sprite* s);
void CloseUpRoutine(Sprite* s);
void LatecomerRoutine(Sprite* late);
void GroupPrayerRoutine(Sprite* s);
void ImamPrayerRoutine(Sprite* imam);

// The quiz tokens, placed hidden from `first_slot`; returns the next free
// slot.
i32 PlaceQuizTokens(i32 first_slot);
void TokenFallRoutine(Sprite* token);
// With `on`, the next hidden token drops in from the top; without, all go.
void ShowQuizToken(i32 on);
