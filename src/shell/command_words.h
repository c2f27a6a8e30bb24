// The words of the command line that change options.
#pragma once

// Splits the command line into the word table.
void SplitCommandLine(const char* line);
// The option words and the start letters.
void ApplyCommandLineOptions();
