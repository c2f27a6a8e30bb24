/*
 * Translates a key between the numbering SDL uses, the game's scan codes and virtual-key codes,
 * and the names scripts use. One constant table holds a row per known key, and the three lookups
 * walk that table from the top, each comparing a different column and handing back the whole row.
 * A caller that starts from any one of those columns can therefore read the other numbers from the
 * result. Nothing is built at run time, so the lookups need no setup call and may be used in any
 * order.
 */
#include "platform/keys.h"

#include <SDL.h>
#include <strings.h>


namespace {

// Rows stand in rising scan code order, but the lookups do not depend on it; they need each SDL
// scancode, scan code and name to occur in one row only, since the first match wins. Virtual-key
// codes do repeat: both shifts carry VKEY_SHIFT, and Return and keypad Enter both carry
// VKEY_RETURN, so a virtual-key code alone cannot pick a row. Offsets are used only where codes
// run on: F4 is SCAN_F1 + 3 = 0x3E and VKEY_F1 + 3 = 0x73. Keypad digits run on only as
// virtual-key codes, so their scan codes are named one by one.
constexpr KeyInfo kKeys[] = {
    {SDL_SCANCODE_ESCAPE, SCAN_ESCAPE, VKEY_ESCAPE, "escape"},
    {SDL_SCANCODE_1, SCAN_1 + 0, '1', "1"},
    {SDL_SCANCODE_2, SCAN_1 + 1, '2', "2"},
    {SDL_SCANCODE_3, SCAN_1 + 2, '3', "3"},
    {SDL_SCANCODE_4, SCAN_1 + 3, '4', "4"},
    {SDL_SCANCODE_5, SCAN_1 + 4, '5', "5"},
    {SDL_SCANCODE_6, SCAN_1 + 5, '6', "6"},
    {SDL_SCANCODE_7, SCAN_1 + 6, '7', "7"},
    {SDL_SCANCODE_8, SCAN_1 + 7, '8', "8"},
    {SDL_SCANCODE_9, SCAN_1 + 8, '9', "9"},
    {SDL_SCANCODE_0, SCAN_0, '0', "0"},
    {SDL_SCANCODE_MINUS, SCAN_MINUS, VKEY_MINUS, "minus"},
    {SDL_SCANCODE_EQUALS, SCAN_EQUALS, VKEY_EQUALS, "equals"},
    {SDL_SCANCODE_BACKSPACE, SCAN_BACKSPACE, VKEY_BACKSPACE, "backspace"},
    {SDL_SCANCODE_TAB, SCAN_TAB, VKEY_TAB, "tab"},
    {SDL_SCANCODE_Q, SCAN_Q, 'Q', "q"},
    {SDL_SCANCODE_W, SCAN_W, 'W', "w"},
    {SDL_SCANCODE_E, SCAN_E, 'E', "e"},
    {SDL_SCANCODE_R, SCAN_R, 'R', "r"},
    {SDL_SCANCODE_T, SCAN_T, 'T', "t"},
    {SDL_SCANCODE_Y, SCAN_Y, 'Y', "y"},
    {SDL_SCANCODE_U, SCAN_U, 'U', "u"},
    {SDL_SCANCODE_I, SCAN_I, 'I', "i"},
    {SDL_SCANCODE_O, SCAN_O, 'O', "o"},
    {SDL_SCANCODE_P, SCAN_P, 'P', "p"},
    {SDL_SCANCODE_LEFTBRACKET, SCAN_LEFT_BRACKET, VKEY_LEFT_BRACKET, "leftbracket"},
    {SDL_SCANCODE_RIGHTBRACKET, SCAN_RIGHT_BRACKET, VKEY_RIGHT_BRACKET, "rightbracket"},
    {SDL_SCANCODE_RETURN, SCAN_RETURN, VKEY_RETURN, "return"},
    {SDL_SCANCODE_LCTRL, SCAN_LEFT_CTRL, VKEY_CONTROL, "lctrl"},
    {SDL_SCANCODE_A, SCAN_A, 'A', "a"},
    {SDL_SCANCODE_S, SCAN_S, 'S', "s"},
    {SDL_SCANCODE_D, SCAN_D, 'D', "d"},
    {SDL_SCANCODE_F, SCAN_F, 'F', "f"},
    {SDL_SCANCODE_G, SCAN_G, 'G', "g"},
    {SDL_SCANCODE_H, SCAN_H, 'H', "h"},
    {SDL_SCANCODE_J, SCAN_J, 'J', "j"},
    {SDL_SCANCODE_K, SCAN_K, 'K', "k"},
    {SDL_SCANCODE_L, SCAN_L, 'L', "l"},
    {SDL_SCANCODE_SEMICOLON, SCAN_SEMICOLON, VKEY_SEMICOLON, "semicolon"},
    {SDL_SCANCODE_APOSTROPHE, SCAN_APOSTROPHE, VKEY_APOSTROPHE, "apostrophe"},
    {SDL_SCANCODE_GRAVE, SCAN_GRAVE, VKEY_GRAVE, "grave"},
    {SDL_SCANCODE_LSHIFT, SCAN_LEFT_SHIFT, VKEY_SHIFT, "lshift"},
    {SDL_SCANCODE_BACKSLASH, SCAN_BACKSLASH, VKEY_BACKSLASH, "backslash"},
    {SDL_SCANCODE_Z, SCAN_Z, 'Z', "z"},
    {SDL_SCANCODE_X, SCAN_X, 'X', "x"},
    {SDL_SCANCODE_C, SCAN_C, 'C', "c"},
    {SDL_SCANCODE_V, SCAN_V, 'V', "v"},
    {SDL_SCANCODE_B, SCAN_B, 'B', "b"},
    {SDL_SCANCODE_N, SCAN_N, 'N', "n"},
    {SDL_SCANCODE_M, SCAN_M, 'M', "m"},
    {SDL_SCANCODE_COMMA, SCAN_COMMA, VKEY_COMMA, "comma"},
    {SDL_SCANCODE_PERIOD, SCAN_PERIOD, VKEY_PERIOD, "period"},
    {SDL_SCANCODE_SLASH, SCAN_SLASH, VKEY_SLASH, "slash"},
    {SDL_SCANCODE_RSHIFT, SCAN_RIGHT_SHIFT, VKEY_SHIFT, "rshift"},
    {SDL_SCANCODE_KP_MULTIPLY, SCAN_KEYPAD_MULTIPLY, VKEY_KEYPAD_MULTIPLY, "kp_multiply"},
    {SDL_SCANCODE_LALT, SCAN_LEFT_ALT, VKEY_ALT, "lalt"},
    {SDL_SCANCODE_SPACE, SCAN_SPACE, VKEY_SPACE, "space"},
    {SDL_SCANCODE_CAPSLOCK, SCAN_CAPS_LOCK, VKEY_CAPS_LOCK, "capslock"},
    {SDL_SCANCODE_F1, SCAN_F1 + 0, VKEY_F1 + 0, "f1"},
    {SDL_SCANCODE_F2, SCAN_F1 + 1, VKEY_F1 + 1, "f2"},
    {SDL_SCANCODE_F3, SCAN_F1 + 2, VKEY_F1 + 2, "f3"},
    {SDL_SCANCODE_F4, SCAN_F1 + 3, VKEY_F1 + 3, "f4"},
    {SDL_SCANCODE_F5, SCAN_F1 + 4, VKEY_F1 + 4, "f5"},
    {SDL_SCANCODE_F6, SCAN_F1 + 5, VKEY_F1 + 5, "f6"},
    {SDL_SCANCODE_F7, SCAN_F1 + 6, VKEY_F1 + 6, "f7"},
    {SDL_SCANCODE_F8, SCAN_F1 + 7, VKEY_F1 + 7, "f8"},
    {SDL_SCANCODE_F9, SCAN_F1 + 8, VKEY_F1 + 8, "f9"},
    {SDL_SCANCODE_F10, SCAN_F10, VKEY_F1 + 9, "f10"},
    {SDL_SCANCODE_NUMLOCKCLEAR, SCAN_NUM_LOCK, VKEY_NUM_LOCK, "numlock"},
    {SDL_SCANCODE_SCROLLLOCK, SCAN_SCROLL_LOCK, VKEY_SCROLL_LOCK, "scrolllock"},
    {SDL_SCANCODE_KP_7, SCAN_KEYPAD_7, VKEY_KEYPAD_0 + 7, "kp_7"},
    {SDL_SCANCODE_KP_8, SCAN_KEYPAD_8, VKEY_KEYPAD_0 + 8, "kp_8"},
    {SDL_SCANCODE_KP_9, SCAN_KEYPAD_9, VKEY_KEYPAD_0 + 9, "kp_9"},
    {SDL_SCANCODE_KP_MINUS, SCAN_KEYPAD_MINUS, VKEY_KEYPAD_MINUS, "kp_minus"},
    {SDL_SCANCODE_KP_4, SCAN_KEYPAD_4, VKEY_KEYPAD_0 + 4, "kp_4"},
    {SDL_SCANCODE_KP_5, SCAN_KEYPAD_5, VKEY_KEYPAD_0 + 5, "kp_5"},
    {SDL_SCANCODE_KP_6, SCAN_KEYPAD_6, VKEY_KEYPAD_0 + 6, "kp_6"},
    {SDL_SCANCODE_KP_PLUS, SCAN_KEYPAD_PLUS, VKEY_KEYPAD_PLUS, "kp_plus"},
    {SDL_SCANCODE_KP_1, SCAN_KEYPAD_1, VKEY_KEYPAD_0 + 1, "kp_1"},
    {SDL_SCANCODE_KP_2, SCAN_KEYPAD_2, VKEY_KEYPAD_0 + 2, "kp_2"},
    {SDL_SCANCODE_KP_3, SCAN_KEYPAD_3, VKEY_KEYPAD_0 + 3, "kp_3"},
    {SDL_SCANCODE_KP_0, SCAN_KEYPAD_0, VKEY_KEYPAD_0, "kp_0"},
    {SDL_SCANCODE_KP_PERIOD, SCAN_KEYPAD_PERIOD, VKEY_KEYPAD_PERIOD, "kp_period"},
    {SDL_SCANCODE_F11, SCAN_F11, VKEY_F1 + 10, "f11"},
    {SDL_SCANCODE_F12, SCAN_F12, VKEY_F12, "f12"},
    {SDL_SCANCODE_KP_ENTER, SCAN_KEYPAD_ENTER, VKEY_RETURN, "kp_enter"},
    {SDL_SCANCODE_RCTRL, SCAN_RIGHT_CTRL, VKEY_CONTROL, "rctrl"},
    {SDL_SCANCODE_KP_DIVIDE, SCAN_KEYPAD_DIVIDE, VKEY_KEYPAD_DIVIDE, "kp_divide"},
    {SDL_SCANCODE_RALT, SCAN_RIGHT_ALT, VKEY_ALT, "ralt"},
    {SDL_SCANCODE_PRINTSCREEN, SCAN_PRINT_SCREEN, VKEY_PRINT_SCREEN, "printscreen"},
    {SDL_SCANCODE_HOME, SCAN_HOME, VKEY_HOME, "home"},
    {SDL_SCANCODE_UP, SCAN_UP, VKEY_UP, "up"},
    {SDL_SCANCODE_PAGEUP, SCAN_PAGE_UP, VKEY_PAGE_UP, "pageup"},
    {SDL_SCANCODE_LEFT, SCAN_LEFT, VKEY_LEFT, "left"},
    {SDL_SCANCODE_RIGHT, SCAN_RIGHT, VKEY_RIGHT, "right"},
    {SDL_SCANCODE_END, SCAN_END, VKEY_END, "end"},
    {SDL_SCANCODE_DOWN, SCAN_DOWN, VKEY_DOWN, "down"},
    {SDL_SCANCODE_PAGEDOWN, SCAN_PAGE_DOWN, VKEY_PAGE_DOWN, "pagedown"},
    {SDL_SCANCODE_INSERT, SCAN_INSERT, VKEY_INSERT, "insert"},
    {SDL_SCANCODE_DELETE, SCAN_DELETE, VKEY_DELETE, "delete"},
};

}  // namespace

