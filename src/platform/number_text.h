// The one reader of decimal numbers in text, for every file format, option
// and word the game, its tools and its tests read.
#pragma once

#include <climits>
#include <string_view>

#include "platform/types.h"

// The whole of `text` as a decimal number from `low` to `high`: an optional
// sign, then digits, and nothing else (no blank, no second number, no NUL
// byte inside it).
bool ReadNumber(std::string_view text, i64 low, i64 high, i64* value);

// The same for an int.
bool ReadNumber(std::string_view text, int low, int high, int* value);

// The number `text` starts with, after any blanks; what follows it is left
// unread. False when there are no digits or the number lies outside
// `low`..`high`.
bool ReadNumberAtStart(std::string_view text, i64 low, i64 high, i64* value);

// The number `text` starts with, read as the C library's atoi reads it
// (blanks skipped, a sign, digits up to the first other character, 0 when
// there are none) but held within `low`..`high` where atoi would overflow.
// For the game's command words, whose rules are atoi's.
i64 LeadingNumber(const char* text, i64 low, i64 high);

// The same within an int's range, where atoi's int is wanted.
inline int LeadingInt(const char* text) { return static_cast<int>(LeadingNumber(text, INT_MIN, INT_MAX)); }
