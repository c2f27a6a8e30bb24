// The raw command line as one string, the way the game has always read it:
// the program path first, then every word, quoted where needed.
#pragma once

#include <string>

// Rebuilds the command line from argc/argv. A word that is empty or holds
// blanks, tabs or double quotes is put in double quotes; quotes inside it
// are written as \" and backslashes before a quote are doubled, so the
// usual splitting rules give the words back unchanged.
void SetCommandLine(int argc, const char* const* argv);
const char* GetCommandLine();

// One word quoted by the rule above.
std::string QuoteCommandWord(const char* word);
