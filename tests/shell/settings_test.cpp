#include "shell/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/frame_timing.h"
#include "core/options.h"
#include "frontend/players.h"
#include "graphics/display.h"
#include "platform/clock.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<u8>;

// The test writes the block with its own offsets, so a field the game puts
// in the wrong place shows.
void Put32(Bytes& b, std::size_t at, u32 v) {
    for (int i = 0; i < 4; i++) b[at + i] = static_cast<u8>(v >> (8 * i));
}
void Put16(Bytes& b, std::size_t at, u16 v) {
    b[at] = static_cast<u8>(v);
    b[at + 1] = static_cast<u8>(v >> 8);
}
void PutText(Bytes& b, std::size_t at, const char* text, std::size_t size) {
    std::memcpy(&b[at], text, size);
}

constexpr std::size_t PLAYERS_AT = 64, PLAYER_BYTES = 1164, HISCORES_AT = 11704;

// A block as the game would save it: players with names, dates, saved
// games and question orders, hiscores, options and a saved speed. Bytes
// after a name's end are not zero, as a file from an older run may hold.
Bytes CraftedBlock() {
    Bytes b(SETTINGS_SIZE, 0);
    Put32(b, 0, 12060);
    Put32(b, 4, 0x4E4F4F52);
    Put32(b, 8, 1);  // cursor shown
    Put32(b, 12, 1);
    const u32 rect[4] = {100, 50, 740, 450};
    for (int i = 0; i < 4; i++) Put32(b, 16 + 4 * i, rect[i]);
    for (int i = 0; i < 4; i++) Put32(b, 32 + 4 * i, 0xA0 + i);  // carried over unchanged
    Put32(b, 48, 320);
    Put32(b, 52, 200);
    Put32(b, 60, 1);  // maximised
    for (u32 p = 0; p < 10; p++) {
        const std::size_t at = PLAYERS_AT + PLAYER_BYTES * p;
        const std::string name = p % 2 ? "Player " + std::to_string(p + 1) : "Maryam " + std::to_string(p);
        PutText(b, at, "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0zz\0", 24);
        PutText(b, at, name.c_str(), name.size() + 1);
        for (u32 e = 0; e < 10; e++) {
            Put32(b, at + 24 + 8 * e, (10 - e) * 1000 + p);
            Put32(b, at + 28 + 8 * e, 1700000000 + e * 86400);
        }
        Put32(b, at + 104, 1690000000 + p);  // created
        Put32(b, at + 108, p % 10);          // newest_best
        Put32(b, at + 112, 3);
        Put32(b, at + 116, 2);
        Put32(b, at + 120, 4200 + p);
        Put32(b, at + 124, 1);
        Put32(b, at + 128, 17);
        Put32(b, at + 132, 75);
        for (u16 q = 0; q < 75; q++) Put16(b, at + 136 + 2 * q, static_cast<u16>(75 + (q * 7) % 75));
        Put16(b, at + 136 + 2 * 511, 0xFFFF);  // -1 in the last, unused position
        Put32(b, at + 1160, 2);
    }
    for (u32 h = 0; h < 10; h++) {
        const std::size_t at = HISCORES_AT + 32 * h;
        const std::string name = "Maryam " + std::to_string(h);
        PutText(b, at, name.c_str(), name.size() + 1);
        Put32(b, at + 24, 1690000000 + h);
        Put32(b, at + 28, h < 7 ? 90000 - h * 1000 : 0);
    }
    Put32(b, 12024, 4);    // current player
    Put32(b, 12028, 150);  // saved speed
    Put32(b, 12032, 1);    // soft_blit
    Put32(b, 12036, 0);    // mouse_adjust
    Put32(b, 12040, 1);    // color_reset
    Put32(b, 12044, 0);    // auto_speed
    Put32(b, 12048, 1);    // digit_style
    Put32(b, 12052, 40);   // drum_volume
    Put32(b, 12056, 100);
    return b;
}

