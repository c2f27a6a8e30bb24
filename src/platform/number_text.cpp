#include "platform/number_text.h"

#include <cstdint>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The sign and digits at the start of `text`; *used is how many characters
// they took (0: no digits), *overflowed whether they lie past 64 bits, in
// which case the nearest 64-bit number comes back.
i64 ScanNumber(std::string_view text, std::size_t* used, bool* overflowed) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) at++;
    const std::size_t sign = at;
    i64 n = 0;
    *overflowed = false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; at++) {
        const i64 digit = text[at] - '0';
        // Built on its own side of 0, so even the most negative number fits.
        if (negative ? n < (INT64_MIN + digit) / 10 : n > (INT64_MAX - digit) / 10) *overflowed = true;
        if (*overflowed) continue;
        n = negative ? n * 10 - digit : n * 10 + digit;
    }
    *used = at == sign ? 0 : at;
    if (*overflowed) return negative ? INT64_MIN : INT64_MAX;
    return n;
}

}  // namespace

bool ReadNumber(std::string_view text, i64 low, i64 high, i64* value) {
    std::size_t used = 0;
    bool overflowed = false;
    const i64 n = ScanNumber(text, &used, &overflowed);
    if (used == 0 || used != text.size() || overflowed || n < low || n > high) return false;
    *value = n;
    return true;
}

bool ReadNumber(std::string_view text, int low, int high, int* value) {
    i64 n = 0;
    if (!ReadNumber(text, static_cast<i64>(low), static_cast<i64>(high), &n)) return false;
    *value = static_cast<int>(n);
    return true;
}

bool ReadNumberAtStart(std::string_view text, i64 low, i64 high, i64* value) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    std::size_t used = 0;
    bool overflowed = false;
    const i64 n = ScanNumber(text, &used, &overflowed);
    if (used == 0 || overflowed || n < low || n > high) return false;
    *value = n;
    return true;
}

i64 LeadingNumber(const char* text, i64 low, i64 high) {
    std::string_view rest(text);
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    std::size_t used = 0;
    bool overflowed = false;
    const i64 n = ScanNumber(rest, &used, &overflowed);
    return n < low ? low : n > high ? high : n;
}
