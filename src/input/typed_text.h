// Characters typed on the keyboard, as its layout gives them: the name
// entry reads them, so a player types the letter printed on the key.
#pragma once

#include "platform/types.h"

constexpr i32 TYPED_TEXT_SIZE = 64;  // characters waiting at most; more are dropped

// Keeps the characters of a text event (UTF-8) for the next frame's reader.
// Only the characters a player name can hold are kept: letters and digits
// of the English alphabet, the blank and - = [ ] \ , . / *.
void AddTypedText(const char* utf8);
// The next character waiting, or 0.
char TakeTypedChar();
// Forgets everything waiting.
void ClearTypedText();
// True for a character a player name can hold.
bool NameCharacter(char c);
