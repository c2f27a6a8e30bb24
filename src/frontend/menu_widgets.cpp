/*
 * Draws menu items and sprite buttons and tests them against the pointer in the same call, so a
 * widget lasts only for the frame that calls it. A hovered widget leaves its rectangle in
 * hovered_now and a click sets clicked_now. EndMenuFrame compares that with the last frame to
 * choose a sound, so it has to follow the frame's widgets.
 */
#include "frontend/menu_widgets.h"

#include <cstdarg>
#include <cstdio>

#include "core/game_mode.h"
#include "core/play_area.h"
#include "core/state.h"
#include "graphics/blit.h"
#include "graphics/screen_rect.h"
#include "graphics/text.h"
#include "input/pointer.h"
#include "play/screens.h"
#include "sound/sound.h"

MenuRect hovered_now = {};
MenuRect hovered_before = {};
i32 clicked_now = 0;

namespace {

constexpr u32 MENU_CLICK_BLOCK_MS = 1000;
constexpr u32 BUTTON_CLICK_BLOCK_MS = 120;
constexpr i32 SCROLL_UP_Y = 119;
constexpr i32 ARROW_INSET = 22;
constexpr i32 NAV_Y = 46;
constexpr i32 BACK_X = 12;
constexpr i32 FORWARD_INSET = 12;
constexpr i32 FRAME_UP = 294, FRAME_DOWN = 295, FRAME_UP_HOVER = 296, FRAME_DOWN_HOVER = 297;
constexpr i32 FRAME_BACK = 300, FRAME_BACK_HOVER = 301, FRAME_FORWARD = 302, FRAME_FORWARD_HOVER = 303;

// The right and bottom edges are outside, so stacked rows never share a pixel: y = 120 belongs to
// the row 120..140, not to 100..120.
bool Inside(const MenuRect& r, i32 x, i32 y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

void ShowCentrePanel() { ShowBanner(1); }

i32 MenuItem(const MenuRect* rect, const char* text, i32 px, i32 py) {
    const TextRect box = {rect->left, rect->top, rect->right, rect->bottom};
    if (!Inside(*rect, px, py)) {
        DrawStyledText(&box, text, TEXT_BLUE);
        return 0;
    }
    hovered_now = *rect;
    i32 result = MENU_ITEM_HOVERED;
    // Only the left button chooses an item.
    if (mouse_click == 1) {
        clicked_now = 1;
        ConsumeClick(MENU_CLICK_BLOCK_MS);
        result |= MENU_ITEM_CLICKED;
    }
    DrawStyledText(&box, text, TEXT_RED);
    return result;
}

// Items are told apart by their top edge alone, and a top of 0 means none.
void EndMenuFrame() {
    // A sound once when the pointer comes onto an item; a click in that
    // same frame makes it the busier one.
    if (hovered_now.top != 0 && hovered_now.top != hovered_before.top) {
        if (clicked_now)
            PlayMultiClick();
        else
            PlayBloopClick();
    }
    // A frame without a hovered item stores zeros here, so coming back onto the same item sounds
    // again.
    hovered_before = hovered_now;
    hovered_now = MenuRect{};
    clicked_now = 0;
}

i32 SpriteButton(i32 x, i32 y, i32 px, i32 py, i32 frame, i32 hover_frame) {
    ScreenRect box{};
    // Measured from the normal frame before any swap to the hover frame, so the clickable area
    // does not change under the pointer.
    GetSpriteFrameRect(static_cast<u32>(frame), x, y, &box);
    const MenuRect rect = {box.x1, box.y1, box.x2, box.y2};
    i32 clicked = 0;
    if (Inside(rect, px, py)) {
        frame = hover_frame;
        hovered_now = rect;
        // Either button presses a sprite button.
        if (mouse_click != 0) {
            clicked_now = 1;
            ConsumeClick(BUTTON_CLICK_BLOCK_MS);
            clicked = 1;
        }
    }
    DrawSprite(static_cast<u32>(frame), x, y, nullptr);
    return clicked;
}

// Nothing here limits first_row; keeping it within the table is up to the caller.
void NavigationButtons(i32 show_arrows, i32 back_mode, i32 forward_mode, i32* first_row, i32 right_click_step,
                       i32 page) {
    i32 px = 0, py = 0;
    if (!GetPointerPos(&px, &py)) return;
    // Read before a button takes the click.
    const i32 step = mouse_click < 2 ? 1 : right_click_step;
    if (show_arrows) {
        if (SpriteButton(screen_width - ARROW_INSET, SCROLL_UP_Y, px, py, FRAME_UP, FRAME_UP_HOVER)) *first_row -= step;
        // The arrow moves down with the number of 20-pixel rows: page = 4 puts it at y = 180.
        if (SpriteButton(screen_width - ARROW_INSET, page * 20 + 100, px, py, FRAME_DOWN, FRAME_DOWN_HOVER))
            *first_row += step;
    }
    if (SpriteButton(BACK_X, NAV_Y, px, py, FRAME_BACK, FRAME_BACK_HOVER)) game_mode = back_mode;
    // Tested first, so without a forward mode the button is not even drawn.
    if (forward_mode != NO_FORWARD_BUTTON &&
        SpriteButton(screen_width - FORWARD_INSET, NAV_Y, px, py, FRAME_FORWARD, FRAME_FORWARD_HOVER))
        game_mode = forward_mode;
}

void ResetMenuWidgets() {
    hovered_now = hovered_before = MenuRect{};
    clicked_now = 0;
}