class Settings : public ::testing::Test {
protected:
    fs::path dir;
    fs::path file;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zelbo_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        SetConfigDir(dir.c_str());
        file = dir / "kvwinconf.dat";
        UseVirtualClock(5000);
        screen_width = 320;
        screen_height = 200;
        ResetSpeed();
        SetDefaultSettings();
    }
    void TearDown() override {
        SetSettingsSaveCheck(nullptr);
        UseRealClock();
        ResetSpeed();
        SetDefaultSettings();
        fs::remove_all(dir);
    }
    static void ResetSpeed() {
        speed_percent = 100;
        speed_scale = 1.0f;
    }
    void WriteFile(const Bytes& bytes) {
        fs::create_directories(dir);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(Settings, CraftedBlockComesBackByteForByte) {
    const Bytes crafted = CraftedBlock();
    WriteFile(crafted);
    ASSERT_EQ(LoadSettings(), 1);

    // The live state holds what the file says, field by field.
    EXPECT_STREQ(players[2].name, "Maryam 2");
    EXPECT_STREQ(players[3].name, "Player 4");
    EXPECT_EQ(players[2].best[0].score, 10002);
    EXPECT_EQ(players[2].best[9].when, 1700000000u + 9 * 86400);
    EXPECT_EQ(players[9].created, 1690000009u);
    EXPECT_EQ(players[5].newest_best, 5);
    EXPECT_EQ(players[1].saved_score, 4201);
    EXPECT_EQ(players[0].order_next, 17);
    EXPECT_EQ(players[0].question_order[1], 82);
    EXPECT_EQ(players[0].question_order[511], -1);
    EXPECT_EQ(players[8].difficulty, 2);
    EXPECT_STREQ(hiscores[6].name, "Maryam 6");
    EXPECT_EQ(hiscores[6].score, 84000);
    EXPECT_EQ(hiscores[7].score, 0);
    EXPECT_EQ(current_player, 4);
    EXPECT_EQ(window_maximized, 1);
    EXPECT_EQ(speed_percent, 150);
    EXPECT_FLOAT_EQ(speed_scale, 1.5f);
    EXPECT_EQ(soft_blit, 1);
    EXPECT_EQ(mouse_adjust, 0);
    EXPECT_EQ(color_reset, 1);
    EXPECT_EQ(auto_speed, 0);
    EXPECT_EQ(digit_style, 1);
    EXPECT_EQ(drum_volume, 40);

    SaveSettings();
    EXPECT_EQ(ReadFile(file), crafted);
    EXPECT_FALSE(fs::exists(dir / "kvwinconf.dat.new"));
}

TEST_F(Settings, DefaultsWhenThereIsNoFile) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadSettings(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(dir));

    u8 block[SETTINGS_SIZE];
    EncodeSettings(block);
    Bytes expected(SETTINGS_SIZE, 0);
    Put32(expected, 0, 12060);
    Put32(expected, 4, 0x4E4F4F52);
    const u32 made = CalendarTime();
    for (u32 p = 0; p < 10; p++) {
        const std::string name = "Player " + std::to_string(p + 1);
        PutText(expected, PLAYERS_AT + PLAYER_BYTES * p, name.c_str(), name.size() + 1);
        Put32(expected, PLAYERS_AT + PLAYER_BYTES * p + 104, made);
    }
    Put32(expected, 12036, 1);  // mouse_adjust
    Put32(expected, 12044, 1);  // auto_speed
    Put32(expected, 12052, 70);
    Put32(expected, 12056, 100);
    EXPECT_EQ(Bytes(block, block + SETTINGS_SIZE), expected);
    EXPECT_EQ(CurrentPlayer(), &players[0]);

    // The first save makes the folder.
    SaveSettings();
    EXPECT_EQ(ReadFile(file).size(), SETTINGS_SIZE);
}

struct LoadCase {
    const char* what;
    std::function<void(Bytes&)> change;
    bool accepted;
    i32 speed_after;
};

