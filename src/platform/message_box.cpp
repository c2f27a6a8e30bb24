#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/sdl_window.h"

namespace {

MessageBoxHandler box_handler = nullptr;

}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) { box_handler = handler; }

i32 PrintMessageBox(const char* text, const char* caption, i32 /*style*/) {
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return ANSWER_OK;
}

i32 ShowMessageBox(bool over_window, const char* text, const char* caption, i32 style) {
    if (box_handler) return box_handler(text, caption, style);

    const bool ask = (style & BOX_OK_CANCEL) != 0;
    SDL_MessageBoxButtonData buttons[2] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, ANSWER_OK, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, ANSWER_CANCEL, "Cancel"},
    };
    if (!ask) buttons[0].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;

    SDL_MessageBoxData box = {};
    box.flags = (style & BOX_ICON_QUESTION) ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
    box.window = over_window ? GameSdlWindow() : nullptr;
    box.title = caption ? caption : "";
    box.message = text ? text : "";
    box.numbuttons = ask ? 2 : 1;
    box.buttons = buttons;

    int answer = ANSWER_CANCEL;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        // No way to ask (no display at all): say it on the terminal instead
        // and take the safe answer.
        PrintMessageBox(text, caption, style);
        return ask ? ANSWER_CANCEL : ANSWER_OK;
    }
    // Closing the box without a button counts as Cancel.
    return answer == ANSWER_OK ? ANSWER_OK : ANSWER_CANCEL;
}
