// Key numbers. Every key has two: its scan code, which indexes the
// 256-byte keyboard table the game polls each frame, and its virtual-key
// code, which the window's key messages carry for the hot keys.
#pragma once

#include "platform/types.h"

// Scan codes (keyboard table index).
enum : i32 {
    SCAN_ESCAPE = 0x01,
    SCAN_1 = 0x02,  // SCAN_1 .. SCAN_9 follow each other, then SCAN_0
    SCAN_0 = 0x0B,
    SCAN_MINUS = 0x0C,
    SCAN_EQUALS = 0x0D,
    SCAN_BACKSPACE = 0x0E,
    SCAN_TAB = 0x0F,
    SCAN_Q = 0x10,
    SCAN_W = 0x11,
    SCAN_E = 0x12,
    SCAN_R = 0x13,
    SCAN_T = 0x14,
    SCAN_Y = 0x15,
    SCAN_U = 0x16,
    SCAN_I = 0x17,
    SCAN_O = 0x18,
    SCAN_P = 0x19,
    SCAN_LEFT_BRACKET = 0x1A,
    SCAN_RIGHT_BRACKET = 0x1B,
    SCAN_RETURN = 0x1C,
    SCAN_LEFT_CTRL = 0x1D,
    SCAN_A = 0x1E,
    SCAN_S = 0x1F,
    SCAN_D = 0x20,
    SCAN_F = 0x21,
    SCAN_G = 0x22,
    SCAN_H = 0x23,
    SCAN_J = 0x24,
    SCAN_K = 0x25,
    SCAN_L = 0x26,
    SCAN_SEMICOLON = 0x27,
    SCAN_APOSTROPHE = 0x28,
    SCAN_GRAVE = 0x29,
    SCAN_LEFT_SHIFT = 0x2A,
    SCAN_BACKSLASH = 0x2B,
    SCAN_Z = 0x2C,
    SCAN_X = 0x2D,
    SCAN_C = 0x2E,
    SCAN_V = 0x2F,
    SCAN_B = 0x30,
    SCAN_N = 0x31,
    SCAN_M = 0x32,
    SCAN_COMMA = 0x33,
    SCAN_PERIOD = 0x34,
    SCAN_SLASH = 0x35,
    SCAN_RIGHT_SHIFT = 0x36,
    SCAN_KEYPAD_MULTIPLY = 0x37,
    SCAN_LEFT_ALT = 0x38,
    SCAN_SPACE = 0x39,
    SCAN_CAPS_LOCK = 0x3A,
    SCAN_F1 = 0x3B,  // SCAN_F1 .. SCAN_F10 follow each other
    SCAN_F10 = 0x44,
    SCAN_NUM_LOCK = 0x45,
    SCAN_SCROLL_LOCK = 0x46,
    SCAN_KEYPAD_7 = 0x47,
    SCAN_KEYPAD_8 = 0x48,
    SCAN_KEYPAD_9 = 0x49,
    SCAN_KEYPAD_MINUS = 0x4A,
    SCAN_KEYPAD_4 = 0x4B,
    SCAN_KEYPAD_5 = 0x4C,
    SCAN_KEYPAD_6 = 0x4D,
    SCAN_KEYPAD_PLUS = 0x4E,
    SCAN_KEYPAD_1 = 0x4F,
    SCAN_KEYPAD_2 = 0x50,
    SCAN_KEYPAD_3 = 0x51,
    SCAN_KEYPAD_0 = 0x52,
    SCAN_KEYPAD_PERIOD = 0x53,
    SCAN_F11 = 0x57,
    SCAN_F12 = 0x58,
    SCAN_KEYPAD_ENTER = 0x9C,
    SCAN_RIGHT_CTRL = 0x9D,
    SCAN_KEYPAD_DIVIDE = 0xB5,
    SCAN_PRINT_SCREEN = 0xB7,
    SCAN_RIGHT_ALT = 0xB8,
    SCAN_HOME = 0xC7,
    SCAN_UP = 0xC8,
    SCAN_PAGE_UP = 0xC9,
    SCAN_LEFT = 0xCB,
    SCAN_RIGHT = 0xCD,
    SCAN_END = 0xCF,
    SCAN_DOWN = 0xD0,
    SCAN_PAGE_DOWN = 0xD1,
    SCAN_INSERT = 0xD2,
    SCAN_DELETE = 0xD3,
};

// Virtual-key codes (key messages). Letters and digits are their upper-case
// ASCII codes.
enum : i32 {
    VKEY_BACKSPACE = 0x08,
    VKEY_TAB = 0x09,
    VKEY_RETURN = 0x0D,
    VKEY_SHIFT = 0x10,
    VKEY_CONTROL = 0x11,
    VKEY_ALT = 0x12,
    VKEY_CAPS_LOCK = 0x14,
    VKEY_ESCAPE = 0x1B,
    VKEY_SPACE = 0x20,
    VKEY_PAGE_UP = 0x21,
    VKEY_PAGE_DOWN = 0x22,
    VKEY_END = 0x23,
    VKEY_HOME = 0x24,
    VKEY_PRINT_SCREEN = 0x2C,
    VKEY_LEFT = 0x25,
    VKEY_UP = 0x26,
    VKEY_RIGHT = 0x27,
    VKEY_DOWN = 0x28,
    VKEY_INSERT = 0x2D,
    VKEY_DELETE = 0x2E,
    VKEY_KEYPAD_0 = 0x60,  // VKEY_KEYPAD_0 .. VKEY_KEYPAD_9 follow each other
    VKEY_KEYPAD_MULTIPLY = 0x6A,
    VKEY_KEYPAD_PLUS = 0x6B,
    VKEY_KEYPAD_MINUS = 0x6D,
    VKEY_KEYPAD_PERIOD = 0x6E,
    VKEY_KEYPAD_DIVIDE = 0x6F,
    VKEY_F1 = 0x70,  // VKEY_F1 .. VKEY_F12 follow each other
    VKEY_F10 = 0x79,
    VKEY_F12 = 0x7B,
    VKEY_NUM_LOCK = 0x90,
    VKEY_SCROLL_LOCK = 0x91,
    VKEY_SEMICOLON = 0xBA,
    VKEY_EQUALS = 0xBB,
    VKEY_COMMA = 0xBC,
    VKEY_MINUS = 0xBD,
    VKEY_PERIOD = 0xBE,
    VKEY_SLASH = 0xBF,
    VKEY_GRAVE = 0xC0,
    VKEY_LEFT_BRACKET = 0xDB,
    VKEY_BACKSLASH = 0xDC,
    VKEY_RIGHT_BRACKET = 0xDD,
    VKEY_APOSTROPHE = 0xDE,
};

// One key of the keyboard: its numbers and the name scripts use for it
// (lower case: "space", "left", "rctrl", "f1", "a", "kp_plus", ...).
struct KeyInfo {
    i32 sdl_scancode;
    i32 scan;
    i32 vkey;
    const char* name;
};

// The key with this SDL scancode, scan code or name (any letter case);
// null when the game does not know it.
const KeyInfo* KeyFromSdlScancode(i32 sdl_scancode);
const KeyInfo* KeyFromScan(i32 scan);
const KeyInfo* KeyFromName(const char* name);
