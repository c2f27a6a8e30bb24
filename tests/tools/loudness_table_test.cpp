/*
 * Holds the sound table in the README to the sounds that were built. The test reads the table by
 * sound name, parses the three recipe files, decodes each recipe's wave resource and measures it,
 * then compares the row with the measurement and with the recipe's own settings. At the end it
 * checks that the one-shot effects are heard at about the same level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/options.h"
#include "loudness.h"
#include "platform/number_text.h"
#include "platform/whole_file.h"
#include "recipe.h"
#include "sound/wave.h"
#include "sound_maker.h"

namespace {

struct Row {
    std::string measured;
    double loudness = 0, heard = 0, peak = 0;
    int played = 0;
};

// The table in data/sounds/README.md, by sound name.
std::map<std::string, Row> ReadTable() {
    std::ifstream in(std::string(ZELBO_TEST_SOURCE_DIR) + "/data/sounds/README.md");
    std::map<std::string, Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream parts(line);
        std::string cell;
        while (std::getline(parts, cell, '|')) {
            const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        }
        // A row such as "| a | b | c | d | e | f |" splits into seven cells, the first empty
        // because the line opens with a bar. Headings and prose must be dropped here, since
        // std::stod throws on text that is no number.
        if (cells.size() != 7 || cells[1] == "sound" || cells[1].rfind("---", 0) == 0) continue;
        Row r;
        r.measured = cells[2];
        r.loudness = std::stod(cells[3]);
        r.played = LeadingInt(cells[4].c_str());
        r.heard = std::stod(cells[5]);
        r.peak = std::stod(cells[6]);
        rows[cells[1]] = r;
    }
    return rows;
}

std::vector<Recipe> AllRecipes() {
    std::vector<Recipe> recipes;
    for (const char* file : {"effects.txt", "music.txt", "speech.txt"}) {
        std::string text, error;
        const std::string path = std::string(ZELBO_TEST_SOURCE_DIR) + "/data/sounds/" + file;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_EQ(ReadWholeFile(path.c_str(), 1u << 20, &text), FILE_READ_OK) << path;
        EXPECT_TRUE(ParseRecipes(text, file, &recipes, &error)) << error;
    }
    return recipes;
}

Samples Built(const std::string& name) {
    AudioFormat format;
    const u8* data = nullptr;
    u32 size = 0;
    Samples s;
    EXPECT_TRUE(FindWaveResource(name.c_str(), &format, &data, &size)) << name;
    // Joins two bytes, low one first; the cast to i16 restores the sign, so FF FF becomes -1 and
    // not 65535. Testing i + 1 drops an odd last byte and also holds for size 0.
    for (u32 i = 0; i + 1 < size; i += 2) s.push_back(static_cast<i16>(data[i] | (data[i + 1] << 8)) / 32767.0f);
    return s;
}

TEST(LoudnessTable, ShowsTheBuiltSoundsAndTheirBalance) {
    const std::map<std::string, Row> table = ReadTable();
    const std::vector<Recipe> recipes = AllRecipes();
    ASSERT_EQ(table.size(), recipes.size()) << "one row for every sound";
    const i32 saved[] = {drum_volume, auto_speed, color_reset, mouse_adjust, digit_style};
    SetDefaultOptions();
    const i32 first_drum_volume = drum_volume;
    // Put back before the loop, because an ASSERT that fails in there ends the test at once and
    // would leave the defaults set for later tests.
    drum_volume = saved[0], auto_speed = saved[1], color_reset = saved[2], mouse_adjust = saved[3];
    digit_style = saved[4];
    double quietest_effect = 0, loudest_effect = -100;
    for (const Recipe& r : recipes) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(table.count(r.name));
        const Row& row = table.at(r.name);
        const Samples s = Built(r.name);
        EXPECT_NEAR(row.loudness, LoudnessOf(r, s), 0.11) << "the table is up to date (scripts/sound_table.sh)";
        EXPECT_NEAR(row.peak, PeakDb(s), 0.11);
        EXPECT_EQ(row.played, r.played);
        EXPECT_NEAR(row.heard, row.loudness + VolumeDb(row.played), 0.11);
        // The limit is a linear level, so it is turned into decibels first: 0.5 gives -6.02, and
        // the row may then show at most -5.97.
        EXPECT_LE(row.peak, 20 * std::log10(PeakLimitOf(r)) + 0.05) << "room for sounds to add up";
        if (r.speech) {
            EXPECT_NEAR(row.heard, -16, 2);
        } else if (r.name.rfind("dloop", 0) == 0) {
            EXPECT_EQ(r.played, first_drum_volume) << "the drums are heard at the game's first drum volume";
            EXPECT_NEAR(row.heard, -23, 3);
        } else if (!r.loop) {
            // Loops that are neither speech nor drums take no branch and stay out of the spread.
            // Effects heard from -20 to -17 would give a spread of 3, which passes.
            quietest_effect = std::min(quietest_effect, row.heard);
            loudest_effect = std::max(loudest_effect, row.heard);
        }
    }
    EXPECT_LE(loudest_effect - quietest_effect, 4.0) << "effects within 2 LU either way of each other";
}

}  // namespace
