// The pieces every menu screen is made of: text items, sprite buttons, the
// back, forward and scroll buttons, the click sounds, the timed prompt.
#pragma once

#include "platform/types.h"

// left <= x < right and top <= y < bottom.
struct MenuRect {
    i32 left;
    i32 top;
    i32 right;
    i32 bottom;
};

constexpr i32 MENU_ITEM_HOVERED = 1;
constexpr i32 MENU_ITEM_CLICKED = 2;

// The item under the pointer in this frame and in the last one (all zero:
// none), and whether this frame's was clicked: the click sounds' memory.
extern MenuRect hovered_now;
extern MenuRect hovered_before;
extern i32 clicked_now;

// Shows the panel behind the menus, centred on the play screen.
void ShowCentrePanel();
// Draws a text item; the MENU_ITEM_* bits say what the pointer did.
i32 MenuItem(const MenuRect* rect, const char* text, i32 px, i32 py);
// 1 when the button was clicked (either mouse button).
i32 SpriteButton(i32 x, i32 y, i32 px, i32 py, i32 frame, i32 hover_frame);
// Back, forward (unless forward_mode is NO_FORWARD_BUTTON) and, with
// show_arrows, the scroll buttons, which move first_row by 1 or, for a
// right click, by right_click_step.
void NavigationButtons(i32 show_arrows, i32 back_mode, i32 forward_mode, i32* first_row, i32 right_click_step,
                       i32 page);
// The hover and click sounds; last in every screen that uses the widgets.
void EndMenuFrame();

// Forgets the hover memory.
void ResetMenuWidgets();

using PromptAction = void (*)(i32, i32);
// Asks a yes/no question for `seconds`; Y runs the action with its two
// arguments. Either way the game goes back to return_mode.
void StartPrompt(i32 return_mode, i32 unused, PromptAction action, i32 first, i32 second, i32 seconds,
                 const char* format, ...) __attribute__((format(printf, 7, 8)));
