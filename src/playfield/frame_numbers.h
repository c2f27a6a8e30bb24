// The sprite sheet's frames that the game places by number. The sprite
// generator draws them at these numbers, so both sides use this one list.
#pragma once

#include "platform/types.h"

// Frames in the sheet the sprite generator draws: an offset file with fewer
// is damaged, and the game refuses it rather than show the wrong pictures.
constexpr i32 FRAMES_IN_SHEET = 429;

constexpr i16 FRAME_FIRST_COIN = 128;  // 15 turning coins
constexpr i16 FRAME_BUCKET = 143;
constexpr i16 FRAME_KEY = 144;
constexpr i16 FRAME_GREEN_BALLOON = 145;
constexpr i16 FRAME_RED_BALLOON = 146;
constexpr i16 FRAME_BLUE_BALLOON = 147;
constexpr i16 FRAME_SMALL_BALLOON = 148;
constexpr i16 FRAME_PILLAR = 160;
constexpr i16 FRAME_SPRING = 162;
constexpr i16 FRAME_BOOK = 163;
constexpr i16 FRAME_PLAIN_ITEM = 164;  // the lantern, worth 4000
constexpr i16 FRAME_BOOST = 165;
constexpr i16 FRAME_TAKBIR = 170;      // the dying phrase's pictures
constexpr i16 FRAME_FIRST_POPUP = 177;  // floating scores, 500 points first
constexpr i16 FRAME_BONUS_POPUP = 189;
constexpr i16 FRAME_SUBHAN = 199;
constexpr i16 FRAME_PIANO = 200;
constexpr i16 FRAME_TARGET = 203;
constexpr i16 FRAME_BLAST_MOVE = 229;  // the blast moves only while it shows this
constexpr i16 FRAME_FIRST_LETTER = 263;  // the Arabic letters in their order
constexpr i16 FRAME_FLOOR_PIECE = 304;   // crumbling floor piece and breakable block
constexpr i16 FRAME_ENEMY_ICON = 308;    // one per enemy left, in the status row
