/*
 * Turns key presses into changes of the shared option, speed, volume and window settings, mostly
 * with a short message to the player. HandleHotKey is the entry: Alt combinations are dealt with
 * first and never reach the plain keys. The speed keys all end in SetSpeed, which keeps the
 * percentage and the scale factor in step. The window keys work from the current client size, not
 * a remembered step, so they also suit a window resized by hand.
 */
#include "shell/hot_keys.h"

#include <time.h>

#include <cstdio>
#include <iterator>
#include <string>

#include "core/frame_timing.h"
#include "core/game_mode.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/play_area.h"
#include "core/state.h"
#include "graphics/display.h"
#include "graphics/palette.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/present.h"
#include "platform/window.h"
#include "play/hero_control.h"
#include "play/score.h"
#include "shell/main_window.h"
#include "shell/window_menu.h"
#include "sound/sound.h"

// The scales must rise, because WindowStepIndex looks for the two neighbours that enclose the
// ratio.
const f32 window_steps[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
static_assert(std::size(window_steps) == WINDOW_STEPS, "one scale for every step");

namespace {

constexpr u32 TOGGLE_MESSAGE_MS = 4000;
constexpr u32 DRUM_MESSAGE_MS = 2000;
constexpr u32 SPEED_MESSAGE_MS = 4000;
constexpr u32 SCREENSHOT_MESSAGE_MS = 3000;
constexpr u32 TIMINGS_MS = 5000;
constexpr i32 DRUM_STEP = 10;

const char* EnabledText(i32 on) { return on ? "enabled" : "disabled"; }

// Flips an option and says so in the top message.
void Toggle(i32* option, const char* format, const char* on_text, const char* off_text) {
    *option = !*option;
    // The format needs exactly one %s, filled with the text for the new state.
    SetTopMessage(TOGGLE_MESSAGE_MS, format, *option ? on_text : off_text);
}

void ChangeDrumVolume(i32 step) {
    // The drum loop plays only in a game.
    if (game_mode != MODE_PLAY) return;
    drum_volume += step;
    // The volume stays within 0 to 100: a step up from 95 gives 105 and is cut to 100.
    if (drum_volume > 100) drum_volume = 100;
    if (drum_volume < 0) drum_volume = 0;
    SetDrumVolume(drum_volume);
    SetTopMessage(DRUM_MESSAGE_MS, "Drum volume = %d%%", drum_volume);
}

void SetSpeed(i32 percent) {
    speed_percent = percent;
    // The scale is the percentage as a factor, so 150 gives 1.5; set speed_percent through here or
    // the two drift apart.
    speed_scale = static_cast<f32>(speed_percent) / 100.0f;
    ShowStatus(SPEED_MESSAGE_MS, "Speed is now %ld%%", static_cast<long>(speed_percent));
}

void ToggleTimings() {
    // Set at each press, but it matters only when the timings go on: AddTimings switches them off
    // once this time has passed.
    timings_until = now_ms + TIMINGS_MS;
    show_timings = !show_timings;
    if (!show_timings) SetDebugText(0, nullptr);
}

}  // namespace

void SpeedUp() {
    // Fine steps where a small change is felt most.
    i32 percent = speed_percent;
    // Going up, 49 leads to 50, then 55; 95 leads to 100, then 110. At 3000 the speed stays put,
    // though the message is still shown.
    if (percent < 50)
        percent += 1;
    else if (percent < 100)
        percent += 5;
    else if (percent < 3000)
        percent += 10;
    SetSpeed(percent);
}

void SpeedDown() {
    i32 percent = speed_percent;
    // The limits mirror those of SpeedUp, so both keys walk the same values: 110 goes to 100, then
    // 95, and 50 goes to 49. The lowest speed reached is 2, which keeps the scale above zero.
    if (percent > 100)
        percent -= 10;
    else if (percent > 50)
        percent -= 5;
    else if (percent > 2)
        percent -= 1;
    SetSpeed(percent);
}

void SpeedNormal() { SetSpeed(100); }

i32 WindowStepIndex(i32 client_width) {
    const f32 ratio = static_cast<f32>(client_width) / static_cast<f32>(screen_width);
    if (ratio >= window_steps[WINDOW_STEPS - 1]) return WINDOW_STEPS - 1;
    // The top step was handled above, so i + 1 stays inside the table.
    for (i32 i = 0; i < WINDOW_STEPS - 1; i++)
        if (window_steps[i] <= ratio && ratio < window_steps[i + 1]) return i;
    return -1;
}

void StepWindowSize(i32 smaller) {
    i32 width = 0, height = 0;
    if (!GetGameWindowClientSize(&width, &height)) return;
    // A window at ratio 1.7 counts as step 1 (1.5), so bigger leads to 2.0 and smaller to 1.0.
    i32 index = WindowStepIndex(width) + (smaller ? -1 : 1);
    if (index < 0) index = 0;
    if (index > WINDOW_STEPS - 1) index = WINDOW_STEPS - 1;
    const f32 scale = window_steps[index];
    ScaleWindow(scale, 1);
    SetClientSize(static_cast<i32>(screen_width * scale), static_cast<i32>(screen_height * scale), 1);
}

void ToggleFullscreen() {
    // The window's size before full screen, to go back to.
    static i32 windowed_width = 0, windowed_height = 0;
    const bool to_full = !GameWindowFullscreen();
    // The size has to be read before the switch, while the window still has it. A width of 0 marks
    // it as unknown, and the way back then uses the start-up scale.
    if (to_full && !GetGameWindowClientSize(&windowed_width, &windowed_height)) windowed_width = 0;
    SetGameWindowFullscreen(to_full);
    // The game's display kind follows: status texts, message boxes, the
    // quit question and the window menu ask it.
    fullscreen = to_full ? 1 : 0;
    MovePaletteToCarrier();
    // F10 opens the menu only in a window, and RunFrame holds the game still while it is shown, so
    // it must not stay open in full screen.
    if (to_full) CloseWindowMenu();
    // A window can be resized; the full-screen picture has the desktop.
    SetGameWindowResizable(!to_full);
    if (!to_full) {
        // Not every desktop gives the old size back by itself; a game that
        // started in full screen gets its start-up size.
        if (windowed_width > 0)
            SetClientSize(windowed_width, windowed_height, 0);
        else
            ScaleWindow(2.0f, 1);
    }
    // The picture is drawn again at the new size even when nothing moves.
    force_present = 1;
}

bool SaveScreenshot() {
    char dir[1024];
    std::string error;
    bool saved = false;
    std::string path;
    if (ScreenshotDir(dir, sizeof dir)) {
        const time_t now = static_cast<time_t>(CalendarTime());
        tm local{};
        localtime_r(&now, &local);
        char name[64];
        strftime(name, sizeof name, "abuzelbo-%Y-%m-%d-%H%M%S", &local);
        // Two shots in one second keep both.
        path = std::string(dir) + "/" + name + ".png";
        // Tries names until one cannot be opened for reading: a second shot in the same second
        // gets "-2" at the end, a third "-3".
        for (int n = 2; FILE* existing = std::fopen(path.c_str(), "rb"); n++) {
            std::fclose(existing);
            path = std::string(dir) + "/" + name + "-" + std::to_string(n) + ".png";
        }
        saved = SaveLastPresentedPicture(path.c_str(), &error);
    } else {
        error = "no pictures folder can be made";
    }
    if (saved) {
        ShowStatus(SCREENSHOT_MESSAGE_MS, "Screenshot saved: %s", path.c_str());
    } else {
        // The reason goes to the error output only; the player sees just the short status.
        std::fprintf(stderr, "abuzelbo: screenshot not saved: %s\n", error.c_str());
        ShowStatus(SCREENSHOT_MESSAGE_MS, "Screenshot not saved");
    }
    return saved;
}

void HandleHotKey(i32 vkey, i32 alt) {
    if (alt) {
        if (vkey == VKEY_RETURN) ToggleFullscreen();
        // Other Alt combinations are the desktop's.
        return;
    }
    switch (vkey) {
        // Function key codes follow one another, so VKEY_F1 + n is the key F(n + 1): + 7 is F8 and
        // + 10 is F11.
        case VKEY_F1 + 0:
            Toggle(&mouse_adjust, "Mouse adjustment %s", "on", "off");
            break;
        case VKEY_F1 + 1:
            Toggle(&soft_blit, "Software blitting %s", "enabled", "disabled");
            break;
        case VKEY_F1 + 2:
            Toggle(&color_reset, "Continuous color reset %s", "enabled", "disabled");
            break;
        case VKEY_F1 + 3:
            Toggle(&auto_speed, "Auto speed control %s", "enabled", "disabled");
            break;
        case VKEY_F1 + 4:
            digit_style = !digit_style;
            break;
        case VKEY_F1 + 5:
            ChangeDrumVolume(DRUM_STEP);
            break;
        case VKEY_F1 + 6:
            ChangeDrumVolume(-DRUM_STEP);
            break;
        case VKEY_F1 + 7:
            // F8, F11 and F12 do nothing unless debug_enabled is set, as ReadDebugWords does for
            // the debug phrase on the command line.
            if (debug_enabled) score_split = !score_split;
            break;
        case VKEY_F10:
            // Full screen has no window menu, as it has no title bar.
            if (!fullscreen) OpenWindowMenu();
            break;
        case VKEY_F1 + 10:
            if (!debug_enabled) break;
            look_mode = !look_mode;
            SetTopMessage(TOGGLE_MESSAGE_MS, "Look Mode %s", EnabledText(look_mode));
            break;
        case VKEY_F12:
            if (debug_enabled) ToggleTimings();
            break;
        case VKEY_KEYPAD_PLUS:
            SpeedUp();
            break;
        case VKEY_KEYPAD_MINUS:
            SpeedDown();
            break;
        case VKEY_KEYPAD_MULTIPLY:
            SpeedNormal();
            break;
        case VKEY_PAGE_UP:
            StepWindowSize(1);
            break;
        case VKEY_PAGE_DOWN:
            StepWindowSize(0);
            break;
        case VKEY_PRINT_SCREEN:
            SaveScreenshot();
            break;
        default:
            break;
    }
}
