// Gamepads through SDL's game controller mappings (its own list, plus
// SDL_GAMECONTROLLERCONFIG from the environment), plugged in and out while
// the game runs. A pad plays as the keyboard does: its buttons and stick
// press the game's keys, in the same keyboard table and key events:
// d-pad and left stick walk (arrow keys), A jumps (Space), X or B throws
// (Right Ctrl), Y bursts (Z), Start pauses (Escape). In pointer mode (the
// menus and the quiz) the stick moves the pointer instead and A clicks.
#pragma once

#include "platform/types.h"

// Opens the game controller subsystem (once); the pads plugged in then
// arrive as plug-in events. Reading SDL's list of pad mappings and
// looking for devices costs as much as a fifth of the game's own start,
// so the game asks only once its first picture is up.
void StartGamepads();

// Pads held open now.
i32 GamepadCount();

// The stick and A drive the pointer (on) or walk and jump (off).
void SetGamepadPointerMode(bool on);
bool GamepadPointerMode();
// The left stick's push, -1..1 each way, 0 inside the dead zone.
void GamepadStick(f32* x, f32* y);

// A pad made of software, for tests and scripted runs: it behaves as a
// plugged-in standard pad. Buttons by name: "a", "b", "x", "y", "start",
// "back", "left", "right", "up", "down" (the d-pad).
bool AttachVirtualGamepad();
void DetachVirtualGamepad();
bool SetVirtualGamepadButton(const char* name, bool down);
// The left stick, -32768..32767 each way.
bool SetVirtualGamepadStick(i32 x, i32 y);
