/*
 * Shows a menu and an About box over a still copy of the game's picture and carries out the
 * command that is clicked. Opening copies the back buffer into frozen; each DrawWindowMenu call
 * puts that copy back, then draws the items and tests the pointer against them in the same pass,
 * so a click is acted on while drawing. window_menu_state selects what is drawn. Clicked entries
 * go through WindowMenuCommand, which also works with the menu closed.
 */
#include "shell/window_menu.h"

#include <algorithm>
#include <cstring>

#include "core/play_area.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/text.h"
#include "input/pointer.h"
#include "platform/keys.h"
#include "shell/main_window.h"

i32 window_menu_state = WINDOW_MENU_CLOSED;

namespace {

constexpr i32 MAX_PICTURE = 640 * 480;  // the largest play area
// Rows of a column touch: the 250% entry spans y 68 to 88 and starts where 300% ends. The longest
// column ends at 48 + 7 * 20 = 188, which has to stay above the menu box's bottom at 194.
constexpr i32 ROW = 20;
constexpr u32 MENU_CLICK_BLOCK_MS = 300;
constexpr i16 FRAME_BANNER = 259;

struct MenuEntry {
    i32 command;
    const char* text;
    TextRect rect;
};

// Three columns: the sizes from the play area up, those below it, and the
// window's own commands.
constexpr MenuEntry kEntries[] = {
    {MENU_SIZE_300, "300%", {24, 48, 94, 48 + ROW}},
    {MENU_SIZE_250, "250%", {24, 48 + ROW, 94, 48 + 2 * ROW}},
    {MENU_SIZE_200, "200%", {24, 48 + 2 * ROW, 94, 48 + 3 * ROW}},
    {MENU_SIZE_150, "150%", {24, 48 + 3 * ROW, 94, 48 + 4 * ROW}},
    {MENU_SIZE_100, "100%", {24, 48 + 4 * ROW, 94, 48 + 5 * ROW}},
    {MENU_SIZE_90, "90%", {108, 48, 178, 48 + ROW}},
    {MENU_SIZE_80, "80%", {108, 48 + ROW, 178, 48 + 2 * ROW}},
    {MENU_SIZE_75, "75%", {108, 48 + 2 * ROW, 178, 48 + 3 * ROW}},
    {MENU_SIZE_70, "70%", {108, 48 + 3 * ROW, 178, 48 + 4 * ROW}},
    {MENU_SIZE_67, "67%", {108, 48 + 4 * ROW, 178, 48 + 5 * ROW}},
    {MENU_SIZE_60, "60%", {108, 48 + 5 * ROW, 178, 48 + 6 * ROW}},
    {MENU_SIZE_50, "50%", {108, 48 + 6 * ROW, 178, 48 + 7 * ROW}},
    {MENU_ABOUT, "About ...", {196, 48, 300, 48 + ROW}},
    {MENU_EXIT, "Exit", {196, 48 + 2 * ROW, 300, 48 + 3 * ROW}},
};

struct SizeCommand {
    i32 command;
    f32 scale;
};
constexpr SizeCommand kSizes[] = {
    {MENU_SIZE_300, 3.0f}, {MENU_SIZE_250, 2.5f}, {MENU_SIZE_200, 2.0f}, {MENU_SIZE_150, 1.5f},
    {MENU_SIZE_100, 1.0f}, {MENU_SIZE_90, 0.9f},  {MENU_SIZE_80, 0.8f},  {MENU_SIZE_75, 0.75f},
    {MENU_SIZE_70, 0.70f}, {MENU_SIZE_67, 0.67f}, {MENU_SIZE_60, 0.60f}, {MENU_SIZE_50, 0.5f},
};

constexpr TextRect kMenuBox = {16, 22, 306, 194};
constexpr TextRect kMenuTitle = {24, 24, 300, 44};
constexpr TextRect kAboutBox = {28, 8, 292, 192};
constexpr TextRect kAboutText = {60, 110, 276, 130};
constexpr TextRect kAboutOk = {140, 160, 180, 180};

// The picture the menu was opened over.
u8 frozen[MAX_PICTURE];
// A size of 0 x 0 means that no picture is held.
i32 frozen_width = 0;
i32 frozen_height = 0;

// Right and bottom are exclusive, so touching rows never both claim the pointer: y = 68 belongs to
// 250%, not to 300%.
bool Inside(const TextRect& r, i32 x, i32 y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

void FillBox(const TextRect& box, u8 fill, u8 edge) {
    // The box is cut to the screen, and the border test below uses the cut right and bottom. On a
    // screen 300 wide, a box reaching to 306 gets its right border at x = 299.
    const i32 right = std::min(box.right, screen_width), bottom = std::min(box.bottom, screen_height);
    for (i32 y = std::max(box.top, 0); y < bottom; y++) {
        u8* row = back_pixels + static_cast<std::size_t>(y) * back_pitch;
        for (i32 x = std::max(box.left, 0); x < right; x++) {
            const bool border = x == box.left || x == right - 1 || y == box.top || y == bottom - 1;
            row[x] = border ? edge : fill;
        }
    }
}

void FreezePicture() {
    // Cleared first, so that a failed lock or a picture too large for the array leaves nothing to
    // restore.
    frozen_width = frozen_height = 0;
    if (!LockBackBuffer()) return;
    if (screen_width * screen_height <= MAX_PICTURE) {
        frozen_width = screen_width;
        frozen_height = screen_height;
        // Copied row by row because the back buffer's rows are back_pitch apart, while the copy is
        // packed at its own width.
        for (i32 y = 0; y < frozen_height; y++)
            std::memcpy(frozen + y * frozen_width, back_pixels + static_cast<std::size_t>(y) * back_pitch,
                        frozen_width);
    }
    UnlockBackBuffer();
}

void RestorePicture() {
    // A copy taken at another screen size does not fit the rows any more; the back buffer then
    // keeps what it holds.
    if (frozen_width != screen_width || frozen_height != screen_height) return;
    for (i32 y = 0; y < frozen_height; y++)
        std::memcpy(back_pixels + static_cast<std::size_t>(y) * back_pitch, frozen + y * frozen_width, frozen_width);
}

// A text item lit under the pointer; true when it was clicked.
bool Item(const TextRect& rect, const char* text, i32 px, i32 py, bool have_pointer) {
    // Without a pointer position px and py are just 0, so have_pointer must be tested before the
    // rectangle.
    const bool over = have_pointer && Inside(rect, px, py);
    DrawStyledText(&rect, text, over ? TEXT_RED : TEXT_BLUE);
    if (!over || mouse_click != 1) return false;
    ConsumeClick(MENU_CLICK_BLOCK_MS);
    return true;
}

void DrawMenu(i32 px, i32 py, bool have_pointer) {
    FillBox(kMenuBox, TextColourIndex(kTextBlack), TextColourIndex(kTextWhite));
    DrawStyledText(&kMenuTitle, "Window size", TEXT_WHITE);
    // The choice is only noted in the loop and carried out after it, so all entries are drawn
    // before a command changes the menu's state or the window's size.
    i32 chosen = 0;
    for (const MenuEntry& entry : kEntries)
        if (Item(entry.rect, entry.text, px, py, have_pointer)) chosen = entry.command;
    // A click beside the menu closes it.
    if (!chosen && have_pointer && mouse_click && !Inside(kMenuBox, px, py)) {
        ConsumeClick(MENU_CLICK_BLOCK_MS);
        CloseWindowMenu();
    }
    if (chosen) WindowMenuCommand(chosen);
}

void DrawAbout(i32 px, i32 py, bool have_pointer) {
    FillBox(kAboutBox, TextColourIndex(kTextBlack), TextColourIndex(kTextWhite));
    DrawSprite(FRAME_BANNER, screen_width / 2, 100, nullptr);
    DrawStyledText(&kAboutText, "Abu Zelbo Version 2.0", TEXT_WHITE);
    if (Item(kAboutOk, "OK", px, py, have_pointer)) window_menu_state = WINDOW_MENU_CLOSED;
}

}  // namespace

void OpenWindowMenu() {
    // Called with the About box up, this closes it too instead of going back to the menu.
    if (window_menu_state != WINDOW_MENU_CLOSED) {
        CloseWindowMenu();
        return;
    }
    // Must come before the first menu drawing, or the menu itself would end up in the saved
    // picture.
    FreezePicture();
    window_menu_state = WINDOW_MENU_OPEN;
    // The press that may still be down belongs to the game's screen.
    mouse_click = 0;
}

void CloseWindowMenu() { window_menu_state = WINDOW_MENU_CLOSED; }

bool WindowMenuShown() { return window_menu_state != WINDOW_MENU_CLOSED; }

void WindowMenuKey(i32 vkey) {
    if (vkey == VKEY_ESCAPE || vkey == VKEY_F10) CloseWindowMenu();
    // Return does nothing in the menu itself, which has no entry selected by keyboard.
    if (vkey == VKEY_RETURN && window_menu_state == WINDOW_ABOUT_BOX) CloseWindowMenu();
}

void DrawWindowMenu() {
    // Putting the picture back each time wipes the last drawing, so nothing of the menu remains
    // around the About box.
    RestorePicture();
    i32 px = 0, py = 0;
    const bool have_pointer = GetPointerPos(&px, &py);
    if (window_menu_state == WINDOW_MENU_OPEN)
        DrawMenu(px, py, have_pointer);
    else if (window_menu_state == WINDOW_ABOUT_BOX)
        DrawAbout(px, py, have_pointer);
}

f32 WindowMenuCommandScale(i32 command) {
    for (const SizeCommand& size : kSizes)
        if (size.command == command) return size.scale;
    // 0 can stand for "no size" because the scales in the table are all above it.
    return 0.0f;
}

bool WindowMenuCommand(i32 command) {
    if (command == MENU_ABOUT) {
        // Coming from the open menu, the copy is already held. Taking it again would save the menu
        // with it, and would lock the back buffer in the middle of DrawWindowMenu, which already
        // needs it locked.
        if (window_menu_state == WINDOW_MENU_CLOSED) FreezePicture();
        window_menu_state = WINDOW_ABOUT_BOX;
        return true;
    }
    if (command == MENU_EXIT) {
        CloseWindowMenu();
        SendCloseMessage();
        return true;
    }
    // For example, 150% gives 1.5, and a play area of 640 x 480 then asks for a client area of 960
    // x 720.
    const f32 scale = WindowMenuCommandScale(command);
    if (scale <= 0.0f) return false;
    CloseWindowMenu();
    ScaleWindow(scale, 1);
    // The sizes from the play area up also show the window; as the menu
    // always did, the smaller ones only resize it.
    if (scale >= 1.0f)
        SetClientSize(static_cast<i32>(screen_width * scale), static_cast<i32>(screen_height * scale), 1);
    return true;
}
