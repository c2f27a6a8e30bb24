#include <gtest/gtest.h>

#include <vector>

#include "bank_fixture.h"
#include "core/options.h"
#include "graphics/blit.h"
#include "graphics/sprite_bank.h"

namespace {

class Blit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDataDir("blit");
        ASSERT_EQ(LoadDrawingTestBank(*dir_), 323);
    }
    static void TearDownTestSuite() {
        FreeSpriteBank();
        delete dir_;
    }
    void SetUp() override { digit_style = 0; }

    // What drawing `frame` at (x, y) must leave: every non-zero pixel whose
    // place lies in the clip window, nothing else.
    std::vector<u8> Expected(u32 frame, i32 x, i32 y, const std::vector<u8>& before, int colour = -1) const {
        std::vector<u8> out = before;
        const u8* record = SpriteFrameRecord(frame);
        const SpriteFrameHeader h = ReadFrameHeader(record);
        const u8* row = record + SPRITE_FRAME_HEADER;
        for (int r = 0; r < h.height; r++, row += 2 + row[1]) {
            for (int i = 0; i < row[1]; i++) {
                const int px = x - h.handle_x + row[0] + i;
                const int py = y - h.height + r;
                const u8 v = row[2 + i];
                if (v && px >= clip_left && px < clip_right && py >= clip_top && py < clip_bottom)
                    out[static_cast<std::size_t>(py * TestBackBuffer::PITCH + px)] =
                        colour < 0 ? v : static_cast<u8>(colour);
            }
        }
        return out;
    }

    static TempDataDir* dir_;
    TestBackBuffer screen_;
};

TempDataDir* Blit::dir_ = nullptr;

}  // namespace

TEST_F(Blit, DrawsExactlyTheOpaquePixelsInsideTheWindow) {
    struct Case {
        u32 frame;
        i32 x, y;
    };
    const Case cases[] = {
        {0, 50, 50},    {0, 0, 50},     {0, -2, 50},  {0, 319, 50}, {0, 321, 50}, {0, 50, 1},    {0, 50, 201},
        {0, 50, 202},   {0, -5, 1},     {0, 330, 90}, {0, 50, -4},  {1, 160, 100}, {1, 5, 100}, {1, 310, 100},
        {1, 160, 202},  {1, 160, 3},    {1, -19, 3},  {1, 338, 204},
    };
    for (const Case& c : cases) {
        const std::vector<u8> before = screen_.pixels;
        EXPECT_EQ(DrawSprite(c.frame, c.x, c.y, nullptr), 0);
        EXPECT_EQ(screen_.pixels, Expected(c.frame, c.x, c.y, before)) << c.frame << " at " << c.x << "," << c.y;
    }
    // A frame wider than a narrow window is cut on both sides at once.
    clip_left = 150;
    clip_right = 157;
    clip_top = 148;
    clip_bottom = 149;
    const std::vector<u8> before = screen_.pixels;
    DrawSprite(1, 160, 150, nullptr);
    EXPECT_EQ(screen_.pixels, Expected(1, 160, 150, before));
    EXPECT_NE(screen_.pixels, before);
}

TEST_F(Blit, HolesKeepTheBackgroundAndRowsLandInTheirColumns) {
    DrawSprite(0, 0, 3, nullptr);  // left column cut off: handle 1 puts x0 at -1
    const u8 bg = TestBackBuffer::BACKGROUND;
    EXPECT_EQ((std::vector<u8>{screen_.at(0, 0), screen_.at(1, 0), screen_.at(2, 0), screen_.at(3, 0)}),
              (std::vector<u8>{2, 3, 4, bg}));
    EXPECT_EQ((std::vector<u8>{screen_.at(0, 1), screen_.at(1, 1), screen_.at(2, 1)}), (std::vector<u8>{bg, 6, 7}));
    EXPECT_EQ((std::vector<u8>{screen_.at(0, 2), screen_.at(1, 2), screen_.at(2, 2)}), (std::vector<u8>{8, 9, bg}));
}

