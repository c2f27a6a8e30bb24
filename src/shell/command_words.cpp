/*
 * Splits a command line into a fixed table of words and lets those words set option globals.
 * SplitCommandLine has to run first, because both apply functions read the table it fills, from
 * word 1 on, past the program path. An option is found wherever it stands inside a word, a start
 * letter only at the word's beginning, so one word can do both. Words that do not fit in the table
 * are dropped.
 */
#include "shell/command_words.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/frame_timing.h"
#include "core/options.h"
#include "core/state.h"
#include "graphics/present.h"
#include "platform/number_text.h"

char command_words[MAX_COMMAND_WORDS][COMMAND_WORD_SIZE];
i32 command_word_count = 0;

namespace {

constexpr std::size_t WORD_KEEPS = 31;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void AddWord(const std::string& word) {
    if (command_word_count >= MAX_COMMAND_WORDS) return;
    std::strncpy(command_words[command_word_count], word.substr(0, WORD_KEEPS).c_str(), COMMAND_WORD_SIZE - 1);
    command_words[command_word_count][COMMAND_WORD_SIZE - 1] = 0;
    command_word_count++;
}

// The number after `key` in `word`, as atoi reads it but without overflow.
i32 NumberAfter(const char* word, const char* key) {
    // The caller must have found the key in the word already, as strstr gives null otherwise.
    return static_cast<i32>(LeadingNumber(std::strstr(word, key) + std::strlen(key), INT32_MIN, INT32_MAX));
}

void ApplyOptionWord(const char* word) {
    char lower[COMMAND_WORD_SIZE];
    std::size_t i = 0;
    for (; word[i] && i + 1 < sizeof lower; i++) lower[i] = static_cast<char>(std::tolower(static_cast<u8>(word[i])));
    lower[i] = 0;
    // A search inside the word, not a comparison, so a leading "-" or "/" does no harm.
    if (std::strstr(lower, "namaz=0")) skip_salat = 1;
    if (std::strstr(lower, "softblit=")) soft_blit = NumberAfter(lower, "softblit=");
    if (std::strstr(lower, "mouseadjust=0")) mouse_adjust = 0;
    if (std::strstr(lower, "auto=0")) auto_speed = 0;
}

// The start letter, after one "-", "/" or "\".
void ApplyStartLetter(const char* word, bool display_chosen) {
    char letter = word[0];
    // Only one prefix character is skipped and the rest of the word is not looked at: "-window"
    // counts as W, while "--w" does nothing.
    if (letter == '-' || letter == '/' || letter == '\\') letter = word[1];
    switch (std::toupper(static_cast<u8>(letter))) {
        case 'W':
            if (!display_chosen) fullscreen = 0;
            break;
        case 'Y':
            async_blit = 1;
            break;
        default:
            break;
    }
}

}  // namespace

void SplitCommandLine(const char* line) {
    std::memset(command_words, 0, sizeof command_words);
    command_word_count = 0;
    if (!line) return;
    const char* p = line;
    while (*p) {
        while (IsBlank(*p)) p++;
        if (!*p) break;
        std::string word;
        bool quoted = false;
        for (; *p && (quoted || !IsBlank(*p)); p++) {
            if (*p == '\\') {
                std::size_t backslashes = 0;
                while (p[backslashes] == '\\') backslashes++;
                // Backslashes are special only in front of a quote: each pair gives one, and an
                // odd one left over makes the quote plain. Three and a quote give one backslash
                // and a plain quote; two and a quote give one backslash, and the quote then opens
                // or closes a group below.
                if (p[backslashes] == '"') {
                    word.append(backslashes / 2, '\\');
                    p += backslashes;
                    if (backslashes % 2) {
                        word += '"';
                        continue;
                    }
                } else {
                    word.append(backslashes, '\\');
                    p += backslashes - 1;
                    continue;
                }
            }
            if (*p == '"') {
                quoted = !quoted;
                continue;
            }
            word += *p;
        }
        // An empty pair of quotes still makes a word, an empty one, and takes a place in the
        // table.
        AddWord(word);
    }
}

void ApplyCommandLineOptions() {
    for (i32 i = 1; i < command_word_count; i++) {
        ApplyOptionWord(command_words[i]);
        ApplyStartLetter(command_words[i], false);
    }
}

void ApplyStartLetters(bool display_chosen) {
    for (i32 i = 1; i < command_word_count; i++) ApplyStartLetter(command_words[i], display_chosen);
}
