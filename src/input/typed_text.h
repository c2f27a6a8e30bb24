// Characters typed on the keyboard, as its layout gives them: the name
// entry reads them, so a player types the letter printed on the key.
#pragma once

#include "platform/types.h"

constexpr i32 TYPED_TEXT_SIZE = 64;  // characters waiting at most; more are dropped

// Keeps the characters of a text event (UTF-8) for the next frame's reader,
// in Windows-1252, the code page of the names and the fonts. Only the
// characters a player name can hold are kept (NameCharacter); one the code
// page lacks is left out and counted (TakeRefusedTyped).
void AddTypedText(const char* utf8);
// The next character waiting, or 0.
char TakeTypedChar();
// Whether a character was left out for lack of a Windows-1252 form since
// the last call.
bool TakeRefusedTyped();
// Forgets everything waiting.
void ClearTypedText();
// True for a character a player name can hold: letters and digits of the
// English alphabet, the blank and - = [ ] \ , . / * (the keys of a plain
// keyboard), and every letter or sign of Windows-1252 beyond ASCII
// (é, ü, ñ, ç, ø...), which other layouts type.
bool NameCharacter(char c);
