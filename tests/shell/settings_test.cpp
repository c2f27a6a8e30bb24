#include "shell/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "platform/whole_file.h"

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
Bytes ReadBytes(const fs::path& path) {
    Bytes bytes;
    ReadWholeFile(path.c_str(), 1u << 20, &bytes);  // a file not read: no bytes
    return bytes;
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
    static Bytes ReadFile(const fs::path& path) { return ReadBytes(path); }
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
    EXPECT_FALSE(fs::exists(file));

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

// What the start finds in place of a readable settings file. The player's
// thing must come through the game untouched, whatever it is.
struct UnreadCase {
    const char* what;
    void (*make)(const fs::path& file);
    const char* why;
    bool (*unchanged)(const fs::path& file);
};

const Bytes& PlayersFile() {
    static const Bytes bytes = CraftedBlock();
    return bytes;
}
void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs `check` as a user who may not read a root-owned 0600 file, as a
// game started once with sudo leaves it; without root rights, the file is
// made mode 000 and `check` runs here. Gives what `check` returned.
bool AsPlainUser(bool (*check)(const fs::path&), const fs::path& file) {
    if (getuid() != 0) return check(file);
    // The folder stays ours to write: the game could replace the file.
    fs::permissions(file.parent_path(), fs::perms::all);
    const pid_t child = fork();
    if (child == 0) {
        const bool ok = setgid(65534) == 0 && setuid(65534) == 0 && check(file);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Loads and saves once over `file`; true when the game said why it could
// not read it, played on with the defaults and saved nothing over it.
bool LoadAndSaveLeaveItAlone(const fs::path& file, const char* why) {
    testing::internal::CaptureStderr();
    const i32 loaded = LoadSettings();
    if (!loaded) SetDefaultSettings();
    std::strcpy(players[0].name, "Played today");
    SaveSettings();
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string read_line = "cannot read " + file.string() + ": " + why;
    const bool told = said.find(read_line) != std::string::npos &&
                      said.find("could not be read when the game started; the settings are not saved") !=
                          std::string::npos;
    if (!told) std::fprintf(stderr, "said: %s\n", said.c_str());
    return loaded == 0 && told && std::string(players[1].name) == "Player 2";
}

class SettingsUnread : public Settings, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(SettingsUnread, IsNeverSavedOver) {
    const UnreadCase& c = GetParam();
    fs::create_directories(dir);
    c.make(file);
    if (std::string(c.what) == "no read permission") {
        static const char* why;
        why = c.why;
        EXPECT_TRUE(AsPlainUser([](const fs::path& f) { return LoadAndSaveLeaveItAlone(f, why); }, file));
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    } else {
        EXPECT_TRUE(LoadAndSaveLeaveItAlone(file, c.why));
    }
    EXPECT_TRUE(c.unchanged(file));
    EXPECT_FALSE(fs::exists(dir / "kvwinconf.dat.bad"));

    // Once the player has taken it away, the game saves again.
    fs::remove_all(file);
    std::strcpy(players[0].name, "Played today");
    SaveSettings();
    SetDefaultSettings();
    EXPECT_EQ(LoadSettings(), 1);
    EXPECT_STREQ(players[0].name, "Played today");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsUnread,
    ::testing::Values(
        UnreadCase{"no read permission",
                   [](const fs::path& f) {
                       WriteBytes(f, PlayersFile());
                       fs::permissions(f, getuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write
                                                        : fs::perms::none);
                   },
                   "Permission denied", [](const fs::path& f) { return ReadBytes(f) == PlayersFile(); }},
        UnreadCase{"a FIFO", [](const fs::path& f) { mkfifo(f.c_str(), 0644); }, "it is not a regular file",
                   [](const fs::path& f) { return fs::is_fifo(f); }},
        UnreadCase{"a folder",
                   [](const fs::path& f) {
                       fs::create_directories(f);
                       WriteBytes(f / "inside", PlayersFile());
                   },
                   "it is a folder", [](const fs::path& f) { return ReadBytes(f / "inside") == PlayersFile(); }}),
    [](const ::testing::TestParamInfo<UnreadCase>& info) {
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

// Another game's new file under the name every game once used is not ours
// to empty or to rename.
TEST_F(Settings, ASaveWritesANewFileOfItsOwn) {
    fs::create_directories(dir);
    const Bytes others = {'o', 't', 'h', 'e', 'r'};
    WriteBytes(dir / "kvwinconf.dat.new", others);
    static std::string written;
    SetSettingsSaveCheck([](const char* path) {
        written = path;
        return true;
    });
    SaveSettings();
    EXPECT_EQ(fs::path(written).parent_path(), dir);
    EXPECT_NE(written, (dir / "kvwinconf.dat.new").string());
    EXPECT_FALSE(fs::exists(written));
    EXPECT_EQ(ReadBytes(dir / "kvwinconf.dat.new"), others);
    EXPECT_EQ(ReadFile(file).size(), SETTINGS_SIZE);

    // The start clears away only what a killed save left, not the
    // player's own copies.
    WriteBytes(dir / "kvwinconf.dat.backup", others);
    WriteBytes(dir / "kvwinconf.dat.new-Ab12Cd", others);
    EXPECT_EQ(LoadSettings(), 1);
    EXPECT_EQ(ReadBytes(dir / "kvwinconf.dat.backup"), others);
    EXPECT_EQ(ReadBytes(dir / "kvwinconf.dat.new"), others);
    EXPECT_FALSE(fs::exists(dir / "kvwinconf.dat.new-Ab12Cd"));
}

// Two games on one folder: the second is told at its start and saves
// nothing, so the first one's save is not thrown away.
TEST_F(Settings, ASecondGameOnTheFolderDoesNotSave) {
    WriteFile(CraftedBlock());
    int started[2], finish[2];
    ASSERT_EQ(pipe(started), 0);
    ASSERT_EQ(pipe(finish), 0);
    const pid_t first = fork();
    if (first == 0) {
        // The first game: starts, plays, and saves when told to end.
        const bool loaded = LoadSettings() == 1;
        std::strcpy(players[0].name, "First game");
        char go = 0;
        const bool told = write(started[1], "s", 1) == 1 && read(finish[0], &go, 1) == 1;
        SaveSettings();
        _exit(loaded && told ? 0 : 1);
    }
    char s = 0;
    ASSERT_EQ(read(started[0], &s, 1), 1);

    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadSettings(), 1);  // the second game still reads the players
    std::strcpy(players[0].name, "Second game");
    SaveSettings();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("another game is using the settings in " + dir.string()), std::string::npos) << said;
    EXPECT_NE(said.find("the settings are not saved"), std::string::npos) << said;
    EXPECT_EQ(ReadFile(file), CraftedBlock());

    ASSERT_EQ(write(finish[1], "f", 1), 1);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {started[0], started[1], finish[0], finish[1]}) close(fd);
    SetDefaultSettings();
    ASSERT_EQ(LoadSettings(), 1);
    EXPECT_STREQ(players[0].name, "First game");

    // With the first game gone, the folder is this one's.
    std::strcpy(players[0].name, "Second game");
    SaveSettings();
    SetDefaultSettings();
    ASSERT_EQ(LoadSettings(), 1);
    EXPECT_STREQ(players[0].name, "Second game");
}

// A settings file the player keeps elsewhere through a link stays a link;
// the save goes to the file it names, even one not made yet.
TEST_F(Settings, ASymlinkIsSavedThrough) {
    const struct {
        const char* what;
        bool target_exists;
        const char* link;  // relative to the folder, or absolute when it starts with '/'
    } cases[] = {
        {"relative link to a file", true, "kept/mine.dat"},
        {"link to a file not made yet", false, "kept/mine.dat"},
        {"absolute link", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir / "kept");
        const fs::path target = dir / "kept" / "mine.dat";
        if (c.target_exists) WriteBytes(target, CraftedBlock());
        fs::create_symlink(c.link[0] ? fs::path(c.link) : target, file);
        SetDefaultSettings();
        EXPECT_EQ(LoadSettings(), c.target_exists ? 1 : 0);
        std::strcpy(players[0].name, "Saved through");
        SaveSettings();
        EXPECT_TRUE(fs::is_symlink(file));
        const Bytes saved = ReadBytes(target);
        ASSERT_EQ(saved.size(), SETTINGS_SIZE);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&saved[PLAYERS_AT])), "Saved through");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "kept"), fs::directory_iterator()), 1);
    }
}

