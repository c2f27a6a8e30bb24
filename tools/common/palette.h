// The game's one 256-colour layout. Every level picture carries it as its
// CMAP, and the sprite sheet is drawn in it (the game ignores the sheet's own
// CMAP and shows frames through the level picture's colours).
//
// Three kinds of index:
//
//   * Fixed meanings. 0 is pure black: transparent in sprite frames, ordinary
//     black in backdrops, and what the black text shadow maps to. 15 is the
//     sheet's anchor-marker magenta and appears in no art at all. 250..255 are
//     the collision colours (255 floor, 254 ceiling, 253 wall, 252 door wall,
//     251 low floor, 250 heavy floor) with loud editor colours; they never
//     appear in any art, and 255 is also the text surface's transparent key.
//
//   * Full-brightness indices: 35, 64..79, 101, 103, 105, 120..173 and
//     224..229. The dimmed palette behind the menus, quiz and title keeps these
//     at full strength and cuts every other entry to a third. They hold the
//     whole sprite sheet (120..172), the invincibility rim cycle (64..79) and
//     one exact entry per text colour. Backdrops must not use any of them, or
//     those pixels stay bright over the darkened field.
//
//   * Backdrop indices: 1..14, 16..34, 36..63, 80..100, 102, 104, 106..119,
//     174..223 and 230..249 (168 entries), arranged as the named ramps below.
//     Every ramp runs from dark to light, so `ramp.At(0)` is its deepest shade
//     and `ramp.At(ramp.count - 1)` its highlight. Light comes from the upper
//     left in all our art: lit faces take the upper steps, shaded faces the
//     lower ones.
//
// No index other than 0 holds the exact colour of a text colour: the text
// code looks its colours up by value, and a dimmable twin could win. Backdrop
// white is therefore kBackdropWhite (252, 252, 252), never 224.
#pragma once

#include <array>

#include "platform/types.h"

