/*
 * Runs one frame: level set-up when it is due, input and scrolling, then drawing and game logic
 * while the back buffer is locked, and last the presentation. PrepareLevel runs while setup_done
 * is 0, so other code asks for a new level by clearing that flag. The debug words are read inside
 * the first set-up, since they may change the mode and level it is about to use. With the timing
 * display on, the times measured along the way are averaged over batches of frames.
 */
#include "shell/frame.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/level_count.h"
#include "core/messages.h"
#include "core/random.h"
#include "core/state.h"
#include "graphics/backdrop.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/level_graphics.h"
#include "graphics/palette.h"
#include "graphics/present.h"
#include "graphics/scrolly_text.h"
#include "input/input.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/number_text.h"
#include "play/level_start.h"
#include "play/lives.h"
#include "play/play_field.h"
#include "play/screens.h"
#include "quiz/quiz.h"
#include "shell/frame_messages.h"
#include "shell/game_modes.h"
#include "shell/gamepad_pointer.h"
#include "shell/main_window.h"
#include "shell/window_menu.h"

namespace {

constexpr i32 TIMING_FRAMES = 16;
constexpr long LAST_LEVEL = LEVEL_FINAL_SCENE + 1;  // the final scene, counted from 1

i32 debug_words_read = 0;

// Modes whose screens keep the last level behind them: no set-up then.
bool HoldsLevelBack(i32 mode) {
    return mode == MODE_GAME_OVER || mode == MODE_HISCORES_AFTER_GAME || mode == MODE_PERSONAL_BEST_AFTER_GAME ||
           mode == MODE_AFTER_GAME_MENU;
}

// All times count from the start of the frame, so they include the steps before them: dmp less pr
// is what the presentation alone took.
void AddTimings(u32 t0, u32 rstr, u32 pr, u32 dmp) {
    TimingSums& sums = timing_sums;
    for (int i = 0; i < 3; i++) sums.present[i] += static_cast<i32>(present_times[i] - t0);
    sums.render += static_cast<i32>(rstr);
    sums.prepared += static_cast<i32>(pr);
    sums.presented += static_cast<i32>(dmp);
    sums.frames += 1;
    // The frame count is not reset; a batch ends at each multiple of 16, and only the time sums
    // start again.
    if (sums.frames % TIMING_FRAMES != 0) return;

    SetDebugText(0, "rstr=%03ld pr=%03ld\nBlit: %03ld %03ld %03ld\ndmp=%03ld\n", long{sums.render / TIMING_FRAMES},
                 long{sums.prepared / TIMING_FRAMES}, long{sums.present[0] / TIMING_FRAMES},
                 long{sums.present[1] / TIMING_FRAMES}, long{sums.present[2] / TIMING_FRAMES},
                 long{sums.presented / TIMING_FRAMES});
    sums.render = sums.prepared = sums.presented = 0;
    sums.present[0] = sums.present[1] = sums.present[2] = 0;
    // The end time is checked only after a full batch, so the timings can run a little past it.
    if (now_ms >= timings_until) show_timings = 0;
}

}  // namespace

void ForgetDebugWordsRead() { debug_words_read = 0; }

bool ReadDebugWords(const char* line) {
    // The line must be in lower case already, as PrepareLevel makes it; without this phrase the
    // other debug words are ignored.
    if (!std::strstr(line, "tiblek morva")) return true;
    debug_enabled = 1;
    if (const char* word = std::strstr(line, "level=")) {
        i64 n = LeadingNumber(word + 6, INT64_MIN, INT64_MAX);
        if (n < 0) {
            // "level=-5" becomes 5 with endless lives. A number too far below zero becomes one
            // past the last level, which the next check refuses.
            n = n < -LAST_LEVEL ? LAST_LEVEL + 1 : -n;  // no overflow for the most negative number
            infinite_lives = 1;
        }
        if (n > LAST_LEVEL) {
            StopWithError("level=%.20s: there is no such level (the levels are 1 to %ld)", word + 6, LAST_LEVEL);
            return false;
        }
        // Levels count from 1 on the command line and from 0 here. "level=0" gives -1, which
        // PrepareLevel turns into level 0.
        level = static_cast<i32>(n - 1);
        game_mode = MODE_PLAY;
        ShowTitleSprites(0);
    }
    if (const char* word = std::strstr(line, "numquestions="))
        num_questions = static_cast<i32>(LeadingNumber(word + 13, INT32_MIN, INT32_MAX));
    return true;
}


bool PrepareLevel() {
    char line[256];
    std::snprintf(line, sizeof line, "%s", GetCommandLine());
    for (char* p = line; *p; p++) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (!debug_words_read) {
        // Set before reading, so words that were refused are not read again.
        debug_words_read = 1;
        if (!ReadDebugWords(line)) return false;
    }

    // Comes after the debug words: a "level=" there has left the title mode, and its level must
    // not be replaced by a random one.
    if (game_mode == MODE_TITLE) {
        RandomSeed(timeGetTime());
        level = RandomBelow(NUM_LEVELS);
    }
    // As unsigned, a negative level becomes a huge number, so one comparison catches both ends.
    if (static_cast<u32>(level) >= NUM_LEVEL_SETUPS) level = 0;

    // A level without its pictures cannot be played.
    if (!LoadLevelGraphics(level)) {
        StopWithError("%s", LevelGraphicsError());
        return false;
    }
    LevelStart(level);
    SetClipToPlayArea();
    RestartLevel(level, attempt);

    // The title screen shows a darkened play field.
    ScreenFade_Init(&screen_fade, black_palette, game_mode == MODE_TITLE ? dimmed_palette : game_palette,
                    FADE_STEPS);
    ScreenFade_Start(&screen_fade, 1);
    if (game_mode == MODE_TITLE) RandomDriftStart();
    return true;
}

i32 RunFrame() {
    // The game stands still under the window's menu.
    if (WindowMenuShown()) {
        if (LockBackBuffer()) {
            DrawWindowMenu();
            UnlockBackBuffer();
        }
        WinScreenDumpA();
        return 1;
    }
    const u32 t0 = timeGetTime();
    // In the modes that hold the level back setup_done stays 0, and the set-up waits for the first
    // frame in another mode.
    if (!setup_done && !HoldsLevelBack(game_mode)) {
        if (!PrepareLevel()) return 0;
        setup_done = 1;
    }
    PollKeyboard();
    StepGamepadPointer();
    MoveCamera();
    UpdateBackdropScroll();
    UpdateBackdrop();
    const u32 rstr = timeGetTime() - t0;

    // Without the lock the game logic is skipped along with the drawing, so play does not advance
    // in that frame.
    if (LockBackBuffer()) {
        UpdatePlayField();
        const i32 hero_alive = CheckHeroAlive();
        // Before the handler, so that a mode chosen here, such as the quiz after the last life,
        // has its handler run in this same frame.
        if (game_mode == MODE_PLAY) ApplyGameplayTransitions(hero_alive);
        RunGameModeHandler();
        DrawFrameMessages();
        UnlockBackBuffer();
        ScrollyText_BlitEx();
    }

    // Zero means that no title change is waiting.
    if (title_restore_time && now_ms >= title_restore_time) {
        SetMainWindowTitle("");
        title_restore_time = 0;
    }
    const u32 pr = timeGetTime() - t0;
    WinScreenDumpA();
    const u32 dmp = timeGetTime() - t0;
    if (show_timings) AddTimings(t0, rstr, pr, dmp);
    return 1;
}
