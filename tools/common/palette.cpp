/*
 * Builds the game's 256-colour table once and hands out a shared read-only copy. Build fills a
 * zeroed 768-byte array through Put, either entry by entry, from a list of chosen steps (PutSteps)
 * or by blending between a few key colours (PutRamp). The index ranges come from the constants in
 * the header. Those ranges don't overlap and together cover all 256 entries, so the order of the
 * calls in Build doesn't matter; a range changed in the header could leave an entry black or
 * overwrite a neighbour.
 */
#include "common/palette.h"

#include <initializer_list>

namespace pal {
namespace {

// Channels are plain ints so that the blend in PutRamp can multiply by up to 1000 and take
// differences without wrapping at 255.
struct Rgb {
    int r, g, b;
};

using Table = std::array<u8, 768>;

// An entry takes three consecutive bytes, so index 255 lands on bytes 765 to 767, the last of the
// table. Channels are cut to a byte without clamping and must already lie in 0..255.
void Put(Table& t, int index, Rgb c) {
    t[index * 3 + 0] = static_cast<u8>(c.r);
    t[index * 3 + 1] = static_cast<u8>(c.g);
    t[index * 3 + 2] = static_cast<u8>(c.b);
}

// Spreads the key colours evenly along the ramp and fills the steps between
// them by straight interpolation, so each ramp is described by a few colours.
void PutRamp(Table& t, Ramp ramp, std::initializer_list<Rgb> keys) {
    // Neighbouring keys bound one segment, so three keys make two. At least one key is required,
    // since k[0] is read even for a flat ramp.
    const Rgb* k = keys.begin();
    const int segments = static_cast<int>(keys.size()) - 1;
    for (int i = 0; i < ramp.count; ++i) {
        // One key would lead to segment -1 below, and a one-step ramp would divide by zero, so
        // both cases just take the first key.
        if (segments == 0 || ramp.count == 1) {
            Put(t, ramp.first + i, k[0]);
            continue;
        }
        // Position along the key list in 1/1000ths, rounded to nearest.
        const int pos = (i * segments * 1000 + (ramp.count - 1) / 2) / (ramp.count - 1);
        // The last step has a position of exactly segments * 1000, which would start a segment
        // past the end. It is held in the last segment with f = 1000 instead, and so gets the
        // final key exactly.
        const int seg = pos / 1000 < segments ? pos / 1000 : segments - 1;
        const int f = pos - seg * 1000;
        // For kBrick (9 steps, 3 keys), step 3 has pos 750, so it lies three quarters of the way
        // through segment 0 and its red is 48 + (92 * 750 + 500) / 1000 = 117. Step 4 has pos 1000
        // and is the middle key itself.
        const Rgb a = k[seg], b = k[seg + 1];
        Put(t, ramp.first + i,
            {a.r + ((b.r - a.r) * f + 500) / 1000, a.g + ((b.g - a.g) * f + 500) / 1000,
             a.b + ((b.b - a.b) * f + 500) / 1000});
    }
}

// Each sprite ramp is listed step by step: these are chosen colours, and the
// art depends on every one of them.
void PutSteps(Table& t, Ramp ramp, std::initializer_list<Rgb> steps) {
    // Steps beyond the ramp's count are dropped so they can't spill into the next range, while a
    // list that is too short leaves the remaining entries black.
    int i = 0;
    for (const Rgb& c : steps) {
        if (i < ramp.count) Put(t, ramp.first + i, c);
        ++i;
    }
}

Table Build() {
    Table t{};

    // Fixed meanings.
    Put(t, kBlack, {0, 0, 0});
    Put(t, kAnchorMarker, {255, 0, 255});
    Put(t, kCollisionHeavyFloor, {255, 128, 255});
    Put(t, kCollisionLowFloor, {128, 255, 0});
    Put(t, kCollisionDoorWall, {128, 0, 255});
    Put(t, kCollisionWall, {255, 255, 0});
    Put(t, kCollisionCeiling, {0, 255, 255});
    Put(t, kCollisionFloor, {255, 0, 128});

    // Invincibility rim: warm gold, pale yellow, white-cyan, sky blue.
    PutSteps(t, kRimCycle,
             {{255, 128, 0}, {255, 148, 0}, {255, 168, 0}, {255, 188, 16},
              {255, 208, 40}, {255, 224, 72}, {255, 240, 112}, {255, 255, 160},
              {255, 255, 208}, {240, 255, 255}, {208, 248, 255}, {176, 240, 255},
              {144, 224, 255}, {112, 208, 255}, {80, 192, 255}, {48, 176, 255}});

    // Text colours.
    Put(t, kTextTableGreen, {40, 201, 70});
    // Text colours are found by their RGB value, so these bytes must stay equal to the ones noted
    // beside the constants in the header.
    Put(t, kTextQuizQuestion, {220, 200, 220});
    Put(t, kTextLightGrey, {220, 220, 220});
    Put(t, kTextTableScore, {200, 200, 200});
    Put(t, kTextNameRed, {176, 16, 22});
    Put(t, kTextWhite, {255, 255, 255});
    Put(t, kTextBlue, {40, 70, 202});
    Put(t, kTextRed, {202, 70, 40});
    Put(t, kTextGrey, {160, 160, 160});
    Put(t, kTextOrange, {244, 116, 52});
    Put(t, kTextQuizBlue, {52, 116, 244});

    // Sprite colours.
    PutSteps(t, kInk, {{28, 18, 36}, {34, 36, 70}, {66, 38, 24}, {70, 68, 82}});
    PutSteps(t, kSkin, {{86, 50, 30}, {128, 78, 46}, {170, 112, 70}, {210, 150, 104},
                        {238, 188, 142}, {252, 220, 186}});
    PutSteps(t, kCream, {{178, 168, 148}, {208, 198, 176}, {232, 224, 204}, {246, 240, 226},
                         {252, 250, 242}});
    PutSteps(t, kGreen, {{14, 70, 38}, {22, 108, 54}, {38, 148, 68}, {80, 190, 88},
                         {142, 224, 118}, {204, 246, 172}});
    PutSteps(t, kBlue, {{22, 38, 108}, {36, 74, 172}, {62, 124, 222}, {112, 172, 246},
                        {182, 216, 255}});
    PutSteps(t, kRed, {{104, 14, 26}, {158, 28, 38}, {214, 50, 50}, {246, 104, 92},
                       {255, 166, 154}});
    PutSteps(t, kGold, {{118, 80, 10}, {170, 122, 18}, {218, 170, 34}, {248, 210, 58},
                        {255, 236, 122}, {255, 250, 204}});
    PutSteps(t, kOrange, {{166, 70, 16}, {220, 108, 24}, {250, 150, 40}, {255, 192, 102}});
    PutSteps(t, kBrown, {{62, 36, 20}, {98, 60, 32}, {136, 88, 48}, {174, 124, 72},
                         {208, 164, 110}});
    PutSteps(t, kGrey, {{90, 94, 108}, {132, 136, 150}, {176, 180, 192}, {214, 216, 226}});
    PutSteps(t, kPurple, {{74, 36, 112}, {122, 66, 172}, {178, 122, 222}});

    // Backdrop ramps.
    PutRamp(t, kBackdropGrey, {{16, 16, 20}, {236, 236, 240}});
    PutRamp(t, kWood, {{40, 22, 12}, {120, 72, 36}, {218, 168, 110}});
    PutRamp(t, kBrick, {{48, 18, 14}, {140, 58, 40}, {222, 140, 104}});
    PutRamp(t, kSky, {{12, 16, 52}, {60, 100, 180}, {196, 226, 250}});
    PutRamp(t, kStone, {{26, 30, 40}, {96, 104, 122}, {198, 204, 214}});
    PutRamp(t, kSandstone, {{92, 70, 40}, {184, 150, 96}, {244, 226, 178}});
    PutRamp(t, kClothRed, {{70, 10, 16}, {190, 40, 44}, {250, 150, 140}});
    PutRamp(t, kClothBlue, {{14, 22, 70}, {44, 84, 190}, {150, 190, 250}});
    PutRamp(t, kClothGreen, {{10, 48, 22}, {40, 140, 64}, {160, 230, 150}});
    Put(t, kBackdropWhite, {252, 252, 252});
    Put(t, kBrass, {230, 180, 60});
    PutRamp(t, kFoliage, {{12, 40, 16}, {56, 120, 40}, {170, 220, 100}});
    PutRamp(t, kCarpet, {{46, 12, 36}, {140, 40, 90}, {236, 150, 190}});
    PutRamp(t, kPlaster, {{70, 52, 40}, {176, 142, 110}, {250, 236, 214}});
    PutRamp(t, kEarth, {{18, 12, 10}, {74, 52, 40}, {158, 124, 96}});
    PutRamp(t, kTile, {{8, 50, 56}, {30, 150, 150}, {170, 240, 230}});
    PutRamp(t, kStraw, {{100, 74, 28}, {196, 156, 70}, {250, 232, 160}});
    PutRamp(t, kIron, {{24, 24, 30}, {80, 84, 96}, {170, 176, 190}});
    PutRamp(t, kWater, {{10, 40, 80}, {40, 120, 190}, {170, 220, 250}});
    // Four keys over ten steps fall exactly on steps 0, 3, 6 and 9, so each key colour appears
    // unblended.
    PutRamp(t, kLava, {{60, 4, 4}, {200, 40, 8}, {255, 150, 20}, {255, 244, 170}});
    PutRamp(t, kLampGlow, {{70, 40, 14}, {190, 120, 40}, {255, 230, 150}});
    return t;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may hold on to
// the reference or its data pointer.
const std::array<u8, 768>& GamePalette() {
    static const Table table = Build();
    return table;
}

}  // namespace pal
