// Test helpers: a temporary data folder holding a sprite sheet and its
// offset file, and a back buffer to draw into.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/iff_write.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/sprite_bank.h"
#include "platform/paths.h"

class TempDataDir {
public:
    explicit TempDataDir(const char* tag)
        : dir_(std::filesystem::temp_directory_path() / (std::string("zelbo_") + tag + "_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        SetDataDir(dir_.c_str());
    }
    ~TempDataDir() { std::filesystem::remove_all(dir_); }

    void WriteText(const char* name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    void WriteSheet(const char* name, const std::vector<u8>& pixels, int width, int height) const {
        static const std::vector<u8> palette(768, 0);
        const IffPicture picture{width, height, pixels.data(), width, palette.data()};
        WriteIffFile((dir_ / name).c_str(), picture, IffForm::Pbm, IffPacking::ByteRun1, nullptr);
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// A sheet being painted: pixels by (x, y).
struct Sheet {
    Sheet(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0) {}
    u8& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void Fill(int x1, int y1, int x2, int y2, u8 colour) {
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) at(x, y) = colour;
    }
    int width;
    int height;
    std::vector<u8> pixels;
};

// A 320 x 200 play area in a back buffer 32 pixels wider and taller, filled
// with a colour no frame uses.
struct TestBackBuffer {
    static constexpr int PITCH = 352;
    static constexpr int ROWS = 232;
    static constexpr u8 BACKGROUND = 0xEE;
    std::vector<u8> pixels = std::vector<u8>(PITCH * ROWS, BACKGROUND);

    TestBackBuffer() {
        back_pixels = pixels.data();
        back_pitch = PITCH;
        screen_width = 320;
        screen_height = 200;
        SetClipToPlayArea();
    }
    ~TestBackBuffer() { back_pixels = nullptr; }
    u8 at(int x, int y) const { return pixels[static_cast<std::size_t>(y * PITCH + x)]; }
};

// A bank for drawing tests. Frame 0 is 4 x 3 with a hole and margins and its
// handle at column 1:
//     1 2 3 4
//     5 0 6 7
//     0 8 9 0
// Frame 1 is 40 x 5 with scattered zeros (long runs for the fast copy),
// handle 20. Eastern digits (frames 149..158) are solid blocks of width
// 2 + d % 3 and height 4 in colour 100 + d, the Eastern "-" (146) is 3 wide
// in colour 99; Western digits (313..322) are 7 wide in colour 150 + d,
// the Western "-" (310) in colour 149. Every other frame up to 322 is
// empty. Returns the number of frames loaded.
inline int LoadDrawingTestBank(const TempDataDir& dir) {
    Sheet sheet(80, 40);
    const u8 small[3][4] = {{1, 2, 3, 4}, {5, 0, 6, 7}, {0, 8, 9, 0}};
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 4; x++) sheet.at(x, y) = small[y][x];
    sheet.at(1, 3) = 15;
    for (int y = 5; y <= 9; y++)
        for (int x = 0; x < 40; x++) sheet.at(x, y) = (x * 7 + y * 3) % 11 == 0 ? 0 : static_cast<u8>(20 + x + y);
    for (int d = 0; d < 10; d++) {
        sheet.Fill(d * 6, 12, d * 6 + 1 + d % 3, 15, static_cast<u8>(100 + d));
        sheet.Fill(d * 8, 24, d * 8 + 6, 27, static_cast<u8>(150 + d));
    }
    sheet.Fill(0, 18, 2, 21, 99);
    sheet.Fill(0, 30, 6, 33, 149);
    dir.WriteSheet("draw.lbm", sheet.pixels, sheet.width, sheet.height);

    std::string off = "0,0,3,2\n0,5,39,9\n";
    for (int f = 2; f <= 322; f++) {
        char line[40];
        if (f >= 149 && f <= 158) {
            const int d = f - 149;
            std::snprintf(line, sizeof line, "%d,12,%d,15\n", d * 6, d * 6 + 1 + d % 3);
        } else if (f >= 313) {
            const int d = f - 313;
            std::snprintf(line, sizeof line, "%d,24,%d,27\n", d * 8, d * 8 + 6);
        } else if (f == 146) {
            std::snprintf(line, sizeof line, "0,18,2,21\n");
        } else if (f == 310) {
            std::snprintf(line, sizeof line, "0,30,6,33\n");
        } else {
            std::snprintf(line, sizeof line, "70,36,70,36\n");
        }
        off += line;
    }
    dir.WriteText("draw.off", off);
    return LoadSpriteBank("draw", 15);
}
