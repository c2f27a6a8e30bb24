// The sprite offset file on any text, cut from a small sheet in memory (the
// sheet's own reader has a target of its own).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/iff_write.h"
#include "graphics/sprite_bank.h"

namespace {

// A 96 x 64 sheet with a little of everything: solid and ragged rows,
// empty columns and anchor dots.
const std::vector<u8>& Sheet() {
    static const std::vector<u8> file = [] {
        constexpr int kWidth = 96, kHeight = 64;
        std::vector<u8> pixels(kWidth * kHeight);
        for (int y = 0; y < kHeight; y++)
            for (int x = 0; x < kWidth; x++)
                pixels[static_cast<std::size_t>(y * kWidth + x)] =
                    (x * 7 + y * 3) % 11 == 0 ? 0 : static_cast<u8>((x ^ y) & 0x3F) | (y % 9 == 8 ? 15 : 0);
        std::vector<u8> palette(768, 0);
        const IffPicture picture{kWidth, kHeight, pixels.data(), kWidth, palette.data()};
        return EncodeIff(picture, IffForm::Pbm, IffPacking::ByteRun1);
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<u8>& sheet = Sheet();
    const i32 frames = LoadSpriteBankFromMemory("fuzz", sheet.data(), sheet.size(), reinterpret_cast<const char*>(data),
                                                size, 15);
    // Every frame the bank reports must be whole inside it.
    for (i32 f = 0; f < frames; f++) {
        const SpriteFrameHeader h = ReadFrameHeader(SpriteFrameRecord(static_cast<u32>(f)));
        const u8* row = SpriteFrameRecord(static_cast<u32>(f)) + SPRITE_FRAME_HEADER;
        volatile u8 sum = 0;
        for (int y = 0; y < h.height; y++) {
            for (int i = 0; i < row[1]; i++) sum = static_cast<u8>(sum + row[2 + i]);
            row += 2 + row[1];
        }
    }
    FreeSpriteBank();
    return 0;
}
