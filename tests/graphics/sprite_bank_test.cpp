/*
 * Checks LoadSpriteBank, which reads a sheet picture and an .off text file of rectangles and cuts
 * the frames into packed records. It returns the number of frames, or 0 with a message in
 * SpriteBankError and an empty bank. Frames are reached through SpriteFrameRecord, and Record
 * walks their rows for comparison with bytes worked out by hand. The bank is global, so each load
 * replaces the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_fixture.h"
#include "graphics/sprite_bank.h"

namespace {

// The frame record as bytes: header fields, then the rows.
std::vector<u8> Record(i32 frame) {
    const u8* p = SpriteFrameRecord(static_cast<u32>(frame));
    const SpriteFrameHeader h = ReadFrameHeader(p);
    const u8* row = p + SPRITE_FRAME_HEADER;
    // A row is its left margin, a pixel count and that many pixels, so row[1] gives the way to the
    // next one. The result holds the rows without the header, whose height ends the walk.
    for (int y = 0; y < h.height; y++) row += 2 + row[1];
    return std::vector<u8>(p + SPRITE_FRAME_HEADER, row);
}

// Failed loads have to drop the bank loaded earlier as well, not leave it or half of a new one.
void ExpectEmptyBank() {
    EXPECT_EQ(sprite_bank.frame_count, 0);
    EXPECT_EQ(sprite_bank.frame_data, nullptr);
    EXPECT_EQ(sprite_bank.frame_offsets, nullptr);
}

}  // namespace

TEST(SpriteBank, CutsTheWorkedExample) {
    TempDataDir dir("bank_example");
    // yoffset=100 moves the frame to rows 120 and 121, x 10 to 13. Row 120 reads 0 5 0 7: margin
    // 1, then 3 pixels 5 0 7; row 121 is blank, stored as 0 0. The dot of colour 15 in row 122,
    // just below the frame, sets the handle at 12 - 10 = 2.
    Sheet sheet(16, 124);
    sheet.at(11, 120) = 5;
    sheet.at(13, 120) = 7;
    sheet.at(12, 122) = 15;
    dir.WriteSheet("zelbo01m.lbm", sheet.pixels, sheet.width, sheet.height);
    dir.WriteText("zelbo01m.off", "; the worked example\nyoffset=100\n10,20,13,21\n!\n0,0,1,1\n");

    ASSERT_EQ(LoadSpriteBank("zelbo01m", 15), 1);
    EXPECT_STREQ(SpriteBankError(), "");
    const SpriteFrameHeader h = ReadFrameHeader(SpriteFrameRecord(0));
    EXPECT_EQ(h.handle_x, 2);
    EXPECT_EQ(h.width, 4);
    EXPECT_EQ(h.height, 2);
    EXPECT_EQ(h.kind, FRAME_KIND_MARGINS);
    EXPECT_EQ(Record(0), (std::vector<u8>{1, 3, 5, 0, 7, 0, 0}));

    // The dot elsewhere moves the handle; without one it is the middle,
    // rounded down.
    sheet.at(12, 122) = 0;
    sheet.at(13, 122) = 15;
    dir.WriteSheet("zelbo01m.lbm", sheet.pixels, sheet.width, sheet.height);
    // The second frame is 5 wide, which shows the rounding once the dot is gone.
    dir.WriteText("zelbo01m.off", "yoffset=100\n10,20,13,21\n10,20,14,21\n");
    ASSERT_EQ(LoadSpriteBank("zelbo01m", 15), 2);
    EXPECT_EQ(ReadFrameHeader(SpriteFrameRecord(0)).handle_x, 3);
    sheet.at(13, 122) = 0;
    dir.WriteSheet("zelbo01m.lbm", sheet.pixels, sheet.width, sheet.height);
    ASSERT_EQ(LoadSpriteBank("zelbo01m", 15), 2);
    EXPECT_EQ(ReadFrameHeader(SpriteFrameRecord(1)).handle_x, 2);  // 5 / 2
    FreeSpriteBank();
}

TEST(SpriteBank, OffsetFileLines) {
    TempDataDir dir("bank_lines");
    Sheet sheet(40, 40);
    sheet.Fill(2, 3, 5, 6, 9);  // solid 4 x 4: no margins
    dir.WriteSheet("bank.lbm", sheet.pixels, sheet.width, sheet.height);
    // A comment line of any length is one comment, even with numbers in it.
    const std::string long_comment = ";" + std::string(400, 'x') + "2,3,5,6\n";
    dir.WriteText("bank.off",
                  "; frames\n"
                  "2,3,5,6\n"                // 0: the solid block
                  "\n"                       // blank: no frame
                  "YOFFSET=-8\n"             // any letter case, signed
                  "frame 2-11 to 5-14\n"     // 1: "-" only separates; y 11-8 = 3
                  "Yoffset=0\n"
                  "20,20,21,21\n"            // 2: all colour 0
                  + long_comment +           // a comment, not a frame
                  "2,3,5,6\n"                // 3
                  "!\n"
                  "2,3,5,6\n");              // after "!": ignored
    ASSERT_EQ(LoadSpriteBank("bank", 15), 4);
    const std::vector<u8> solid = {0, 4, 9, 9, 9, 9, 0, 4, 9, 9, 9, 9, 0, 4, 9, 9, 9, 9, 0, 4, 9, 9, 9, 9};
    EXPECT_EQ(Record(0), solid);
    EXPECT_EQ(ReadFrameHeader(SpriteFrameRecord(0)).kind, FRAME_KIND_NO_MARGINS);
    EXPECT_EQ(Record(1), solid);
    EXPECT_EQ(Record(2), (std::vector<u8>{0, 0, 0, 0}));
    // Blank rows count as margins even though their margin byte is 0.
    EXPECT_EQ(ReadFrameHeader(SpriteFrameRecord(2)).kind, FRAME_KIND_MARGINS);
    EXPECT_EQ(Record(3), solid);
    // The second record follows the 8-byte header and 4 x 6 row bytes of the first.
    EXPECT_EQ(sprite_bank.frame_offsets[1], 8u + 24u);

    // An offset file without frames is a fault, named.
    for (const char* empty : {"", "; nothing\n!\n"}) {
        dir.WriteText("bank.off", empty);
        EXPECT_EQ(LoadSpriteBank("bank", 15), 0);
        EXPECT_STREQ(SpriteBankError(), "bank.off holds no frames");
        ExpectEmptyBank();
    }
}

TEST(SpriteBank, BadFilesAreRefusedWithAClearMessage) {
    TempDataDir dir("bank_bad");
    Sheet sheet(300, 20);
    dir.WriteSheet("bank.lbm", sheet.pixels, sheet.width, sheet.height);
    std::string many_frames;
    for (int i = 0; i <= MAX_SPRITE_FRAMES; i++) many_frames += "0,0,1,1\n";
    struct Case {
        std::string off;
        std::string message;
    };
    const Case cases[] = {
        {"0,0,300,5\n", "bank.off line 1: frame 0 (0,0)-(300,5) lies outside the sheet (the sheet is 300 x 20)"},
        {"0,0,1,1\nyoffset=-5\n0,2,1,3\n", "bank.off line 3: frame 1 (0,-3)-(1,-2) lies outside the sheet"},
        {"0,0,255,5\n", "bank.off line 1: frame 0 (0,0)-(255,5) is wider than 255 pixels"},
        {"0,10,10,19\n", "bank.off line 1: frame 0 (0,10)-(10,19) has no marker row inside the sheet"},
        {"5,5,4,6\n", "frame 0 (5,5)-(4,6) has its corners the wrong way round"},
        {"0,0,99999999999999999999,1\n", "lies outside the sheet"},
        {"1,2,3\n", "bank.off line 1: frame 0 needs four numbers x1,y1,x2,y2"},
        // 65546 would wrap to 10 in 16 bits and cut a frame from the wrong place.
        {"yoffset=65546\n0,0,1,1\n", "bank.off line 1: yoffset= wants a number from -32768 to 32767"},
        {"yoffset=\n0,0,1,1\n", "bank.off line 1: yoffset= wants a number"},
        {many_frames, "bank.off line 4097: more than 4096 frames"},
    };
    for (const Case& c : cases) {
        dir.WriteText("bank.off", c.off);
        EXPECT_EQ(LoadSpriteBank("bank", 15), 0) << c.message;
        EXPECT_NE(std::string(SpriteBankError()).find(c.message), std::string::npos) << SpriteBankError();
        ExpectEmptyBank();
    }
    // The widest frame that fits a byte loads.
    dir.WriteText("bank.off", "0,0,254,5\n");
    EXPECT_EQ(LoadSpriteBank("bank", 15), 1);

    // Neither file exists, and the message names the sheet, so that is read before the .off file.
    EXPECT_EQ(LoadSpriteBank("missing", 15), 0);
    EXPECT_STREQ(SpriteBankError(), "Cannot load missing.lbm\nerror = Cannot open file");
    ExpectEmptyBank();
    dir.WriteSheet("nooff.lbm", sheet.pixels, sheet.width, sheet.height);
    EXPECT_EQ(LoadSpriteBank("nooff", 15), 0);
    EXPECT_STREQ(SpriteBankError(), "Cannot open nooff.off");
    // A bare 12-byte form header: the type is there, but no chunk follows.
    dir.WriteText("cut.lbm", "FORM....PBM ");
    EXPECT_EQ(LoadSpriteBank("cut", 15), 0);
    EXPECT_STREQ(SpriteBankError(), "Cannot load cut.lbm\nerror = IFF file has no BMHD chunk");
}