namespace pal {

// A run of consecutive indices forming a shade ramp, dark to light.
struct Ramp {
    u8 first;
    u8 count;
    constexpr u8 At(int step) const {
        const int clamped = step < 0 ? 0 : (step >= count ? count - 1 : step);
        return static_cast<u8>(first + clamped);
    }
    constexpr u8 Darkest() const { return first; }
    constexpr u8 Lightest() const { return static_cast<u8>(first + count - 1); }
};

// ---- Fixed meanings -------------------------------------------------------
inline constexpr u8 kTransparent = 0;  // black (0,0,0); transparent in sprites
inline constexpr u8 kBlack = 0;
inline constexpr u8 kAnchorMarker = 15;  // magenta (255,0,255): marker dots only

inline constexpr u8 kCollisionHeavyFloor = 250;
inline constexpr u8 kCollisionLowFloor = 251;
inline constexpr u8 kCollisionDoorWall = 252;
inline constexpr u8 kCollisionWall = 253;
inline constexpr u8 kCollisionCeiling = 254;
inline constexpr u8 kCollisionFloor = 255;

// The invincibility rim cycles through these, gold through white to sky blue.
// Sprites may borrow them as bright accents; backdrops never.
inline constexpr Ramp kRimCycle{64, 16};

// ---- Text colours (each the one exact match of its RGB) -------------------
inline constexpr u8 kTextTableGreen = 35;     // 40,201,70: table places, names, dates
inline constexpr u8 kTextQuizQuestion = 101;  // 220,200,220: quiz questions, result phrase
inline constexpr u8 kTextLightGrey = 103;     // 220,220,220: pressed answer, best score
inline constexpr u8 kTextTableScore = 105;    // 200,200,200: table scores
inline constexpr u8 kTextNameRed = 173;       // 176,16,22: name entry, best place and date
inline constexpr u8 kTextWhite = 224;         // 255,255,255: style 8, caret; sprite white
inline constexpr u8 kTextBlue = 225;          // 40,70,202: style 1 menus and titles
inline constexpr u8 kTextRed = 226;           // 202,70,40: style 2, item under the pointer
inline constexpr u8 kTextGrey = 227;          // 160,160,160: style 4 status line
inline constexpr u8 kTextOrange = 228;        // 244,116,52: message strip, quiz hover
inline constexpr u8 kTextQuizBlue = 229;      // 52,116,244: quiz answers

// ---- Sprite and interface colours (120..172, full brightness) -------------
// The sheet uses only these, the text entries and the rim cycle, but for
// its scenery (floor blocks, posts, doors, the lava), which takes backdrop
// entries so that it dims with the level.
inline constexpr Ramp kInk{120, 4};         // outlines: near-black violet .. charcoal
inline constexpr Ramp kSkin{124, 6};        // deep brown .. pale peach
inline constexpr Ramp kCream{130, 5};       // robes, paper: warm grey .. off-white
inline constexpr Ramp kGreen{135, 6};       // book, balloons, leaves
inline constexpr Ramp kBlue{141, 5};        // clothes, balloons, sky accents
inline constexpr Ramp kRed{146, 5};         // balloons, hearts, flames
inline constexpr Ramp kGold{151, 6};        // coins, key, highlights
inline constexpr Ramp kOrange{157, 4};      // flames, lava glow
inline constexpr Ramp kBrown{161, 5};       // wood, doors, hair, piano
inline constexpr Ramp kGrey{166, 4};        // stone, metal, weights
inline constexpr Ramp kPurple{170, 3};      // the critters, a worshipper's robe

// ---- Backdrop ramps (dimmed behind menus) ---------------------------------
inline constexpr Ramp kBackdropGrey{1, 14};     // neutral greys (16,16,20 .. 236,236,240)
inline constexpr Ramp kWood{16, 10};            // warm timber: beams, shelves, floors
inline constexpr Ramp kBrick{26, 9};            // red-brown brick
inline constexpr Ramp kSky{36, 10};             // night blue .. pale day sky
inline constexpr Ramp kStone{46, 10};           // cool blue-grey masonry
inline constexpr Ramp kSandstone{56, 8};        // yellow-beige sandstone
inline constexpr Ramp kClothRed{80, 7};         // awnings, banners, rugs
inline constexpr Ramp kClothBlue{87, 7};
inline constexpr Ramp kClothGreen{94, 7};
inline constexpr u8 kBackdropWhite = 102;       // 252,252,252
inline constexpr u8 kBrass = 104;               // 230,180,60: a single metal glint
inline constexpr Ramp kFoliage{106, 7};         // palms, plants
inline constexpr Ramp kCarpet{113, 7};          // plum and rose carpets
inline constexpr Ramp kPlaster{174, 12};        // warm plastered walls
inline constexpr Ramp kEarth{186, 10};          // cave rock and dark earth
inline constexpr Ramp kTile{196, 8};            // turquoise glazed tiles
inline constexpr Ramp kStraw{204, 8};           // crates, sacks, straw, pale wood
inline constexpr Ramp kIron{212, 6};            // bars, hinges, chains
inline constexpr Ramp kWater{218, 6};           // water, glass
inline constexpr Ramp kLava{230, 10};           // dark crimson .. yellow-white heat
inline constexpr Ramp kLampGlow{240, 10};       // dim amber .. bright lamp flame

// The whole table, 768 bytes of red, green, blue (8 bits each).
const std::array<u8, 768>& GamePalette();

// True for the 80 indices the dimmed palette keeps at full brightness.
constexpr bool IsFullBright(int index) {
    return index == 35 || (index >= 64 && index <= 79) || index == 101 || index == 103 ||
           index == 105 || (index >= 120 && index <= 173) || (index >= 224 && index <= 229);
}

// True for the indices backdrop art may use (0 included, as black).
constexpr bool IsBackdropIndex(int index) {
    return index >= 0 && index < 250 && index != kAnchorMarker && !IsFullBright(index);
}

// True for the indices sprite frames may use (0 as transparency).
constexpr bool IsSpriteIndex(int index) { return index == 0 || IsFullBright(index); }

}  // namespace pal