TEST_F(Blit, TheRectangleAndTheRefusals) {
    ScreenRect rect{1, 2, 3, 4};
    EXPECT_EQ(DrawSprite(0, 50, 60, &rect), 0);
    EXPECT_EQ(rect.x1, 49);
    EXPECT_EQ(rect.y1, 57);
    EXPECT_EQ(rect.x2, 53);
    EXPECT_EQ(rect.y2, 60);

    const std::vector<u8> before = screen_.pixels;
    struct Case {
        i32 x, y;
        i16 result;
    };
    // Wholly outside on each side is refused; ending exactly at the left or
    // top edge is not (and draws nothing).
    for (const Case c : {Case{-4, 50, -1}, Case{-3, 50, 0}, Case{321, 50, -1}, Case{50, -1, -1}, Case{50, 0, 0},
                         Case{50, 203, -1}}) {
        EXPECT_EQ(DrawSprite(0, c.x, c.y, &rect), c.result) << c.x << "," << c.y;
        EXPECT_EQ(rect.x1, c.x - 1);  // the rectangle holds the position either way
        EXPECT_EQ(rect.y2, c.y);
    }
    EXPECT_EQ(screen_.pixels, before);

    // Frames not in the bank: refused, rectangle untouched.
    rect = ScreenRect{1, 2, 3, 4};
    for (u32 frame : {323u, 0xFFFFFFF9u}) {
        EXPECT_EQ(DrawSprite(frame, 50, 50, &rect), -1);
        EXPECT_EQ(DrawSpriteSilhouette(frame, 50, 50, 3), -1);
        GetSpriteFrameRect(frame, 50, 50, &rect);
        EXPECT_EQ(rect.x1, 1);
        EXPECT_EQ(rect.y2, 4);
    }
    EXPECT_EQ(screen_.pixels, before);

    GetSpriteFrameRect(1, 10, 70000, &rect);  // y is taken as 16 bits
    EXPECT_EQ(rect.x1, -10);
    EXPECT_EQ(rect.x2, 30);
    EXPECT_EQ(rect.y2, static_cast<i16>(70000));
    EXPECT_EQ(rect.y1, static_cast<i16>(70000 - 5));
}

TEST_F(Blit, SilhouetteAndOutlinePaintEveryOpaquePixelInOneColour) {
    std::vector<u8> before = screen_.pixels;
    EXPECT_EQ(DrawSpriteSilhouette(1, 160, 100, 77), 0);
    EXPECT_EQ(screen_.pixels, Expected(1, 160, 100, before, 77));

    before = screen_.pixels;
    EXPECT_EQ(DrawSpriteOutline(0, 1, 50, 64, 1), 0);
    std::vector<u8> want = before;
    for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) want = Expected(0, 1 + dx, 50 + dy, want, 64);
    EXPECT_EQ(screen_.pixels, want);
}

namespace {

// The colours of row y from x1 to x2 inclusive.
std::vector<u8> Row(const TestBackBuffer& b, int y, int x1, int x2) {
    std::vector<u8> out;
    for (int x = x1; x <= x2; x++) out.push_back(b.at(x, y));
    return out;
}

}  // namespace

TEST_F(Blit, NumbersInEasternAndWesternDigits) {
    const u8 bg = TestBackBuffer::BACKGROUND;
    // Eastern 1230 at x 100: "1" (3 wide) at 100, "2" (4 wide) at 104, then
    // one pixel less after "2" and "3": "3" (2 wide) at 107, "0" at 108.
    DrawNumber(100, 10, 1230);
    EXPECT_EQ(Row(screen_, 9, 98, 109),
              (std::vector<u8>{bg, 101, 101, 101, 102, 102, 102, 102, 103, 100, 100, bg}));
    EXPECT_EQ(screen_.at(100, 6), 101);
    EXPECT_EQ(screen_.at(100, 5), bg);

    // Western: a fixed 9 pixels, 3 rows higher.
    digit_style = 1;
    DrawNumber(100, 30, 1230);
    std::vector<u8> western;
    for (u8 c : {151, 152, 153, 150}) {
        western.insert(western.end(), 7, c);
        western.insert(western.end(), 2, bg);
    }
    western.resize(34);
    EXPECT_EQ(Row(screen_, 26, 97, 130), western);
    EXPECT_EQ(screen_.at(97, 27), bg);
    EXPECT_EQ(screen_.at(97, 23), 151);

    // A negative number begins with the "-" frame.
    digit_style = 0;
    DrawNumber(200, 60, -5);
    EXPECT_EQ(Row(screen_, 59, 199, 204), (std::vector<u8>{99, 99, 99, 105, 105, 105}));
    DrawNumberWestern(200, 80, -5);
    EXPECT_EQ(screen_.at(197, 79), 149);
    EXPECT_EQ(screen_.at(206, 79), 155);
}

TEST_F(Blit, NumbersStartingLeftOfTheScreenStopAtOnce) {
    const std::vector<u8> before = screen_.pixels;
    // The first "1" lies wholly left of the screen; the next x is negative,
    // which reads as past the right edge, so the digits that would reach
    // the screen are not drawn either.
    DrawNumberWestern(-20, 50, 11111);
    EXPECT_EQ(screen_.pixels, before);
}
