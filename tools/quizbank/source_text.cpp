#include "source_text.h"

#include <cstdio>

#include "platform/font.h"

namespace {

// Well-formed UTF-8 with at least one character beyond ASCII: a file in
// Windows-1252 with letters beyond ASCII is almost never that.
bool IsUtf8BeyondAscii(const std::string& text) {
    bool beyond = false;
    for (const char* p = text.c_str(); p < text.c_str() + text.size();) {
        const u32 code = NextUtf8(&p);
        if (code == kBadUtf8 || code == 0) return false;  // a zero byte is no text either
        if (code >= 0x80) beyond = true;
    }
    return beyond;
}

}  // namespace

std::string QuizSourceToCp1252(const std::string& text, std::vector<std::string>* faults) {
    if (!IsUtf8BeyondAscii(text)) return text;
    std::string out;
    int line = 1;
    const char* p = text.c_str();
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) p += 3;
    while (p < text.c_str() + text.size()) {
        const char* start = p;
        const u32 code = NextUtf8(&p);
        if (code == '\n') line++;
        const i32 byte = UnicodeToCp1252(code);
        if (byte >= 0) {
            out += static_cast<char>(byte);
            continue;
        }
        char fault[128];
        std::snprintf(fault, sizeof fault, "%d: \"%.*s\" (U+%04X) is not a character of Windows-1252, which the quiz shows",
                      line, static_cast<int>(p - start), start, static_cast<unsigned>(code));
        faults->push_back(fault);
    }
    return out;
}
