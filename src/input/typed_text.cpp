#include "input/typed_text.h"

#include <cstring>

namespace {

char waiting[TYPED_TEXT_SIZE];
i32 count = 0;

}  // namespace

bool NameCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::strchr(" -=[]\\,./*", c) != nullptr;
}

void AddTypedText(const char* utf8) {
    // Bytes of characters outside ASCII are all 0x80 or more, so no part of
    // one can pass as a name character.
    for (const char* p = utf8; p && *p; p++)
        if (NameCharacter(*p) && count < TYPED_TEXT_SIZE) waiting[count++] = *p;
}

char TakeTypedChar() {
    if (count == 0) return 0;
    const char c = waiting[0];
    std::memmove(waiting, waiting + 1, static_cast<std::size_t>(count - 1));
    count--;
    return c;
}

void ClearTypedText() { count = 0; }
