#include "shell/startup.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "core/level_count.h"
#include "core/messages.h"
#include "core/state.h"
#include "graphics/display.h"
#include "graphics/text.h"
#include "input/input.h"
#include "platform/browser.h"
#include "platform/command_line.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "play/debug_log.h"
#include "play/level_start.h"
#include "shell/command_words.h"
#include "shell/launch_dialog.h"
#include "shell/main_window.h"
#include "shell/message_loop.h"
#include "shell/settings.h"
#include "sound/sound.h"

namespace {

constexpr u32 REQUIRED_VERSION = 0x600;
constexpr std::size_t COMMAND_LINE_BUFFER = 1024;

bool headless_start = false;
bool launch_dialog_skipped = false;
bool scripted_start = false;
bool desktop_start = true;
i32 shutdown_done = 0;

// The path by which the game was started: the command line up to the first
// blank or control character, without double quotes.
std::string FirstCommandWord(const char* command_line) {
    char buffer[COMMAND_LINE_BUFFER];
    std::snprintf(buffer, sizeof buffer, "%s", command_line ? command_line : "");
    std::string word;
    for (const char* p = buffer; static_cast<unsigned char>(*p) > 32; p++)
        if (*p != '"') word += *p;
    return word;
}

// A failed start says why: in a box when windowed (as the game's
// messages go), on stderr in full screen, which shows no box.
i32 StartupFailed(const char* text) {
    ErrorBox("%s", text);
    if (fullscreen) std::fprintf(stderr, "abuzelbo: %s\n", text);
    return 1;
}

}  // namespace

void SetHeadlessStart(bool headless) { headless_start = headless; }

void SetScriptedStart(bool scripted) { scripted_start = scripted; }

void SetLaunchDialogSkipped(bool skipped) { launch_dialog_skipped = skipped; }

void SetDesktopStart(bool desktop) { desktop_start = desktop; }

bool SingleInstanceTestWanted() { return desktop_start && !headless_start && !scripted_start; }

bool LaunchDialogWanted() { return desktop_start && !headless_start && !launch_dialog_skipped; }

i32 FindOtherInstance(const char* command_line, const std::vector<ProcessEntry>& processes, const ProcessEntry& own) {
    // A game with no display has no window anyone sees: it never counts.
    if (own.display.empty()) return 0;
    const std::string first_word = FirstCommandWord(command_line);
    for (const ProcessEntry& process : processes)
        if (process.pid != own.pid && process.uid == own.uid && process.display == own.display &&
            strcasecmp(process.start_path.c_str(), first_word.c_str()) == 0)
            return process.pid;
    return 0;
}

i32 OtherInstancePid() {
    std::vector<ProcessEntry> processes;
    if (!TakeProcessSnapshot(&processes)) return 0;
    ProcessEntry own;
    own.pid = CurrentProcessId();
    own.uid = CurrentUserId();
    own.display = CurrentDisplayName();
    return FindOtherInstance(GetCommandLine(), processes, own);
}

i32 AnotherInstanceRunning() { return OtherInstancePid() != 0 ? 1 : 0; }

i32 WinMain(const char* command_line, i32 show_command) {
    // Test runs may start several games at once. A second start hands over
    // to the game already running.
    if (SingleInstanceTestWanted()) {
        const i32 running = OtherInstancePid();
        if (running) {
            if (!AskToComeToFront(running))
                std::fprintf(stderr, "abuzelbo: the game is already running (process %d)\n", running);
            return 0;
        }
    }
    if (headless_start) SetMessageBoxHandler(PrintMessageBox);

    RegisterMainWindowClass();

    SplitCommandLine(command_line);
    if (std::strstr(command_line, "timings")) show_timings = 1;

    // StartPlatform has said on stderr why it could not start (no display,
    // no video driver); the probe's refusal would name the wrong cause.
    if (!StartPlatform(headless_start)) return 1;
    u32 version = 0, platform = 0;
    ProbeDirectXVersion(&version, &platform);
    if (version < REQUIRED_VERSION) {
        ShowMessageBox(false, "Abu Zelbo requires DirectX 6 or better.\nThis can be installed from your CDROM",
                       "Abu Zelbo", BOX_ICON_INFORMATION);
        return 1;
    }

    fullscreen = 1;
    if (!LoadSettings()) SetDefaultSettings();
    // A page may be closed at any moment: it saves as it goes.
    SetPageSaveHandler(SaveSettings);
    ApplyCommandLineOptions();

    bool display_chosen = false;
    if (headless_start) {
        // No one to ask: a run without a display is windowed.
        fullscreen = 0;
    } else if (LaunchDialogWanted()) {
        if (RunLaunchOptionsDialog() == -1) return 0;
        display_chosen = true;
    }

    if (!CreateMainWindow(show_command)) return StartupFailed("Unable to initialize window");
    if (!InitInput()) return StartupFailed("Unable to initialize DirectInput");
    // Without a sound device the game plays silently; a headless run mixes
    // on its virtual clock instead of through one.
    if (!StartSoundSystem(!headless_start)) return StartupFailed("Unable to initialize DirectSound");
    if (!InitDisplay()) return StartupFailed("Unable to initialize DirectDraw");

    // Full screen covers the desktop with the picture scaled up; the
    // monitor's mode is never changed. The window is shown as it is then:
    // sized afterwards, it would leave full screen where no window manager
    // keeps it there.
    if (fullscreen) {
        ShowGameWindow(true);
        SetGameWindowFullscreen(true);
    } else {
        ScaleWindow(2.0f, 1);
        if (window_maximized)
            ShowMainWindowMaximized();
        else
            SetClientSize(2 * screen_width, 2 * screen_height, 1);
    }

    // Without the quiz's font the game could not win a life back.
    if (!CreateFonts()) return 0;
    // The mouse cursor stays visible: menus and the quiz are played with it.
    // The start letters again, now that the window exists (InitGame used to
    // apply them a second time; nothing between here and there reads them).
    ApplyStartLetters(display_chosen);
    if (static_cast<u32>(level) >= NUM_LEVEL_SETUPS) level = 0;
    InitGame();

    RunMessageLoop();
    CloseDebugLog();
    ShutdownGame();
    return 0;
}

void ShutdownGame() {
    if (shutdown_done) return;
    shutdown_done = 1;
    StopSoundSystem();
    ShutdownDisplay();
    ShutdownInput();
    closing = 1;
}
