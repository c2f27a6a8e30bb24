/*
 * Joins the argument words into one string, quoting each word that needs it, and keeps the result
 * for later reads.
 */
#include "platform/command_line.h"

#include <cstring>

namespace {

std::string command_line;

bool NeedsQuotes(const char* word) {
    if (!word[0]) return true;
    return std::strpbrk(word, " \t\n\v\"") != nullptr;
}

}  // namespace

std::string QuoteCommandWord(const char* word) {
    if (!NeedsQuotes(word)) return word;
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (const char* p = word; *p; p++) {
        if (*p == '\\') {
            backslashes++;
            continue;
        }
        if (*p == '"') {
            // One backslash before a quote becomes three: two stand for the backslash, the third
            // escapes the quote.
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += *p;
    }
    // Backslashes before the closing quote are doubled so it stays a quote.
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

void SetCommandLine(int argc, const char* const* argv) {
    command_line.clear();
    for (int i = 0; i < argc; i++) {
        if (i > 0) command_line += ' ';
        command_line += QuoteCommandWord(argv[i] ? argv[i] : "");
    }
}

// The pointer is good only until the next SetCommandLine, which rebuilds the string.
const char* GetCommandLine() { return command_line.c_str(); }
