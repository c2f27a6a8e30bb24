/*
 * Checks the table from pal::GamePalette() against the index constants, ramps and predicates of
 * common/palette.h. Colours are read through Entry, which takes the table as packed red, green,
 * blue triples, and rules that cover the whole palette are tried on all 256 indices. Two tables
 * drive the longer tests: kTextColours pairs a text colour with its index, and kRamps names each
 * ramp with the kind of index it must occupy. The tests share only constant data, so their order
 * does not matter.
 */
#include <gtest/gtest.h>

#include <array>

#include "common/palette.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The index must be within 0 to 255, as nothing here checks it. Entry 64, for example, is read
// from elements 192, 193 and 194.
Rgb Entry(int index) {
    const auto& p = pal::GamePalette();
    return {p[index * 3], p[index * 3 + 1], p[index * 3 + 2]};
}

// The weights add up to 1000, so brightness stays an exact integer and white gives 255000. Only
// comparisons between two results mean anything.
int Luma(Rgb c) { return 299 * c.r + 587 * c.g + 114 * c.b; }

struct TextColour {
    Rgb rgb;
    u8 index;
};

constexpr std::array<TextColour, 11> kTextColours{{
    {{40, 201, 70}, pal::kTextTableGreen},
    {{220, 200, 220}, pal::kTextQuizQuestion},
    {{220, 220, 220}, pal::kTextLightGrey},
    {{200, 200, 200}, pal::kTextTableScore},
    {{176, 16, 22}, pal::kTextNameRed},
    {{255, 255, 255}, pal::kTextWhite},
    {{40, 70, 202}, pal::kTextBlue},
    {{202, 70, 40}, pal::kTextRed},
    {{160, 160, 160}, pal::kTextGrey},
    {{244, 116, 52}, pal::kTextOrange},
    {{52, 116, 244}, pal::kTextQuizBlue},
}};

// Text is matched to the palette by value, so each text colour must sit at
// its own full-brightness index and nowhere else.
TEST(Palette, EveryTextColourHasOneExactFullBrightEntry) {
    for (const TextColour& text : kTextColours) {
        EXPECT_TRUE(pal::IsFullBright(text.index)) << int(text.index);
        EXPECT_EQ(Entry(text.index), text.rgb) << int(text.index);
        for (int i = 0; i < 256; ++i) {
            if (i != text.index) {
                EXPECT_NE(Entry(i), text.rgb) << "twin at " << i;
            }
        }
    }
}

TEST(Palette, FixedIndicesHoldTheirColours) {
    EXPECT_EQ(Entry(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(Entry(15), (Rgb{255, 0, 255}));
    EXPECT_EQ(Entry(64), (Rgb{255, 128, 0}));
    EXPECT_EQ(Entry(79), (Rgb{48, 176, 255}));
    // Only index 0 is black: every other entry was given a colour, and the
    // floor colour that doubles as the text key is loud.
    for (int i = 1; i < 256; ++i) {
        EXPECT_NE(Entry(i), (Rgb{0, 0, 0})) << i;
    }
}

TEST(Palette, FullBrightSetIsTheEightyReservedIndices) {
    int count = 0;
    for (int i = 0; i < 256; ++i) count += pal::IsFullBright(i);
    // Each true result adds 1, so this pins the size of the set, while the pairs below pin two of
    // its edges: 35 is in and 36 is out, 173 is in and 174 is out.
    EXPECT_EQ(count, 80);
    EXPECT_TRUE(pal::IsFullBright(35));
    EXPECT_FALSE(pal::IsFullBright(36));
    EXPECT_TRUE(pal::IsFullBright(173));
    EXPECT_FALSE(pal::IsFullBright(174));
    EXPECT_FALSE(pal::IsBackdropIndex(15));
    EXPECT_FALSE(pal::IsBackdropIndex(250));
    EXPECT_TRUE(pal::IsBackdropIndex(0));
}

struct NamedRamp {
    const char* name;
    pal::Ramp ramp;
    bool sprite;
};

constexpr std::array<NamedRamp, 32> kRamps{{
    {"rim", pal::kRimCycle, true},        {"ink", pal::kInk, true},
    {"skin", pal::kSkin, true},           {"cream", pal::kCream, true},
    {"green", pal::kGreen, true},         {"blue", pal::kBlue, true},
    {"red", pal::kRed, true},             {"gold", pal::kGold, true},
    {"orange", pal::kOrange, true},       {"brown", pal::kBrown, true},
    {"grey", pal::kGrey, true},           {"purple", pal::kPurple, true},
    {"bgrey", pal::kBackdropGrey, false}, {"wood", pal::kWood, false},
    {"brick", pal::kBrick, false},        {"sky", pal::kSky, false},
    {"stone", pal::kStone, false},        {"sandstone", pal::kSandstone, false},
    {"clothred", pal::kClothRed, false},  {"clothblue", pal::kClothBlue, false},
    {"clothgreen", pal::kClothGreen, false}, {"foliage", pal::kFoliage, false},
    {"carpet", pal::kCarpet, false},      {"plaster", pal::kPlaster, false},
    {"earth", pal::kEarth, false},        {"tile", pal::kTile, false},
    {"straw", pal::kStraw, false},        {"iron", pal::kIron, false},
    {"water", pal::kWater, false},        {"lava", pal::kLava, false},
    {"lamp", pal::kLampGlow, false},      {"white", {pal::kBackdropWhite, 1}, false},
}};

// Ramps stay inside their kind of index, never overlap, and (except the rim,
// which is a hue sweep) run from dark to light.
TEST(Palette, RampsAreDisjointInTheirRangesAndDarkToLight) {
    // Counts, for each index, how many ramps have claimed it so far.
    std::array<int, 256> owner{};
    for (const NamedRamp& r : kRamps) {
        for (int i = 0; i < r.ramp.count; ++i) {
            const int index = r.ramp.first + i;
            if (r.sprite) {
                EXPECT_TRUE(pal::IsSpriteIndex(index)) << r.name << " " << index;
            } else {
                EXPECT_TRUE(pal::IsBackdropIndex(index)) << r.name << " " << index;
            }
            // The old count is compared before it goes up: the first ramp to claim an index sees
            // 0, a second one sees 1 and fails by name.
            EXPECT_EQ(owner[index]++, 0) << r.name << " overlaps at " << index;
            // The first step of a ramp has no darker neighbour to compare with. The rim is
            // recognised by its first index.
            if (i > 0 && r.ramp.first != pal::kRimCycle.first) {
                EXPECT_LT(Luma(Entry(index - 1)), Luma(Entry(index))) << r.name << " " << index;
            }
        }
    }
    // At clamps a step outside the ramp to the nearer end.
    EXPECT_EQ(pal::kSkin.At(-3), pal::kSkin.Darkest());
    EXPECT_EQ(pal::kSkin.At(99), pal::kSkin.Lightest());
}

}  // namespace
