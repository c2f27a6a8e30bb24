#include "graphics/sprite_bank.h"

#include <strings.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/messages.h"
#include "graphics/iff.h"
#include "platform/paths.h"

SpriteBank sprite_bank;

namespace {

constexpr int OFFSET_LINE_CHARS = 159;  // longer lines are read in pieces of this many
constexpr u32 NUMBER_CAP = 1000000;     // larger numbers are no place on any sheet

std::vector<u8> bank_data;
std::vector<u32> bank_offsets;
char last_error[512];

void PutI16(std::vector<u8>& out, i32 v) {
    out.push_back(static_cast<u8>(v & 0xFF));
    out.push_back(static_cast<u8>((v >> 8) & 0xFF));
}

void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(last_error, sizeof last_error, format, args);
    va_end(args);
    ErrorBox("%s", last_error);
}

FILE* OpenDataFile(const char* name) {
    if (std::strchr(name, '/')) return std::fopen(name, "rb");
    char path[4096];
    return FindDataFile(name, path, sizeof path) ? std::fopen(path, "rb") : nullptr;
}

// Reads up to four unsigned numbers separated by anything that is not a
// digit. Returns how many were found.
int ReadFrameNumbers(const char* line, i64 numbers[4]) {
    int found = 0;
    const char* p = line;
    while (found < 4) {
        while (*p && (*p < '0' || *p > '9')) p++;
        if (!*p) break;
        u32 value = 0;
        for (; *p >= '0' && *p <= '9'; p++)
            if (value < NUMBER_CAP) value = value * 10 + static_cast<u32>(*p - '0');
        numbers[found++] = value;
    }
    return found;
}

struct FrameRect {
    i64 x1, y1, x2, y2;
};

// A frame must lie inside the sheet with its marker row under it, and be
// narrow enough for the byte-sized row records.
bool CheckFrameRect(const FrameRect& r, const IffImage& sheet, const char* off_name, int line, int frame) {
    const char* fault = nullptr;
    if (r.x2 < r.x1 || r.y2 < r.y1)
        fault = "has its corners the wrong way round";
    else if (r.x1 < 0 || r.y1 < 0 || r.x2 >= sheet.width || r.y2 >= sheet.height)
        fault = "lies outside the sheet";
    else if (r.x2 - r.x1 + 1 > MAX_FRAME_WIDTH)
        fault = "is wider than 255 pixels";
    else if (r.y2 + 1 >= sheet.height)
        fault = "has no marker row inside the sheet";
    if (!fault) return true;
    Fail("%s line %d: frame %d (%lld,%lld)-(%lld,%lld) %s (the sheet is %d x %d)", off_name, line, frame,
         static_cast<long long>(r.x1), static_cast<long long>(r.y1), static_cast<long long>(r.x2),
         static_cast<long long>(r.y2), fault, sheet.width, sheet.height);
    return false;
}

// Appends the frame record for a rectangle already checked against the sheet.
void EncodeFrame(const FrameRect& r, const IffImage& sheet, u8 dot_colour) {
    const int width = static_cast<int>(r.x2 - r.x1 + 1);
    const int height = static_cast<int>(r.y2 - r.y1 + 1);
    const std::size_t start = bank_data.size();
    bank_offsets.push_back(static_cast<u32>(start));
    bank_data.resize(start + SPRITE_FRAME_HEADER);

    int margins = 0;
    for (i64 y = r.y1; y <= r.y2; y++) {
        const u8* row = sheet.pixels + y * sheet.stride + r.x1;
        int first = 0;
        while (first < width && row[first] == 0) first++;
        int last = width - 1;
        while (last >= first && row[last] == 0) last--;
        const int count = first < width ? last - first + 1 : 0;
        const int skip = count ? first : 0;
        bank_data.push_back(static_cast<u8>(skip));
        bank_data.push_back(static_cast<u8>(count));
        bank_data.insert(bank_data.end(), row + skip, row + skip + count);
        margins += width - count;
    }

    // The anchor column is marked by a dot in the row just under the frame.
    const u8* marker = sheet.pixels + (r.y2 + 1) * sheet.stride + r.x1;
    int handle_x = width / 2;
    for (int x = 0; x < width; x++)
        if (marker[x] == dot_colour) {
            handle_x = x;
            break;
        }

    std::vector<u8> header;
    PutI16(header, handle_x);
    PutI16(header, width);
    PutI16(header, height);
    PutI16(header, margins ? FRAME_KIND_MARGINS : FRAME_KIND_NO_MARGINS);
    std::memcpy(bank_data.data() + start, header.data(), SPRITE_FRAME_HEADER);
}