class SettingsLoad : public Settings, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, AcceptsOrKeepsTheFileAside) {
    const LoadCase& c = GetParam();
    Bytes bytes = CraftedBlock();
    c.change(bytes);
    WriteFile(bytes);
    std::strcpy(players[0].name, "Before");

    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadSettings(), c.accepted ? 1 : 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(speed_percent, c.speed_after);
    if (c.accepted) {
        EXPECT_STREQ(players[0].name, "Maryam 0");
        EXPECT_EQ(said, "");
        return;
    }
    // Nothing of a rejected file reaches the game; the file itself is kept.
    EXPECT_STREQ(players[0].name, "Before");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFile(dir / "kvwinconf.dat.bad"), bytes);
    EXPECT_NE(said.find("kvwinconf.dat.bad"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoad,
    ::testing::Values(LoadCase{"the whole block", [](Bytes&) {}, true, 150},
                      LoadCase{"wrong size field", [](Bytes& b) { Put32(b, 0, 12059); }, false, 100},
                      LoadCase{"wrong tag", [](Bytes& b) { Put32(b, 4, 0x4E4F4F53); }, false, 100},
                      LoadCase{"one byte short", [](Bytes& b) { b.pop_back(); }, false, 100},
                      LoadCase{"empty", [](Bytes& b) { b.clear(); }, false, 100},
                      LoadCase{"longer than the block", [](Bytes& b) { b.resize(b.size() + 40, 7); }, true, 150},
                      LoadCase{"saved speed 0", [](Bytes& b) { Put32(b, 12028, 0); }, true, 100},
                      LoadCase{"saved speed no key reaches", [](Bytes& b) { Put32(b, 12028, 1000000); }, true,
                               100},
                      LoadCase{"saved speed below zero", [](Bytes& b) { Put32(b, 12028, 0xFFFFFFF6); }, true, 100}),
    [](const ::testing::TestParamInfo<LoadCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(Settings, NamesWithoutTheirEndAreCutShort) {
    Bytes bytes = CraftedBlock();
    std::memset(&bytes[PLAYERS_AT], 'A', 24);
    std::memset(&bytes[HISCORES_AT], 'B', 24);
    WriteFile(bytes);
    ASSERT_EQ(LoadSettings(), 1);
    EXPECT_EQ(std::string(players[0].name), std::string(23, 'A'));
    EXPECT_EQ(std::string(hiscores[0].name), std::string(23, 'B'));
}

TEST_F(Settings, AnUnchangedBlockIsNotWrittenAgain) {
    WriteFile(CraftedBlock());
    ASSERT_EQ(LoadSettings(), 1);
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(file, long_ago);
    SaveSettings();
    EXPECT_EQ(fs::last_write_time(file), long_ago);

    std::strcpy(players[0].name, "Changed");
    SaveSettings();
    EXPECT_NE(fs::last_write_time(file), long_ago);
    SetDefaultSettings();
    ASSERT_EQ(LoadSettings(), 1);
    EXPECT_STREQ(players[0].name, "Changed");
}

TEST_F(Settings, SaveStoppedBeforeTheRenameLeavesTheOldFile) {
    const Bytes old_file = CraftedBlock();
    WriteFile(old_file);
    ASSERT_EQ(LoadSettings(), 1);
    std::strcpy(players[0].name, "Changed");

    static std::string written;
    static Bytes written_bytes;
    SetSettingsSaveCheck([](const char* path) {
        written = path;
        written_bytes = ReadFile(path);
        return false;  // the power goes off here
    });
    SaveSettings();
    // The new block was complete on the disk, but the old file is untouched.
    ASSERT_EQ(written_bytes.size(), SETTINGS_SIZE);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&written_bytes[PLAYERS_AT])), "Changed");
    EXPECT_EQ(ReadFile(file), old_file);

    // The next start reads the old file; the next save goes through.
    SetDefaultSettings();
    ASSERT_EQ(LoadSettings(), 1);
    EXPECT_STREQ(players[0].name, "Maryam 0");
    SetSettingsSaveCheck(nullptr);
    std::strcpy(players[0].name, "Changed");
    SaveSettings();
    EXPECT_FALSE(fs::exists(written));
    SetDefaultSettings();
    ASSERT_EQ(LoadSettings(), 1);
    EXPECT_STREQ(players[0].name, "Changed");
}

TEST_F(Settings, FolderThatCannotBeWrittenIsOneLineAndNoSave) {
    fs::create_directories(dir);
    std::ofstream(dir / "not_a_folder") << "x";
    const fs::path blocked = dir / "not_a_folder" / "abuzelbo";
    SetConfigDir(blocked.c_str());
    testing::internal::CaptureStderr();
    SaveSettings();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("not saved"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(blocked));
}

}  // namespace
