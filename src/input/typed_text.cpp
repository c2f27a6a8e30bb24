/*
 * Queues typed characters between the text events that bring them and the reader that takes them
 * one by one, oldest first.
 */
#include "input/typed_text.h"

#include <cstring>

#include "platform/font.h"

namespace {

char waiting[TYPED_TEXT_SIZE];
i32 count = 0;
bool refused = false;

}  // namespace

bool NameCharacter(char c) {
    const u8 byte = static_cast<u8>(c);
    if (byte >= 0x80) {
        // The code page's printable characters; not its gaps, the
        // no-break space or the soft hyphen, which look like nothing.
        return Cp1252ToUnicode(byte) >= 0xA0 && byte != 0xA0 && byte != 0xAD;
    }
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // The test for 0 is needed because strchr also finds the terminator of its string.
    return c != 0 && std::strchr(" -=[]\\,./*", c) != nullptr;
}

void AddTypedText(const char* utf8) {
    if (!utf8) return;
    for (const char* p = utf8;;) {
        const u32 code = NextUtf8(&p);
        if (code == 0) break;
        // Malformed UTF-8 is treated like a character the code page lacks: both set the refused
        // flag.
        const i32 byte = code == kBadUtf8 ? -1 : UnicodeToCp1252(code);
        if (byte < 0) {
            refused = true;
            continue;
        }
        const char c = static_cast<char>(byte);
        // A character dropped here, unfit for a name or past a full queue, does not set refused.
        if (NameCharacter(c) && count < TYPED_TEXT_SIZE) waiting[count++] = c;
    }
}

char TakeTypedChar() {
    if (count == 0) return 0;
    const char c = waiting[0];
    std::memmove(waiting, waiting + 1, static_cast<std::size_t>(count - 1));
    count--;
    return c;
}

bool TakeRefusedTyped() {
    const bool was = refused;
    refused = false;
    return was;
}

void ClearTypedText() {
    count = 0;
    refused = false;
}
