/*
 * Formats printf-style messages and routes them by display mode: boxes and title-bar status when
 * windowed, text drawn over the picture in full screen. Setters only store the text and its
 * deadline in shared state; DrawFrameMessages, called per frame, puts it on screen and expires the
 * top message. Quit requests go to stderr and then to the main window as a close message.
 */
#include "shell/messages.h"

#include <cstdarg>
#include <cstdio>

#include "frontend/text.h"
#include "platform/message_box.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace {

constexpr const char* kCaption = "Abu Zelbo";
constexpr int BOX_TEXT_SIZE = 4096;
constexpr int STATUS_TEXT_SIZE = 256;

i32 quit_reason_given = 0;

constexpr TextRect kTopMessageBox = {32, 20, 316, 40};
constexpr TextRect kDebugTextBox = {32, 50, 316, 200};
constexpr i32 TOP_MESSAGE_STYLE = 8;   // white
constexpr i32 DEBUG_TEXT_STYLE = 24;   // white, fixed font

}  // namespace

void RequestQuit(const char* format, ...) {
    // Only the first reason is printed; a null format leaves that chance to a later call. The
    // close message below is sent either way.
    if (format && !quit_reason_given) {
        quit_reason_given = 1;
        char reason[BOX_TEXT_SIZE];
        va_list args;
        va_start(args, format);
        std::vsnprintf(reason, sizeof reason, format, args);
        va_end(args);
        std::fprintf(stderr, "abuzelbo: quitting: %s\n", reason);
    }
    SendCloseMessage();
}

void QuitWithError(const char* text, const char* detail) {
    if (text && detail)
        RequestQuit("%s\n%s", text, detail);
    else if (text)
        RequestQuit("%s", text);
    else
        RequestQuit("%s", "");
}

void ErrorBox(const char* format, ...) {
    char text[BOX_TEXT_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (!fullscreen) ShowMessageBox(true, text, kCaption, BOX_OK);
}

i32 AskOkCancel(const char* format, ...) {
    char text[BOX_TEXT_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // -1 means nobody was asked, since full screen shows no box.
    if (fullscreen) return -1;
    return ShowMessageBox(true, text, kCaption, BOX_OK_CANCEL | BOX_ICON_QUESTION);
}

void ShowStatus(u32 ms, const char* format, ...) {
    char text[STATUS_TEXT_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (fullscreen) {
        // The text is already formatted, so it goes through "%s" lest a percent sign in it be read
        // as a conversion.
        SetTopMessage(ms, "%s", text);
    } else {
        SetMainWindowTitle(text);
        title_restore_time = now_ms + ms;
    }
}

void SetTopMessage(u32 ms, const char* format, ...) {
    if (!format) {
        top_message[0] = 0;
    } else {
        va_list args;
        va_start(args, format);
        std::vsnprintf(top_message, sizeof top_message, format, args);
        va_end(args);
    }
    top_message_until = now_ms + ms;
}

// The time is ignored: the text stays until it is replaced, or cleared by a null format.
void SetDebugText(u32 /*ms*/, const char* format, ...) {
    if (!format) {
        debug_text[0] = 0;
        return;
    }
    va_list args;
    va_start(args, format);
    std::vsnprintf(debug_text, sizeof debug_text, format, args);
    va_end(args);
}

void DrawFrameMessages() {
    if (top_message[0]) {
        DrawStyledText(&kTopMessageBox, top_message, TOP_MESSAGE_STYLE);
        // Tested after drawing, so even a message of 0 ms is seen once. Set at 1000 for 500 ms, it
        // survives a frame at 1500; one at 1516 draws it a last time.
        if (now_ms > top_message_until) top_message[0] = 0;
    }
    if (debug_text[0]) DrawTextBox(&kDebugTextBox, debug_text, DEBUG_TEXT_STYLE);
}
