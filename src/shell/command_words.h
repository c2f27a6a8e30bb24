// The words of the command line that change options or the display.
#pragma once

#include "platform/types.h"

constexpr i32 MAX_COMMAND_WORDS = 17;  // the program path and 16 words; more are ignored
constexpr i32 COMMAND_WORD_SIZE = 33;  // a word keeps at most 31 characters

extern char command_words[MAX_COMMAND_WORDS][COMMAND_WORD_SIZE];
extern i32 command_word_count;

// Splits the command line into the word table: white space separates
// words, double quotes group a word and are removed (a backslash before a
// quote makes it a plain character, as the command line is written).
void SplitCommandLine(const char* line);
// The option words and the start letters of the words after the path.
void ApplyCommandLineOptions();
// The start letters alone, again once the window exists. The option words
// act only once, before the launch dialog, so the player's ticks there
// stand; and a display the player chose in the dialog stands over "W".
void ApplyStartLetters(bool display_chosen);
