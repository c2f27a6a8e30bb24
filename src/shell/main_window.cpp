#include "shell/main_window.h"

#include "core/game_mode.h"
#include "core/messages.h"
#include "core/state.h"
#include "graphics/display.h"
#include "graphics/present.h"
#include "input/pointer.h"
#include "input/typed_text.h"
#include "platform/audio.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "play/screens.h"
#include "shell/hot_keys.h"
#include "shell/window_menu.h"

namespace {

// The window title is a single blank until a status text replaces it.
constexpr const char* kWindowTitle = " ";

// The large and the small icon, when the executable has them.
const WindowIcon* window_icons[2] = {};

// Esc pauses gameplay and the quiz; the other keys are hot keys.
void OnKeyDown(const WindowEvent& event) {
    if (WindowMenuShown())
        WindowMenuKey(event.vkey);
    else if (event.vkey == VKEY_ESCAPE && (game_mode == MODE_PLAY || game_mode == MODE_QUIZ))
        EnterPauseMenu();
    else
        HandleHotKey(event.vkey, event.alt);
}

void OnClose() {
    if (closing) return;
    // A game that stopped itself on an error has nothing left to ask about.
    if (!quit_without_asking && !fullscreen && !error_stop) {
        if (AskOkCancel("Are you sure you wish to quit %s?", "Abu Zelbo") != ANSWER_OK) return;
    }
    closing = 1;
    quit_requested = 1;
}

}  // namespace

i32 RegisterMainWindowClass() {
    close_request_handler = SendCloseMessage;
    return 1;
}

void UseWindowIcons(const WindowIcon* large, const WindowIcon* small) {
    window_icons[0] = large;
    window_icons[1] = small;
}

i32 CreateMainWindow(i32 /*show_command*/) {
    // Full screen has a fixed frame; the windowed display can be resized.
    const bool resizable = !fullscreen;
    if (!CreateGameWindow(kWindowTitle, 2 * screen_width, 2 * screen_height, resizable)) return 0;
    SetMainWindowTitle(kWindowTitle);
    const WindowIcon* large = window_icons[0];
    const WindowIcon* small = window_icons[1];
    if (large && small)
        SetGameWindowIcons(large->argb, large->width, large->height, small->argb, small->width, small->height);
    return 1;
}

void MainWndProc(const WindowEvent& event) {
    switch (event.type) {
        case EVENT_ACTIVATE:
            app_active = event.active;
            // No frames run in the background, and no sound plays: the
            // drum loop and the loops wait where they are.
            PauseAudio(!app_active);
            break;
        case EVENT_PAINT:
            force_present = 1;
            break;
        case EVENT_MOUSE_MOVE:
            PointerMoved(event.x, event.y, 0);
            break;
        case EVENT_BUTTON_DOWN:
            PointerButtonDown(event.button);
            break;
        case EVENT_BUTTON_UP:
            PointerButtonUp();
            break;
        case EVENT_CLOSE:
            OnClose();
            break;
        case EVENT_QUIT:
            quit_requested = 1;
            break;
        case EVENT_KEY_DOWN:
            OnKeyDown(event);
            break;
        case EVENT_TEXT:
            AddTypedText(event.text);
            break;
        case EVENT_KEY_UP:
        case EVENT_SIZE:
        case EVENT_MOVE:
            // The keyboard table follows key events by itself; the picture is
            // fitted to the client area at every presentation.
            break;
    }
}

void SendCloseMessage() {
    WindowEvent close;
    close.type = EVENT_CLOSE;
    MainWndProc(close);
}

void SetMainWindowTitle(const char* title) { SetWindowTitle(title); }

void ScaleWindow(f32 scale, i32 /*repaint*/) {
    i32 width = screen_width;
    i32 height = screen_height;
    if (scale >= 0) {
        width = static_cast<i32>(width * scale);
        height = static_cast<i32>(height * scale);
    }
    SetGameWindowClientSize(width, height);
}

void SetClientSize(i32 width, i32 height, i32 show) {
    SetGameWindowClientSize(width, height);
    if (show) ShowGameWindow(true);
}

void ShowMainWindowMaximized() { MaximizeGameWindow(); }
