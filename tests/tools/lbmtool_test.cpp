// lbmtool: its commands on small pictures written for the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "common/iff_write.h"
#include "common/palette.h"
#include "graphics/iff.h"
#include "lbmtool.h"
#include "platform/png_file.h"

namespace {

// Runs lbmtool inside the test process through RunLbmTool and checks its exit status, its printed
// text and the picture files it leaves. A test puts its input in a scratch directory, calls Run,
// then reads the result back with ReadPng8 or searches the captured text. Every Run replaces out_
// and err_, so a check on them must come before the next Run.
class LbmTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's files.
        dir_ = std::filesystem::temp_directory_path() / ("lbmtool_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const char* name) const { return (dir_ / name).string(); }

    // Runs the tool; keeps what it printed.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "lbmtool");
        // These pointers reach into args, so they are taken after the insert, which can move the
        // strings, and args must stay untouched until the tool returns.
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        int status = RunLbmTool(static_cast<int>(argv.size()), argv.data(), out, err);
        out_ = Slurp(out);
        err_ = Slurp(err);
        return status;
    }

    // Rewinds first because writing leaves the position at the end of the output. Closing a file
    // from tmpfile also deletes it, so each one can be read only once.
    static std::string Slurp(std::FILE* file) {
        std::rewind(file);
        std::string text;
        char buffer[256];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        std::fclose(file);
        return text;
    }

    // A 12 x 6 picture: a floor on row 4, a wall on column 7, a door on column 9.
    std::vector<u8> Picture() const {
        std::vector<u8> pixels(12 * 6, 3);
        for (int x = 0; x < 12; ++x) pixels[4 * 12 + x] = 255;
        for (int y = 0; y < 4; ++y) {
            pixels[y * 12 + 7] = 253;
            pixels[y * 12 + 9] = 252;
        }
        return pixels;
    }

    std::filesystem::path dir_;
    std::string out_, err_;
};

TEST_F(LbmTool, ConvertsPngToLbmAndBackUnchanged) {
    std::vector<u8> pixels = Picture();
    std::string error;
    ASSERT_TRUE(WritePng8(Path("in.png").c_str(), 12, 6, pixels.data(), 12, pal::GamePalette().data(), &error)) << error;
    ASSERT_EQ(Run({"lbm", Path("in.png"), Path("pic.lbm")}), 0) << err_;
    ASSERT_EQ(Run({"png", Path("pic.lbm"), Path("out.png")}), 0) << err_;
    Png8 back;
    ASSERT_TRUE(ReadPng8(Path("out.png").c_str(), &back, &error)) << error;
    EXPECT_EQ(back.width, 12);
    // Equal vectors mean 72 pixels, which at width 12 also settles the height of 6.
    EXPECT_EQ(back.pixels, pixels);
    EXPECT_EQ(0, std::memcmp(back.palette, pal::GamePalette().data(), 768));

    ASSERT_EQ(Run({"info", Path("pic.lbm")}), 0) << err_;
    EXPECT_NE(out_.find("PBM"), std::string::npos) << out_;
    EXPECT_NE(out_.find("12 x 6"), std::string::npos) << out_;
    EXPECT_NE(out_.find("ByteRun1"), std::string::npos) << out_;
    EXPECT_NE(out_.find("BODY at"), std::string::npos) << out_;
}

TEST_F(LbmTool, DrawsTheLineListsOnTheColumnsAndRowsTheyCover) {
    std::vector<u8> pixels = Picture();
    IffPicture picture{12, 6, pixels.data(), 12, pal::GamePalette().data()};
    std::string error;
    ASSERT_TRUE(WriteIffFile(Path("col.lbm").c_str(), picture, IffForm::Pbm, IffPacking::ByteRun1, &error)) << error;
    ASSERT_EQ(Run({"lines", Path("col.lbm"), Path("lines.png")}), 0) << err_;
    // One list serves two columns or two rows. Columns 0, 2, 4, 6, 8 and 10 each meet the floor
    // once, which gives 6; rows 0 and 2 each meet the wall and the door, which gives 2 x 2 = 4.
    EXPECT_NE(out_.find("6 floor, 0 ceiling and 4 wall values"), std::string::npos) << out_;
    Png8 lines;
    ASSERT_TRUE(ReadPng8(Path("lines.png").c_str(), &lines, &error)) << error;
    EXPECT_EQ(lines.pixels[4 * 12 + 5], pal::kGreen.Lightest());  // column 5 uses column 4's list
    EXPECT_EQ(lines.pixels[3 * 12 + 7], pal::kGold.Lightest());   // row 3 uses row 2's list
    EXPECT_EQ(lines.pixels[1 * 12 + 9], pal::kTextOrange);
    EXPECT_EQ(lines.pixels[5 * 12 + 0], pal::kBlack);
}

TEST_F(LbmTool, ScalesEachPixelToABlockInTheSamePalette) {
    const std::vector<u8> pixels = {1, 2, 3, 4, 5, 6};  // 3 x 2
    std::string error;
    ASSERT_TRUE(WritePng8(Path("small.png").c_str(), 3, 2, pixels.data(), 3, pal::GamePalette().data(), &error)) << error;
    ASSERT_EQ(Run({"scale", "2", Path("small.png"), Path("big.png")}), 0) << err_;
    Png8 big;
    ASSERT_TRUE(ReadPng8(Path("big.png").c_str(), &big, &error)) << error;
    ASSERT_EQ(big.width, 6);
    ASSERT_EQ(big.height, 4);
    // Pixel (x, y) comes from (x / 2, y / 2): entry 14 is (2, 2), taken from (1, 1), which is 5.
    const std::vector<u8> blocks = {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6};
    EXPECT_EQ(big.pixels, blocks);
    EXPECT_EQ(0, std::memcmp(big.palette, pal::GamePalette().data(), 768));
    // Status 2 stands for bad usage; the next test expects 1 when a known command fails on its
    // files.
    EXPECT_EQ(Run({"scale", "0", Path("small.png"), Path("big.png")}), 2);
    EXPECT_NE(err_.find("factor"), std::string::npos) << err_;
}

TEST_F(LbmTool, RefusesWithTheReadersTextAndBadUsage) {
    {
        std::FILE* f = std::fopen(Path("junk.lbm").c_str(), "wb");
        // FORM at byte 0 and "PBM " at byte 8 make this look like a picture until the reader finds
        // no BMHD chunk, hence the error expected below.
        std::fputs("FORM....PBM not really", f);
        std::fclose(f);
    }
    EXPECT_EQ(Run({"info", Path("junk.lbm")}), 1);
    EXPECT_NE(err_.find(IffErrorText(IFF_NO_BMHD)), std::string::npos) << err_;
    EXPECT_EQ(Run({"png", Path("missing.lbm"), Path("x.png")}), 1);
    EXPECT_NE(err_.find(IffErrorText(IFF_CANNOT_OPEN)), std::string::npos) << err_;
    EXPECT_EQ(Run({"lbm", Path("missing.png"), Path("x.lbm")}), 1);
    // This test's fresh directory holds no in.png, so the message about names shows that the
    // output name is refused before the missing input is reported.
    EXPECT_EQ(Run({"lbm", Path("in.png"), Path("x.iff")}), 1);
    EXPECT_NE(err_.find("only names ending in .lbm"), std::string::npos) << err_;
    EXPECT_EQ(Run({"frobnicate"}), 2);
    EXPECT_NE(err_.find("usage"), std::string::npos);
}

}  // namespace