// Reads the offset file and cuts every frame. False after a reported fault.
bool CutFrames(FILE* off, const char* off_name, const IffImage& sheet, u8 dot_colour) {
    char line[OFFSET_LINE_CHARS + 1];
    i32 y_offset = 0;
    int line_number = 0;
    while (std::fgets(line, sizeof line, off)) {
        line_number++;
        if (line[0] == ';') continue;
        if (line[0] == '!') break;
        if (strncasecmp(line, "yoffset=", 8) == 0) {
            y_offset = static_cast<i16>(std::strtol(line + 8, nullptr, 10));
            continue;
        }
        i64 n[4];
        const int found = ReadFrameNumbers(line, n);
        if (found == 0) continue;  // a blank line
        const int frame = static_cast<int>(bank_offsets.size());
        if (found < 4) {
            Fail("%s line %d: frame %d needs four numbers x1,y1,x2,y2", off_name, line_number, frame);
            return false;
        }
        if (frame >= MAX_SPRITE_FRAMES) {
            Fail("%s line %d: more than %d frames", off_name, line_number, MAX_SPRITE_FRAMES);
            return false;
        }
        const FrameRect r{n[0], n[1] + y_offset, n[2], n[3] + y_offset};
        if (!CheckFrameRect(r, sheet, off_name, line_number, frame)) return false;
        EncodeFrame(r, sheet, dot_colour);
    }
    return true;
}

}  // namespace

void FreeSpriteBank() {
    bank_data.clear();
    bank_data.shrink_to_fit();
    bank_offsets.clear();
    bank_offsets.shrink_to_fit();
    sprite_bank = SpriteBank{};
}

const char* SpriteBankError() { return last_error; }

i32 LoadSpriteBank(const char* base_name, u8 dot_colour) {
    FreeSpriteBank();
    last_error[0] = 0;
    char lbm_name[260];
    char off_name[260];
    std::snprintf(lbm_name, sizeof lbm_name, "%s.lbm", base_name);
    std::snprintf(off_name, sizeof off_name, "%s.off", base_name);

    // The sheet's own palette is not used: frames show through the palette
    // of the level picture, which shares its colour layout.
    IffImage sheet{};
    const int code = LoadIffImage(&sheet, lbm_name);
    if (code != IFF_OK) {
        Fail("Cannot load %s\nerror = %s", lbm_name, IffErrorText(code));
        FreeIffImage(&sheet);
        return 0;
    }
    FILE* off = OpenDataFile(off_name);
    if (!off) {
        Fail("Cannot open %s", off_name);
        FreeIffImage(&sheet);
        return 0;
    }
    const bool cut = CutFrames(off, off_name, sheet, dot_colour);
    std::fclose(off);
    FreeIffImage(&sheet);

    if (!cut || bank_offsets.empty()) {
        FreeSpriteBank();
        return 0;
    }
    bank_data.shrink_to_fit();
    bank_offsets.shrink_to_fit();
    sprite_bank.frame_data = bank_data.data();
    sprite_bank.frame_offsets = bank_offsets.data();
    sprite_bank.frame_count = static_cast<i32>(bank_offsets.size());
    return sprite_bank.frame_count;
}

SpriteFrameHeader ReadFrameHeader(const u8* record) {
    auto at = [record](int i) { return static_cast<i16>(record[i] | record[i + 1] << 8); };
    return SpriteFrameHeader{at(0), at(2), at(4), at(6)};
}
