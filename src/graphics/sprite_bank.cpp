#include "graphics/sprite_bank.h"

#include <strings.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/iff.h"
#include "platform/number_text.h"
#include "platform/whole_file.h"

SpriteBank sprite_bank;

namespace {

constexpr u32 NUMBER_CAP = 1000000;     // larger numbers are no place on any sheet
// An offset file is a line or two for each of at most MAX_SPRITE_FRAMES
// frames; this is room for that many lines with long comments.
constexpr std::size_t MAX_OFFSET_FILE_BYTES = 1u << 20;

std::vector<u8> bank_data;
std::vector<u32> bank_offsets;
char last_error[512];

void PutI16(u8* out, i32 v) {
    out[0] = static_cast<u8>(v & 0xFF);
    out[1] = static_cast<u8>((v >> 8) & 0xFF);
}

void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(last_error, sizeof last_error, format, args);
    va_end(args);
}

// Reads up to four unsigned numbers separated by anything that is not a
// digit. Returns how many were found.
int ReadFrameNumbers(std::string_view line, i64 numbers[4]) {
    int found = 0;
    const char* p = line.data();
    const char* end = p + line.size();
    while (found < 4) {
        while (p < end && (*p < '0' || *p > '9')) p++;
        if (p == end) break;
        u32 value = 0;
        for (; p < end && *p >= '0' && *p <= '9'; p++)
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

    u8* header = bank_data.data() + start;
    PutI16(header, handle_x);
    PutI16(header + 2, width);
    PutI16(header + 4, height);
    PutI16(header + 6, margins ? FRAME_KIND_MARGINS : FRAME_KIND_NO_MARGINS);
}

// The y offset of a "yoffset=" line: a signed number that fits 16 bits.
bool ReadYOffset(std::string_view text, i32* y_offset) {
    i64 n = 0;
    if (!ReadNumberAtStart(text, INT16_MIN, INT16_MAX, &n)) return false;
    *y_offset = static_cast<i32>(n);
    return true;
}

// Reads the offset text line by line, whatever a line's length, and cuts
// every frame. False after a fault, kept for SpriteBankError.
bool CutFrames(std::string_view text, const char* off_name, const IffImage& sheet, u8 dot_colour) {
    // Frames side by side on the sheet take about its area; room for that
    // at once, so the bank is not copied over and over as it grows (each
    // copy touches fresh pages, and a fresh page costs a page fault).
    bank_data.reserve(static_cast<std::size_t>(sheet.width + 2) * static_cast<std::size_t>(sheet.height));
    i32 y_offset = 0;
    int line_number = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        line_number++;
        if (line.starts_with(';')) continue;
        if (line.starts_with('!')) break;
        if (line.size() >= 8 && strncasecmp(line.data(), "yoffset=", 8) == 0) {
            if (!ReadYOffset(line.substr(8), &y_offset)) {
                Fail("%s line %d: yoffset= wants a number from -32768 to 32767", off_name, line_number);
                return false;
            }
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
    if (bank_offsets.empty()) {
        Fail("%s holds no frames", off_name);
        return false;
    }
    return true;
}

i32 FinishBank(bool cut) {
    if (!cut) {
        FreeSpriteBank();
        return 0;
    }
    // The room left in the bank is never touched, so it takes no memory;
    // making the bank smaller would copy it.
    bank_offsets.shrink_to_fit();
    sprite_bank.frame_data = bank_data.data();
    sprite_bank.frame_offsets = bank_offsets.data();
    sprite_bank.frame_count = static_cast<i32>(bank_offsets.size());
    return sprite_bank.frame_count;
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

namespace {

struct BankNames {
    char lbm[260];
    char off[260];
};

BankNames NamesOf(const char* base_name) {
    BankNames names;
    std::snprintf(names.lbm, sizeof names.lbm, "%s.lbm", base_name);
    std::snprintf(names.off, sizeof names.off, "%s.off", base_name);
    return names;
}

// Reads the sheet from its bytes; false after a kept fault. The sheet's own
// palette is not used: frames show through the palette of the level
// picture, which shares its colour layout.
bool ReadSheet(const BankNames& names, const u8* bytes, std::size_t size, IffImage* sheet) {
    const int code = LoadIffImageFromMemory(sheet, names.lbm, bytes, size);
    if (code == IFF_OK) return true;
    Fail("Cannot load %s\nerror = %s", names.lbm, IffErrorText(code));
    FreeIffImage(sheet);
    return false;
}

}  // namespace

i32 LoadSpriteBankFromMemory(const char* base_name, const u8* sheet_bytes, std::size_t sheet_size,
                             const char* offsets, std::size_t offsets_size, u8 dot_colour) {
    FreeSpriteBank();
    last_error[0] = 0;
    const BankNames names = NamesOf(base_name);
    IffImage sheet{};
    if (!ReadSheet(names, sheet_bytes, sheet_size, &sheet)) return 0;
    const bool cut = CutFrames(std::string_view(offsets, offsets_size), names.off, sheet, dot_colour);
    FreeIffImage(&sheet);
    return FinishBank(cut);
}

i32 LoadSpriteBank(const char* base_name, u8 dot_colour) {
    FreeSpriteBank();
    last_error[0] = 0;
    const BankNames names = NamesOf(base_name);
    // Each file is read whole, in one go, and taken apart in memory.
    IffImage sheet{};
    const int code = LoadIffImage(&sheet, names.lbm);
    if (code != IFF_OK) {
        Fail("Cannot load %s\nerror = %s", names.lbm, IffErrorText(code));
        FreeIffImage(&sheet);
        return 0;
    }
    std::vector<u8> bytes;
    const FileReadResult read = ReadDataFile(names.off, MAX_OFFSET_FILE_BYTES, &bytes);
    if (read != FILE_READ_OK) {
        if (read == FILE_READ_CANNOT_OPEN)
            Fail("Cannot open %s", names.off);
        else
            Fail("Cannot read %s: %s", names.off, FileReadResultText(read));
        FreeIffImage(&sheet);
        return 0;
    }
    const bool cut = CutFrames(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), names.off,
                               sheet, dot_colour);
    FreeIffImage(&sheet);
    return FinishBank(cut);
}

SpriteFrameHeader ReadFrameHeader(const u8* record) {
    auto at = [record](int i) { return static_cast<i16>(record[i] | record[i + 1] << 8); };
    return SpriteFrameHeader{at(0), at(2), at(4), at(6)};
}
