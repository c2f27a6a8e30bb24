// The game window's events, as the messages its window procedure handles.
// Scripted input (headless runs, tests) is posted into the same queue, so
// it takes exactly the path of real input.
#pragma once

#include "platform/types.h"

enum WindowEventType : i32 {
    EVENT_ACTIVATE,     // the application became active (active = 1) or inactive (0)
    EVENT_PAINT,        // (part of) the window must be drawn again
    EVENT_CLOSE,        // the user asked to close the window
    EVENT_QUIT,         // the system asks the program to end
    EVENT_KEY_DOWN,     // scan, vkey; repeats while the key is held
    EVENT_KEY_UP,       // scan, vkey
    EVENT_MOUSE_MOVE,   // x, y in client pixels
    EVENT_BUTTON_DOWN,  // button: 1 left, 2 right; x, y
    EVENT_BUTTON_UP,    // button; x, y
    EVENT_SIZE,         // width, height: the new client size
    EVENT_MOVE,         // x, y: the client area's new top-left corner
    EVENT_TEXT,         // text: characters typed, as the keyboard layout gives them (UTF-8)
};

constexpr int EVENT_TEXT_SIZE = 32;

struct WindowEvent {
    WindowEventType type = EVENT_PAINT;
    i32 active = 0;
    i32 scan = 0;
    i32 vkey = 0;
    i32 button = 0;
    i32 x = 0;
    i32 y = 0;
    i32 width = 0;
    i32 height = 0;
    i32 alt = 0;  // key events: an Alt key was held
    char text[EVENT_TEXT_SIZE] = {};
};

// True when an event is waiting (the system's queue is read first).
bool WindowEventWaiting();
// Takes the next event; false when none is waiting.
bool NextWindowEvent(WindowEvent* event);
// Waits up to ms milliseconds for an event; true when one is waiting.
bool WaitForWindowEvent(i32 ms);

// The keyboard table: 256 bytes by scan code, 0x80 for a key that is down
// after the events handled so far, 0 otherwise. Every key reads as up once
// the application is inactive.
void ReadKeyboardTable(u8 table[256]);

// The keyboard as a device the game holds. Acquiring it succeeds only while
// the game's window has the focus, and losing the focus loses it: the next
// read fails until the game acquires it again.
bool AcquireKeyboard();
void UnacquireKeyboard();
// Copies the keyboard table; false, with the table untouched, while the
// device is not held.
bool ReadKeyboard(u8 table[256]);

// Typed characters arrive as EVENT_TEXT only while text entry is on.
void EnableTextInput(bool on);

// Scripted input. Each call queues one event as the system would send it.
bool PostKey(i32 scan, bool down);
bool PostPointerMove(i32 x, i32 y);
bool PostButton(i32 button, bool down, i32 x, i32 y);
bool PostCloseRequest();
bool PostActivate(bool active);
// Characters typed (UTF-8, cut to what one event holds).
bool PostText(const char* text);

// While a demo plays, the player's own keys, pointer, pad and focus changes
// are dropped before they touch any state, so only the posted input steers
// the game; closing the window, painting and resizing still get through.
void ShutLiveInput(bool shut);
