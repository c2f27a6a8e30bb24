/*
 * Draws the top message and the debug text, each only while its buffer holds text, and ends the
 * top message when its time is up.
 */
#include "shell/frame_messages.h"

#include "core/state.h"
#include "graphics/text.h"

namespace {

constexpr TextRect kTopMessageBox = {32, 20, 316, 40};
constexpr TextRect kDebugTextBox = {32, 50, 316, 200};
constexpr i32 TOP_MESSAGE_STYLE = 8;   // white
constexpr i32 DEBUG_TEXT_STYLE = 24;   // white, fixed font

}  // namespace

void DrawFrameMessages() {
    if (top_message[0]) {
        DrawStyledText(&kTopMessageBox, top_message, TOP_MESSAGE_STYLE);
        // Checked after drawing, so even an overdue message is seen once.
        if (now_ms > top_message_until) top_message[0] = 0;
    }
    if (debug_text[0]) DrawTextBox(&kDebugTextBox, debug_text, DEBUG_TEXT_STYLE);
}
