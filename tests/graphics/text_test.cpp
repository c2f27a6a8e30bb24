#include "graphics/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/palette.h"
#include "core/state.h"
#include "graphics/display.h"
#include "graphics/palette.h"
#include "platform/message_box.h"

namespace {

constexpr u8 kUntouched = 77;  // a rim-cycle entry: never a text colour

// A back buffer of the game's size filled with one colour, locked as a
// game-mode handler has it, over the game's palette.
class Text : public ::testing::Test {
protected:
    void SetUp() override {
        std::memcpy(game_palette, pal::GamePalette().data(), kPaletteBytes);
        if (!menu_font) CreateFonts();
        ASSERT_EQ(Surface_CreateOffscreen(GWIDTH + kBackBufferMargin, GHEIGHT + kBackBufferMargin, &lpDDBack),
                  DD_OK);
        std::memset(lpDDBack->memory, kUntouched, lpDDBack->pitch * lpDDBack->height);
        ASSERT_NE(LockBackBuffer(), nullptr);
        ResetTextCaret();
        now_ms = 1000;
    }
    void TearDown() override {
        UnlockBackBuffer();
        Surface_Release(lpDDBack);
        lpDDBack = nullptr;
        std::memset(game_palette, 0, kPaletteBytes);
        now_ms = 0;
    }
    u8 At(int x, int y) const { return lpDDBack->memory[y * lpDDBack->pitch + x]; }
    // The colours written, and the columns they reach.
    std::set<u8> Written(int* leftmost = nullptr, int* rightmost = nullptr) const {
        std::set<u8> colours;
        int left = 1 << 20, right = -1;
        for (int y = 0; y < lpDDBack->height; y++)
            for (int x = 0; x < lpDDBack->width; x++)
                if (At(x, y) != kUntouched) {
                    colours.insert(At(x, y));
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        if (leftmost) *leftmost = left;
        if (rightmost) *rightmost = right;
        return colours;
    }
};

TEST_F(Text, FontsAreMadeAndRemade) {
    ASSERT_NE(menu_font, nullptr);
    ASSERT_NE(fixed_font, nullptr);
    ASSERT_NE(table_font, nullptr);
    ASSERT_NE(quiz_font, nullptr);
    EXPECT_EQ(CreateFonts(), 1);
    // The quiz font's lines fit the 15-pixel step of the quiz's lines.
    EXPECT_EQ(FontLineHeight(quiz_font), 13);
    EXPECT_GT(TextWidth(menu_font, "Start"), 0);
    // The fixed font gives every character the same room.
    EXPECT_EQ(TextWidth(fixed_font, "iiii"), TextWidth(fixed_font, "WWWW"));
}

// Every character a question can hold is drawn whole: ink inside the line,
// and room of its own. Pairs that an outline font squeezed to this size
// drew alike ("v" as "r", "G" as "O") differ.
TEST_F(Text, QuizFontDrawsEveryWindows1252Character) {
    const i32 line = FontLineHeight(quiz_font);
    // Room above and below the line: an underscore reaches below it.
    auto ink_of = [&](u8 c, std::vector<u8>* ink) {
        std::vector<u8> picture(20 * 2 * line, 0);
        const char text[1] = {static_cast<char>(c)};
        FontDrawText(quiz_font, text, 1, 2, line / 2, 1, {picture.data(), 20, 20, 2 * line}, {0, 0, 20, 2 * line});
        if (ink) *ink = picture;
        int count = 0;
        for (u8 p : picture) count += p;
        return count;
    };
    for (int c = 0x21; c < 0x100; c++) {
        if (c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D || c == 0xA0 || c == 0xAD)
            continue;  // controls, the no-break space and the soft hyphen have no ink
        EXPECT_GT(ink_of(static_cast<u8>(c), nullptr), 0) << "character 0x" << std::hex << c;
        const char text[1] = {static_cast<char>(c)};
        EXPECT_GT(FontTextWidth(quiz_font, text, 1), 0) << "character 0x" << std::hex << c;
    }
    for (const char* pair : {"vr", "GO", "wv", "xy", "VY", "eo", "il"}) {
        std::vector<u8> a, b;
        ink_of(static_cast<u8>(pair[0]), &a);
        ink_of(static_cast<u8>(pair[1]), &b);
        EXPECT_NE(a, b) << pair;
    }
}

// The game cannot go on without the quiz's font: it says which package
// brings it and stops. Another missing font only costs its own text.
TEST_F(Text, MissingQuizFontStopsTheGame) {
    GameFont* kept = quiz_font;
    quiz_font = nullptr;
    error_stop = 0;
    static std::string shown;
    shown.clear();
    SetMessageBoxHandler([](const char* text, const char*, i32) {
        shown += text;
        return 1;
    });
    GameFont* other = nullptr;
    const FontChoice only_other[] = {{&other, "No Such Family Here", false, 12, "fonts-nowhere", nullptr}};
    EXPECT_EQ(MakeFonts(only_other, 1), 1);
    EXPECT_EQ(error_stop, 0);
    const FontChoice missing_quiz[] = {{&quiz_font, "No Such Family Here", false, 12, "xfonts-nowhere", nullptr}};
    EXPECT_EQ(MakeFonts(missing_quiz, 1), 0);
    EXPECT_EQ(error_stop, 1);
    EXPECT_NE(shown.find("quiz"), std::string::npos) << shown;
    EXPECT_NE(shown.find("xfonts-nowhere"), std::string::npos) << shown;
    SetMessageBoxHandler(nullptr);
    error_stop = 0;
    quiz_font = kept;
}

TEST_F(Text, StylesPickColourAndFont) {
    const struct {
        i32 style;
        TextColour colour;
        GameFont* font;
    } cases[] = {
        {0, kTextBlack, menu_font},   {1, kTextBlue, menu_font},   {2, kTextRed, menu_font},
        {3, kTextRed, menu_font},     {4, kTextGrey, menu_font},   {5, kTextBlue, menu_font},
        {6, kTextRed, menu_font},     {8, kTextWhite, menu_font},  {15, kTextWhite, menu_font},
        {16, kTextBlack, fixed_font}, {24, kTextWhite, fixed_font}, {20, kTextGrey, fixed_font},
    };
    for (const auto& c : cases) {
        const TextColour colour = StyleColour(c.style);
        EXPECT_EQ(colour.red, c.colour.red) << c.style;
        EXPECT_EQ(colour.green, c.colour.green) << c.style;
        EXPECT_EQ(colour.blue, c.colour.blue) << c.style;
        EXPECT_EQ(StyleFont(c.style), c.font) << c.style;
    }
}

// Every pixel a styled text writes is the style's entry or the shadow's,
// both are there, and the back buffer is locked again afterwards.
TEST_F(Text, StyledTextWritesOnlyItsColourAndTheShadow) {
    for (const i32 style : {0, 1, 2, 4, 8, 24}) {
        std::memset(lpDDBack->memory, kUntouched, lpDDBack->pitch * lpDDBack->height);
        const TextRect rect = {20, 30, 300, 60};
        DrawStyledText(&rect, "Start a new game", style);
        const u8 ink = TextColourIndex(StyleColour(style));
        const std::set<u8> written = Written();
        EXPECT_TRUE(written.count(ink)) << style;
        EXPECT_TRUE(written.count(0)) << style;
        EXPECT_LE(written.size(), 2u) << style;
        EXPECT_NE(back_pixels, nullptr);
    }
    // The shadow is the text itself one pixel down and right, drawn below.
    const TextRect rect = {20, 30, 300, 60};
    DrawStyledText(&rect, "I", 8);
    const u8 white = TextColourIndex(kTextWhite);
    for (int y = 30; y < 60; y++)
        for (int x = 20; x < 300; x++)
            if (At(x, y) == white && At(x + 1, y + 1) != white) {
                EXPECT_EQ(At(x + 1, y + 1), 0) << x << "," << y;
            }
}

TEST_F(Text, LongTextIsCutAtTheRectanglesRightEdge) {
    const char* text = "Assalamu alaikum wa rahmatullah";
    const TextRect wide = {10, 10, 300, 40};
    DrawStyledText(&wide, text, 8);
    std::vector<u8> whole(lpDDBack->memory, lpDDBack->memory + lpDDBack->pitch * lpDDBack->height);
    std::memset(lpDDBack->memory, kUntouched, whole.size());

    const TextRect narrow = {10, 10, 90, 40};
    DrawStyledText(&narrow, text, 8);
    int beyond = 0;
    for (int y = 0; y < lpDDBack->height; y++)
        for (int x = 0; x < lpDDBack->width; x++) {
            const u8 expected = x < 90 ? whole[y * lpDDBack->pitch + x] : kUntouched;
            EXPECT_EQ(At(x, y), expected) << x << "," << y;
            beyond += x >= 90 && whole[y * lpDDBack->pitch + x] != kUntouched;
        }
    EXPECT_GT(beyond, 0);
}

TEST_F(Text, BoxBreaksLinesAtLineFeedsWithoutShadow) {
    const TextRect rect = {32, 50, 316, 200};
    DrawTextBox(&rect, "rstr=012 pr=013\nBlit: 001 002 003\r\ndmp=014\n", 24);
    const u8 white = TextColourIndex(kTextWhite);
    EXPECT_EQ(Written(), std::set<u8>{white});
    const int line = FontLineHeight(fixed_font);
    auto ink_in_rows = [&](int top) {
        int ink = 0;
        for (int y = top; y < top + line; y++)
            for (int x = 32; x < 316; x++) ink += At(x, y) == white;
        return ink;
    };
    EXPECT_GT(ink_in_rows(50), 0);
    EXPECT_GT(ink_in_rows(50 + line), 0);
    EXPECT_GT(ink_in_rows(50 + 2 * line), 0);
    EXPECT_EQ(ink_in_rows(50 + 3 * line), 0);
    // The box's bottom cuts lines off.
    std::memset(lpDDBack->memory, kUntouched, lpDDBack->pitch * lpDDBack->height);
    const TextRect short_box = {32, 50, 316, 50 + line};
    DrawTextBox(&short_box, "one\ntwo\nthree", 8);
    EXPECT_EQ(ink_in_rows(50 + line), 0);
}

TEST_F(Text, CaretShowsAndHidesFor400MsInTurn) {
    const TextRect rect = {100, 100, 250, 125};
    const int caret_x = 100 + TextWidth(menu_font, "Amina");
    const u8 white = TextColourIndex(kTextWhite);
    const struct {
        u32 now;
        bool shown;
    } frames[] = {
        {1000, false}, {1200, false}, {1400, false}, {1401, true}, {1700, true},
        {1801, true},  {1802, false}, {2202, false}, {2203, true}, {2603, true}, {2604, false},
    };
    for (const auto& frame : frames) {
        std::memset(lpDDBack->memory, kUntouched, lpDDBack->pitch * lpDDBack->height);
        now_ms = frame.now;
        DrawNameText(&rect, "Amina");
        bool caret = true;
        for (int y = 103; y < 120; y++) caret = caret && At(caret_x, y) == white && At(caret_x + 1, y) == white;
        EXPECT_EQ(caret, frame.shown) << frame.now;
        EXPECT_TRUE(Written().count(TextColourIndex(kTextNameRed))) << frame.now;
    }
}

TEST_F(Text, NothingIsDrawnWithoutABackBufferOrAFont) {
    UnlockBackBuffer();
    DDSurface* back = lpDDBack;
    lpDDBack = nullptr;
    const TextRect rect = {0, 0, 100, 30};
    DrawStyledText(&rect, "Quit", 1);
    DrawTextBox(&rect, "Quit", 1);
    lpDDBack = back;
    LockBackBuffer();
    GameFont* font = menu_font;
    menu_font = nullptr;
    DrawStyledText(&rect, "Quit", 1);
    DrawNameText(&rect, "Ali");
    menu_font = font;
    EXPECT_TRUE(Written().empty());
}

}  // namespace