// Every damaged file is kept, the newest as ".bad", a few before it
// numbered; the oldest goes once there are five.
TEST_F(Settings, DamagedFilesAreKeptNumbered) {
    for (u8 n = 1; n <= 7; n++) {
        WriteFile(Bytes(100, n));
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadSettings(), 0);
        testing::internal::GetCapturedStderr();
    }
    const std::pair<const char*, u8> kept[] = {
        {"kvwinconf.dat.bad", 7}, {"kvwinconf.dat.bad.1", 6}, {"kvwinconf.dat.bad.2", 5},
        {"kvwinconf.dat.bad.3", 4}, {"kvwinconf.dat.bad.4", 3}};
    for (const auto& [name, n] : kept) EXPECT_EQ(ReadBytes(dir / name), Bytes(100, n)) << name;
    EXPECT_FALSE(fs::exists(dir / "kvwinconf.dat.bad.5"));
}

// A saved game no play can leave (a damaged or hand-made file) is dropped,
// the player and the rest of the file kept.
TEST_F(Settings, SavedGamesOutsideWhatPlayReachesAreDropped) {
    const struct {
        i32 lives, level, score;
        bool kept;
    } cases[] = {
        {3, 2, 4200, true},
        {999, 4, 999999999, true},
        {0, 0, 0, true},
        {INT32_MAX, 2, 4200, false},
        {129000000, 2, 4200, false},
        {-1, 2, 4200, false},
        {3, INT32_MAX, 4200, false},
        {3, 5, 4200, false},
        {3, -1, 4200, false},
        {3, 2, INT32_MAX, false},
        {3, 2, -5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives, level " << c.level << ", " << c.score);
        Bytes bytes = CraftedBlock();
        const std::size_t at = PLAYERS_AT + PLAYER_BYTES * 2;
        Put32(bytes, at + 112, static_cast<u32>(c.lives));
        Put32(bytes, at + 116, static_cast<u32>(c.level));
        Put32(bytes, at + 120, static_cast<u32>(c.score));
        WriteFile(bytes);
        testing::internal::CaptureStderr();
        ASSERT_EQ(LoadSettings(), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_STREQ(players[2].name, "Maryam 2");
        EXPECT_EQ(players[2].best[0].score, 10002);
        EXPECT_EQ(players[3].saved_lives, 3);
        if (c.kept) {
            EXPECT_EQ(players[2].saved_lives, c.lives);
            EXPECT_EQ(players[2].saved_level, c.level);
            EXPECT_EQ(players[2].saved_score, c.score);
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(players[2].saved_lives, 0);
            EXPECT_EQ(players[2].saved_level, 0);
            EXPECT_EQ(players[2].saved_score, 0);
            EXPECT_NE(said.find("the saved game of Maryam 2"), std::string::npos) << said;
        }
    }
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
