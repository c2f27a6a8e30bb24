// The game as abuzelbo runs it, with a few changes a test asks for first:
//
//   play_run [--lives N] [--score N] [--book-level] [--answer right|wrong]
//            <abuzelbo's options and words>
//
//   --lives N      the game starts with N lives (the debug start leaves 0)
//   --score N      ... and with N points banked from earlier levels
//   --answer       answers every quiz question, rightly or wrongly, with
//                  the pointer as a player would: moves it to the answer
//                  the quiz shows, presses and lets go, and tries again
//                  while the quiz still asks
//   --book-level   THE WAREHOUSE's objects are replaced by a small set: the
//                  hero at his start, the bucket and the green book just to
//                  his right, and one watcher a stone's throw beyond them
//   --full-tables  before the game starts, its settings file holds full
//                  tables: ten hiscores and ten personal bests of the first
//                  player, so that the tables scroll
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/play_area.h"
#include "core/play_state.h"
#include "frontend/players.h"
#include "harness/runner.h"
#include "platform/command_line.h"
#include "platform/number_text.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "play/lives.h"
#include "playfield/enemies.h"
#include "playfield/level_parts.h"
#include "playfield/levels.h"
#include "playfield/stones.h"
#include "quiz/quiz.h"
#include "shell/settings.h"
#include "shell/startup.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace {

// Coins out of the way, on the warehouse's top right floor.
constexpr i16 BOOK_LEVEL_COINS[16][4] = {
    {640, 70, 0, 0}, {656, 70, 0, 0}, {672, 70, 0, 0}, {688, 70, 0, 0}, {704, 70, 0, 0}, {720, 70, 0, 0},
    {736, 70, 0, 0}, {752, 70, 0, 0}, {640, 70, 0, 0}, {656, 70, 0, 0}, {672, 70, 0, 0}, {688, 70, 0, 0},
    {704, 70, 0, 0}, {720, 70, 0, 0}, {736, 70, 0, 0}, {752, 70, 0, 0},
};

// All on the warehouse's main floor (y 380), left of its first crate.
i32 SetUpBookLevel() {
    BeginLevel(BOOK_LEVEL_COINS);
    PlaceHeroRight(170, 380, 2.0f, 28, 16);
    PlaceBucket(200, 374);
    PlaceBook(33, 235, 380);
    PlaceWatcher(330, 380, -1);
    PlaceBanner(34, 0);
    return MakeStonePools(35);
}

bool answer_rightly = true;

// Ten names of ordinary length, each one a player's hiscore, and ten
// personal bests of the first player a day apart, late in the evening, so
// that each date is as wide as a date gets.
bool WriteFullTables() {
    static const char* const names[NUM_HISCORES] = {"Maryam", "Yusuf", "Fatima", "Ali", "Khadija",
                                                    "Bilal",  "Aisha", "Omar",   "Hamza", "Zainab"};
    SetDefaultSettings();
    const u32 first_day = 1766700000;  // 25 Dec 2025, 22:00 UTC
    for (i32 i = 0; i < NUM_HISCORES; i++) {
        HiscoreEntry& entry = hiscores[i];
        std::snprintf(entry.name, sizeof entry.name, "%s", names[i]);
        entry.created = first_day + static_cast<u32>(i);
        entry.score = 9000000 - 700000 * i;
        players[0].best[i] = {8000000 - 600000 * i, first_day + 86400u * static_cast<u32>(i) + 7080u};
    }
    players[0].newest_best = 2;
    static u8 block[SETTINGS_SIZE];
    EncodeSettings(block);
    char path[4096];
    if (!EnsureConfigDir() || !SettingsFilePath(path, sizeof path)) return false;
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(block, 1, sizeof block, file) == sizeof block;
    return std::fclose(file) == 0 && written;
}

// The quiz places its answers on the play screen; the pointer moves over
// the window, which shows the play screen scaled.
void ToClientPixels(i32* x, i32* y) {
    i32 width = 0, height = 0;
    GetGameWindowClientSize(&width, &height);
    *x = (*x * width + width / 2) / screen_width;
    *y = (*y * height + height / 2) / screen_height;
}

// Three frames an attempt: to the answer, press, let go. A press the quiz
// still blocks is simply tried again.
bool AnswerTheQuiz(u32 frame) {
    // The loop asks again once the posted input is handled: once a frame.
    static u32 answered_frame = 0;
    if (quiz_state != 2 || frame == answered_frame) return false;
    answered_frame = frame;
    const i32 answer = answer_rightly ? correct_answer : (correct_answer + 1) % 4;
    ScriptEntry entry;
    entry.frame = frame;
    entry.button = 1;
    switch (frame % 3) {
        case 0:
            if (!QuizAnswerPoint(answer, &entry.x, &entry.y)) return false;
            ToClientPixels(&entry.x, &entry.y);
            entry.action = SCRIPT_MOVE;
            break;
        case 1:
            entry.action = SCRIPT_BUTTON_DOWN;
            break;
        default:
            entry.action = SCRIPT_BUTTON_UP;
            break;
    }
    PostScriptEntry(entry);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> rest = {argv[0]};
    i32 start_lives = -1;
    i32 start_score = -1;
    bool full_tables = false;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--lives") == 0 && i + 1 < argc) {
            start_lives = LeadingInt(argv[++i]);
        } else if (std::strcmp(argv[i], "--score") == 0 && i + 1 < argc) {
            start_score = LeadingInt(argv[++i]);
        } else if (std::strcmp(argv[i], "--answer") == 0 && i + 1 < argc) {
            answer_rightly = std::strcmp(argv[++i], "wrong") != 0;
            runner_extra_input = AnswerTheQuiz;
        } else if (std::strcmp(argv[i], "--book-level") == 0) {
            level_setups[0] = SetUpBookLevel;
        } else if (std::strcmp(argv[i], "--full-tables") == 0) {
            full_tables = true;
        } else {
            rest.push_back(argv[i]);
        }
    }

    RunnerOptions options;
    std::string error;
    if (!ParseRunnerOptions(static_cast<int>(rest.size()), rest.data(), &options, &error)) {
        std::fprintf(stderr, "play_run: %s\n", error.c_str());
        return 2;
    }
    if (!StartRunner(options, &error)) {
        std::fprintf(stderr, "play_run: %s\n", error.c_str());
        return 2;
    }
    if (full_tables && !WriteFullTables()) {
        std::fprintf(stderr, "play_run: cannot write the settings file in %s\n", ConfigDir());
        return 2;
    }
    std::vector<const char*> words;
    for (const std::string& word : options.game_words) words.push_back(word.c_str());
    SetCommandLine(static_cast<int>(words.size()), words.data());
    if (start_lives >= 0) lives = start_lives;
    if (start_score >= 0) score = start_score;

    WinMain(GetCommandLine(), 1);
    const int code = RunnerExitCode();
    StopPlatform();
    return code;
}
