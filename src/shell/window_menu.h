// The window's own menu: the twelve window sizes, About and Exit. SDL
// windows have no menu bar, so F10 opens it over the picture, drawn in the
// game's style; the game stands still while it is open, as it would while
// a menu of the desktop is held open. About shows the game's name and
// version with its banner.
#pragma once

#include "platform/types.h"

// Menu command numbers.
enum : i32 {
    MENU_ABOUT = 0x68,
    MENU_EXIT = 0x69,
    MENU_SIZE_300 = 0x8029,
    MENU_SIZE_250 = 0x8028,
    MENU_SIZE_200 = 0x8026,
    MENU_SIZE_150 = 0x8027,
    MENU_SIZE_100 = 0x800B,
    MENU_SIZE_90 = 0x800F,
    MENU_SIZE_80 = 0x8010,
    MENU_SIZE_75 = 0x800C,
    MENU_SIZE_70 = 0x8011,
    MENU_SIZE_67 = 0x800D,
    MENU_SIZE_60 = 0x8012,
    MENU_SIZE_50 = 0x800E,
};

enum WindowMenuState : i32 {
    WINDOW_MENU_CLOSED,
    WINDOW_MENU_OPEN,
    WINDOW_ABOUT_BOX,
};
extern i32 window_menu_state;

// Opens the menu over the picture last drawn (F10); F10 again closes it.
void OpenWindowMenu();
void CloseWindowMenu();
bool WindowMenuShown();
// A key while the menu or the About box is shown: Esc and F10 close them,
// Return closes the About box.
void WindowMenuKey(i32 vkey);
// Instead of the game's frame while the menu is shown: the frozen picture
// with the menu or the About box over it, and the pointer's clicks on them.
// Needs the back buffer locked.
void DrawWindowMenu();
// Carries out a menu command; false for a number that is none.
bool WindowMenuCommand(i32 command);
// The scale a size command sets, or 0 when the command is not a size.
f32 WindowMenuCommandScale(i32 command);
