/*
 * Exercises font lookup, opening, measuring and drawing, with SDL_ttf rendering the same face at
 * the same size as the yardstick. A family name is turned into a path, the path into an open font,
 * and the font draws into a byte grid owned by the test, whose pixels are then inspected. The
 * table of faces is shared and partly read by index. Text is held as Windows-1252 bytes, so it has
 * to become UTF-8 before SDL_ttf can draw a whole line of it.
 */
#include "platform/font.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct InkPicture {
    std::vector<std::string> rows;  // '#' ink, '.' none, cut to the ink's bounding box
};

// The ink of an 8-bit picture, cut to its bounding box, so two pictures of
// the same text compare whatever their margins.
InkPicture InkOf(const u8* pixels, int pitch, int width, int height, u8 ink) {
    // The bounds start inside out, so the first ink pixel sets all four. With no ink, top stays at
    // height and bottom at -1, the row loop never runs and the picture has no rows.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (pixels[y * pitch + x] == ink) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    InkPicture picture;
    for (int y = top; y <= bottom; y++) {
        std::string row;
        for (int x = left; x <= right; x++) row += pixels[y * pitch + x] == ink ? '#' : '.';
        picture.rows.push_back(row);
    }
    return picture;
}

// Three bytes are enough, as no Windows-1252 character lies above U+FFFF. Byte 0x80 becomes U+20AC
// and comes out as E2 82 AC.
std::string Utf8Of(const char* cp1252) {
    std::string out;
    for (const char* p = cp1252; *p; p++) {
        // Plain char may be signed; without the cast 0xE9 could arrive as a negative number.
        const u32 code = Cp1252ToUnicode(static_cast<u8>(*p));
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

struct FontCase {
    const char* family;
    bool bold;
    int height;
};

// Tests pick faces by position, so the order matters: the fixed-width face must stay at 1 and the
// regular DejaVu Sans at 3.
const FontCase kFonts[] = {
    {"Comic Neue", true, 20},
    {"Liberation Mono", true, 20},
    {"Liberation Sans", true, 18},
    {"DejaVu Sans", false, 10},
};

std::string PathOf(const FontCase& font_case) {
    char path[1024];
    EXPECT_TRUE(FindFontFile(font_case.family, font_case.bold, path, sizeof path)) << font_case.family;
    return path;
}

TEST(Font, FindsInstalledFamiliesAndRefusesStandIns) {
    for (const FontCase& font_case : kFonts) {
        const std::string path = PathOf(font_case);
        EXPECT_TRUE(path.ends_with(".ttf") || path.ends_with(".otf")) << path;
    }
    char path[1024] = "unchanged";
    EXPECT_FALSE(FindFontFile("No Such Family Anywhere", false, path, sizeof path));
    // A path that does not fit is a failure, not a cut name.
    char tiny[4];
    EXPECT_FALSE(FindFontFile("DejaVu Sans", false, tiny, sizeof tiny));
}

// The place a package usually puts a font is taken only when the file there
// is that family and weight; otherwise the font configuration decides.
TEST(Font, AUsualPlaceIsTakenOnlyForTheRightFace) {
    const std::string regular = PathOf(kFonts[3]);  // DejaVu Sans
    char path[1024];
    ASSERT_TRUE(FindFontFile("DejaVu Sans", false, path, sizeof path, regular.c_str()));
    EXPECT_EQ(std::string(path), regular);
    // The regular face offered for the bold one, another family's file, a
    // file that is not there: each time the bold face is still found.
    const std::string bold = PathOf({"DejaVu Sans", true, 10});
    for (const std::string& usual : {regular, PathOf(kFonts[2]), std::string("/nonexistent/DejaVuSans-Bold.ttf")}) {
        ASSERT_TRUE(FindFontFile("DejaVu Sans", true, path, sizeof path, usual.c_str())) << usual;
        EXPECT_EQ(std::string(path), bold) << usual;
    }
}

TEST(Font, LinesFitTheAskedHeightAndBadFilesAreRefused) {
    for (const FontCase& font_case : kFonts) {
        GameFont* font = OpenGameFont(PathOf(font_case).c_str(), font_case.height);
        ASSERT_NE(font, nullptr) << font_case.family;
        EXPECT_LE(FontLineHeight(font), font_case.height);
        // The line may fall short of the asked height by up to three pixels but never exceed it:
        // for 20, anything from 17 to 20 passes.
        EXPECT_GE(FontLineHeight(font), font_case.height - 3);
        CloseGameFont(font);
    }
    EXPECT_EQ(OpenGameFont("/nonexistent/font.ttf", 20), nullptr);
    // This file exists but holds text, so opening must fail on the contents and not just on a
    // missing path.
    EXPECT_EQ(OpenGameFont(ZELBO_TEST_SOURCE_DIR "/CMakeLists.txt", 20), nullptr);
}

// SDL_ttf's own rendering of the same size and hinting, for comparison.
TTF_Font* ReferenceFont(const std::string& path, int height) {
    TTF_Font* ttf = TTF_OpenFont(path.c_str(), height);
    if (!ttf) return nullptr;
    TTF_SetFontHinting(ttf, TTF_HINTING_MONO);
    TTF_SetFontKerning(ttf, 0);
    // A face's line is often taller than its nominal size, so the size drops by one until the line
    // fits the height or the size reaches 1.
    for (int size = height; size > 1 && TTF_FontHeight(ttf) > height; size--) TTF_SetFontSize(ttf, size - 1);
    return ttf;
}

// Every character's ink lies in the box its metrics give, measured from
// the pen and the line's top.
TEST(Font, GlyphsSitWhereTheirMetricsPutThem) {
    for (const FontCase& font_case : kFonts) {
        const std::string path = PathOf(font_case);
        GameFont* font = OpenGameFont(path.c_str(), font_case.height);
        TTF_Font* ttf = ReferenceFont(path, font_case.height);
        ASSERT_NE(font, nullptr);
        ASSERT_NE(ttf, nullptr);
        // Equal line heights are required first, since metrics taken at another size would say
        // nothing about these glyphs.
        ASSERT_EQ(TTF_FontHeight(ttf), FontLineHeight(font));
        const int ascent = TTF_FontAscent(ttf);
        for (int c = 0x21; c < 0x100; c++) {
            if ((c >= 0x7F && c < 0xA1) || c == 0xAD) continue;  // controls, spaces, the soft hyphen
            const char text[2] = {static_cast<char>(c), 0};
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            ASSERT_EQ(TTF_GlyphMetrics32(ttf, Cp1252ToUnicode(static_cast<u8>(c)), &minx, &maxx, &miny, &maxy, &advance),
                      0);
            // Kerning is off in the reference, so a lone character's width must be exactly its
            // advance.
            EXPECT_EQ(FontTextWidth(font, text, 1), advance);
            // The pen stands well inside the grid, so ink that reaches left of it or below the
            // baseline still lands in the array and is judged.
            const int w = 80, h = 80, x = 30, y = 20;
            std::vector<u8> pixels(w * h, 0);
            FontDrawText(font, text, 1, x, y, 1, {pixels.data(), w, w, h}, {0, 0, w, h});
            int ink = 0;
            for (int py = 0; py < h; py++)
                for (int px = 0; px < w; px++) {
                    if (!pixels[py * w + px]) continue;
                    ink++;
                    // SDL_ttf measures miny and maxy upward from the baseline, while rows count
                    // downward from the top. With ascent 15, maxy 11 and miny -3, ink may fill
                    // rows 20+15-11=24 to 20+15+3-1=37.
                    EXPECT_TRUE(px >= x + minx && px < x + maxx && py >= y + ascent - maxy && py < y + ascent - miny)
                        << font_case.family << " char " << c << " at " << px << "," << py;
                }
            EXPECT_GT(ink, 0) << font_case.family << " char " << c;
        }
        TTF_CloseFont(ttf);
        CloseGameFont(font);
    }
}

// Where SDL_ttf's own advances are whole pixels (the fixed font, and the
// quiz font's hinting) a line drawn glyph by glyph is its rendering of
// the whole line, pixel for pixel.
TEST(Font, DrawsLinesAsTheRasteriserDoes) {
    // The literal is split after \x80 because a hex escape takes every hex digit that follows, and
    // the 5 would become part of it.
    const char* texts[] = {"Which prophet? jig-saw", "\xC9t\xE9 \x93quoted\x94 \x80" "5 f\xE5jord", "Ay_W/Tj{[|]}"};
    for (const FontCase& font_case : {kFonts[1], kFonts[3]}) {
        const std::string path = PathOf(font_case);
        GameFont* font = OpenGameFont(path.c_str(), font_case.height);
        TTF_Font* ttf = ReferenceFont(path, font_case.height);
        ASSERT_NE(font, nullptr);
        ASSERT_NE(ttf, nullptr);
        for (const char* text : texts) {
            SDL_Surface* line = TTF_RenderUTF8_Solid(ttf, Utf8Of(text).c_str(), SDL_Color{255, 255, 255, 255});
            ASSERT_NE(line, nullptr);
            // In a Solid surface index 1 is the text and 0 the background. The ink is copied out
            // before the surface is freed, and rows are stepped by pitch, which can be wider than
            // the line.
            const InkPicture expected =
                InkOf(static_cast<const u8*>(line->pixels), line->pitch, line->w, line->h, 1);
            SDL_FreeSurface(line);

            const int w = 600, h = 60;
            std::vector<u8> pixels(w * h, 0);
            FontDrawText(font, text, static_cast<i32>(std::strlen(text)), 10, 10, 1, {pixels.data(), w, w, h},
                         {0, 0, w, h});
            // Both pictures are cut to their ink, so the pen position of 10,10 and the surface's
            // own margins drop out of the comparison.
            EXPECT_EQ(InkOf(pixels.data(), w, w, h, 1).rows, expected.rows) << font_case.family << ": " << text;
        }
        TTF_CloseFont(ttf);
        CloseGameFont(font);
    }
}

TEST(Font, WritesOnlyInsideTheClipAndTheTarget) {
    GameFont* font = OpenGameFont(PathOf(kFonts[0]).c_str(), 20);
    ASSERT_NE(font, nullptr);
    const char* text = "Bismillah ar-Rahman";
    const int length = static_cast<int>(std::strlen(text));
    const int w = 80, h = 30;
    // Drawn across every edge of the picture and of the clip.
    for (const ClipBox clip : {ClipBox{0, 0, w, h}, ClipBox{5, 4, 40, 14}, ClipBox{-50, -50, 500, 500}}) {
        for (const int x : {-30, 0, 50}) {
            // The background is 9 and the text 3, so a touched pixel shows up even if it was
            // written with 0.
            std::vector<u8> pixels(w * h, 9);
            // Starting at row -5 cuts the text at the top; x of -30 and 50 carry it over the left
            // and right edges. The last clip is larger than the picture, so there the picture's
            // own bounds must do the cutting.
            FontDrawText(font, text, length, x, -5, 3, {pixels.data(), w, w, h}, clip);
            int inside = 0;
            for (int y = 0; y < h; y++)
                for (int px = 0; px < w; px++) {
                    const u8 value = pixels[y * w + px];
                    const bool in_clip = px >= clip.left && px < clip.right && y >= clip.top && y < clip.bottom;
                    if (!in_clip) {
                        EXPECT_EQ(value, 9) << px << "," << y;
                    }
                    EXPECT_TRUE(value == 9 || value == 3);
                    inside += value == 3;
                }
            // Text that starts right of the clip can leave no ink: x 50 against a right edge of 40
            // is excused, while the other pairs must show some.
            if (x < clip.right) {
                EXPECT_GT(inside, 0) << "clip " << clip.left << " x " << x;
            }
        }
    }
    CloseGameFont(font);
}

TEST(Font, WidthIsTheSumOfTheCharactersAndControlsTakeNoRoom) {
    GameFont* font = OpenGameFont(PathOf(kFonts[2]).c_str(), 18);
    ASSERT_NE(font, nullptr);
    // Splitting a word between any two letters must not change its width, which would fail if
    // pairs were kerned.
    EXPECT_EQ(FontTextWidth(font, "Hiscore", 7), FontTextWidth(font, "Hi", 2) + FontTextWidth(font, "score", 5));
    EXPECT_GT(FontTextWidth(font, "W", 1), FontTextWidth(font, "i", 1));
    EXPECT_EQ(FontTextWidth(font, "\t\n\r\x7F", 4), 0);
    EXPECT_EQ(FontTextWidth(nullptr, "abc", 3), 0);
    CloseGameFont(font);
}

TEST(Font, Windows1252MapsToUnicode) {
    // The two sets differ only within 0x80 to 0x9F; 0x81 has no character assigned there and maps
    // to itself.
    const struct {
        u8 byte;
        u32 code;
    } cases[] = {{'A', 'A'}, {0x80, 0x20AC}, {0x81, 0x81}, {0x8A, 0x160}, {0x93, 0x201C},
                 {0x99, 0x2122}, {0x9F, 0x178}, {0xA0, 0xA0}, {0xE9, 0xE9}, {0xFF, 0xFF}};
    for (const auto& c : cases) EXPECT_EQ(Cp1252ToUnicode(c.byte), c.code) << int{c.byte};
}

}  // namespace
