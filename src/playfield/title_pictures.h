// The screen pictures of the title, the pause menu and the game-over
// screen: placed hidden with every level, shown and lit by those screens.
#pragma once

#include "platform/types.h"

struct Sprite;

// Slots of the pictures; a value outside 1..255 means not placed.
extern i32 banner_slot;            // the centre panel over the title and the menus
extern i32 title_start_slot;
extern i32 title_quit_slot;        // also the pause menu's quit-to-title button
extern i32 title_options_slot;
extern i32 pause_resume_slot;
extern i32 game_over_prompt_slot;  // the game-over screen's blinking prompt

// Frames: each button has a second frame for the pointer over it.
constexpr i16 FRAME_PANEL = 259;
constexpr i16 FRAME_START = 254;
constexpr i16 FRAME_START_LIT = 261;
constexpr i16 FRAME_QUIT = 255;
constexpr i16 FRAME_QUIT_LIT = 262;
constexpr i16 FRAME_OPTIONS = 298;
constexpr i16 FRAME_OPTIONS_LIT = 299;
constexpr i16 FRAME_RESUME = 306;
constexpr i16 FRAME_RESUME_LIT = 307;
constexpr i16 FRAME_PROMPT = 253;
constexpr i16 FRAME_PROMPT_LIT = 260;

// The picture in `slot`, or null when the slot holds none.
Sprite* PlacedSprite(i32 slot);
// Places the pictures hidden from `first_slot` (and hides the level's
// banner); returns the next free slot.
i32 PlaceTitlePictures(i32 first_slot);
// Forgets every slot (no level placed them yet).
void ResetTitlePictureSlots();