// Takes SDL's own numbering, which overlaps the game's scan codes without agreeing with them: 4 is
// the A key to SDL, while scan code 4 is SCAN_1 + 2, the "3" key. Passing the wrong kind of number
// therefore finds a wrong key instead of failing.
const KeyInfo* KeyFromSdlScancode(i32 sdl_scancode) {
    for (const KeyInfo& key : kKeys)
        if (key.sdl_scancode == sdl_scancode) return &key;
    // Reached for keys without a row, SDL_SCANCODE_UNKNOWN among them, so callers must test the
    // result before reading its fields.
    return nullptr;
}

// Tells left from right where the virtual-key code cannot: 0x1D gives the "lctrl" row and 0x9D the
// "rctrl" row, though both carry VKEY_CONTROL. The pointer leads into the constant table, so it
// stays valid for the whole run and must not be freed.
const KeyInfo* KeyFromScan(i32 scan) {
    for (const KeyInfo& key : kKeys)
        if (key.scan == scan) return &key;
    // The scan codes have gaps, so a number inside the table's range can still end here: 0x54 lies
    // between keypad period (0x53) and F11 (0x57) and has no row. Neither has 0.
    return nullptr;
}

// Compares whole names, so "F1" finds "f1" and not "f10", and an empty string matches no row.
const KeyInfo* KeyFromName(const char* name) {
    // strcasecmp must not be given a null pointer, so a missing name is answered as an unknown
    // key.
    if (!name) return nullptr;
    for (const KeyInfo& key : kKeys)
        if (strcasecmp(key.name, name) == 0) return &key;
    return nullptr;
}
