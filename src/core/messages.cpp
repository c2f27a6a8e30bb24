/*
 * Formats printf-style texts into fixed buffers and sends them to stderr, a message box, the
 * window title or the text over the play screen, often depending on fullscreen. The calls that end
 * the game meet in RequestQuit, which logs a reason and then calls close_request_handler. Overlong
 * texts are cut to their buffer.
 */
#include "core/messages.h"

#include <cstdarg>
#include <cstdio>

#include "core/state.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace {

constexpr const char* kCaption = "Abu Zelbo";
constexpr int BOX_TEXT_SIZE = 4096;
constexpr int STATUS_TEXT_SIZE = 256;

i32 quit_reason_given = 0;

}  // namespace

void (*close_request_handler)() = nullptr;

void RequestQuit(const char* format, ...) {
    // Only the first reason is logged; later requests still reach the handler below.
    if (format && !quit_reason_given) {
        quit_reason_given = 1;
        char reason[BOX_TEXT_SIZE];
        va_list args;
        va_start(args, format);
        std::vsnprintf(reason, sizeof reason, format, args);
        va_end(args);
        std::fprintf(stderr, "abuzelbo: quitting: %s\n", reason);
    }
    if (close_request_handler) close_request_handler();
}

void QuitWithError(const char* text, const char* detail) {
    // The texts go in as arguments, so a percent sign in them is printed and not read as a format.
    if (text && detail)
        RequestQuit("%s\n%s", text, detail);
    else if (text)
        RequestQuit("%s", text);
    else
        RequestQuit("%s", "");
}

void StopWithError(const char* format, ...) {
    if (error_stop) return;
    // Set before the box opens, so a further error raised while it is up returns at once.
    error_stop = 1;
    char text[BOX_TEXT_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // A run without a display prints the box on stderr.
    ShowMessageBox(true, text, kCaption, BOX_OK);
    // The box has already told the reason, so none is passed on.
    RequestQuit(nullptr);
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
    if (fullscreen) return -1;
    return ShowMessageBox(true, text, kCaption, BOX_OK_CANCEL | BOX_ICON_QUESTION);
}

void SetWindowTitle(const char* text) {
    bool blank = true;
    // A null, empty or all-space text leaves blank true.
    for (const char* p = text; p && *p; p++)
        if (*p != ' ') blank = false;
    SetGameWindowTitle(blank ? kCaption : text);
}

void ShowStatus(u32 ms, const char* format, ...) {
    char text[STATUS_TEXT_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (fullscreen) {
        // top_message holds 128 bytes, so a status of 200 characters keeps its first 127 here,
        // while the title could show them all.
        SetTopMessage(ms, "%s", text);
    } else {
        SetWindowTitle(text);
        // Only the time is noted here; the title itself stays until other code acts on it.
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
