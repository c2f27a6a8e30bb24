/*
 * Checks the IFF picture reader on files, on memory blocks and row by row, for both the PBM and
 * ILBM forms. Well-formed pictures come from EncodeIff, while Form, PutChunk and Bmhd put together
 * files chunk by chunk, so a test can leave a chunk out or give it sizes that do not fit its data.
 * File tests write into a temporary data folder and load into one record shared by the whole test,
 * so they also cover loading over an earlier picture. Memory tests use blocks of exactly the
 * data's size, where a read past the end can be noticed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/iff_write.h"
#include "graphics/iff.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

// A temporary data folder for the pictures of one test.
class IffReader : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        dir_ = fs::temp_directory_path() / ("zelbo_iff_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // dir_ is a member, so the pointer passed here stays valid until the test is over.
        SetDataDir(dir_.c_str());
    }
    void TearDown() override {
        FreeIffImage(&image_);
        fs::remove_all(dir_);
    }

    void WriteBytes(const char* name, const std::vector<u8>& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before the load that follows. Opening it also empties an existing file, which lets tests
        // reuse a name without leaving an old tail.
        std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    }

    fs::path dir_;
    // Zeroed so that the first load and TearDown start from a record with null pixels, even if
    // nothing was ever loaded.
    IffImage image_{};
};

// IFF numbers are big-endian, high byte first: 13 becomes 00 0D. Bits above the lowest 16 are
// dropped.
void PutU16(std::vector<u8>& out, int v) {
    out.push_back(static_cast<u8>(v >> 8));
    out.push_back(static_cast<u8>(v));
}

// Writes the tag, a 32-bit big-endian length and the data. The upper half of the length is fixed
// at 0, so data must stay below 65536 bytes; 3000 bytes give 00 00 0B B8. No pad byte follows data
// of odd length, which the offsets worked out in the tests rely on.
void PutChunk(std::vector<u8>& out, const char* tag, const std::vector<u8>& data) {
    out.insert(out.end(), tag, tag + 4);
    PutU16(out, 0);
    PutU16(out, static_cast<int>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

// Builds the 20 bytes of a BMHD chunk: the size in bytes 0 to 3, then planes, masking and
// compression in bytes 8, 9 and 10. The rest stays zero. Nothing is checked here, so impossible
// sizes can be passed on purpose.
std::vector<u8> Bmhd(int width, int height, int planes, int masking, int compression) {
    std::vector<u8> b;
    PutU16(b, width);
    PutU16(b, height);
    PutU16(b, 0);
    PutU16(b, 0);
    b.insert(b.end(), {static_cast<u8>(planes), static_cast<u8>(masking), static_cast<u8>(compression), 0});
    b.resize(20, 0);
    return b;
}

// A hand-made file: FORM header, then the given chunks in order.
std::vector<u8> Form(const char* type, const std::vector<std::pair<const char*, std::vector<u8>>>& chunks) {
    // The FORM length stays 0, and files made this way still load, so the reader must not come to
    // depend on it.
    std::vector<u8> file = {'F', 'O', 'R', 'M', 0, 0, 0, 0};
    file.insert(file.end(), type, type + 4);
    for (const auto& [tag, data] : chunks) PutChunk(file, tag, data);
    return file;
}

// A 13 x 5 picture with every colour bit used and runs for the packer.
std::vector<u8> TestPixels() {
    std::vector<u8> pixels(13 * 5);
    // Every seventh pixel is 0 and the others wrap at 256: pixel 8 is 8 * 37 = 296, stored as 40.
    for (int i = 0; i < 13 * 5; i++) pixels[static_cast<std::size_t>(i)] = i % 7 == 0 ? 0 : static_cast<u8>(i * 37 + (i / 13) * 5);
    // Puts seven equal pixels into row 1, columns 3 to 9, so that packing has a repeat to find.
    for (int x = 3; x < 10; x++) pixels[13 + static_cast<std::size_t>(x)] = 200;
    return pixels;
}

std::vector<u8> TestPalette() {
    std::vector<u8> palette(768);
    // The cast wraps, so the values count down from 255 to 0 three times over the 768 bytes.
    for (int i = 0; i < 768; i++) palette[static_cast<std::size_t>(i)] = static_cast<u8>(255 - i);
    return palette;
}

// The image is stepped by its own stride and the expected pixels by width, since loaded rows may
// be padded. The mask cuts the expected value to the planes kept: 200 with 0x0F becomes 8. A
// failing ASSERT leaves only this helper, and the calling test goes on.
void ExpectPixels(const IffImage& image, const std::vector<u8>& pixels, int width, int height, int mask = 0xFF) {
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            ASSERT_EQ(image.pixels[y * image.stride + x], pixels[static_cast<std::size_t>(y * width + x)] & mask)
                << "at " << x << "," << y;
}

}  // namespace

TEST_F(IffReader, ReadsBothFormsInBothPackings) {
    const std::vector<u8> pixels = TestPixels();
    const std::vector<u8> palette = TestPalette();
    const IffPicture picture{13, 5, pixels.data(), 13, palette.data()};
    struct Case {
        IffForm form;
        IffPacking packing;
        u32 form_bits;
    };
    for (const Case c : {Case{IffForm::Pbm, IffPacking::Raw, 1}, Case{IffForm::Pbm, IffPacking::ByteRun1, 1},
                         Case{IffForm::Ilbm, IffPacking::Raw, 2}, Case{IffForm::Ilbm, IffPacking::ByteRun1, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.form) * 2 + static_cast<int>(c.packing));
        WriteBytes("zel01d.lbm", EncodeIff(picture, c.form, c.packing));
        // The same record takes all four loads without being freed between them.
        ASSERT_EQ(LoadIffImage(&image_, "zel01d.lbm"), IFF_OK);
        EXPECT_STREQ(image_.name, "ZEL01D.LBM");
        EXPECT_EQ(image_.width, 13);
        EXPECT_EQ(image_.height, 5);
        EXPECT_EQ(image_.planes, 8);
        EXPECT_EQ(image_.stride, 16);
        const u32 compressed = c.packing == IffPacking::ByteRun1 ? IFF_FLAG_COMPRESSED : 0;
        // The shifts bind before the ors: a raw PBM gives 4 << 4 | 1 << 8 = 0x140, and a raw ILBM
        // gives 0x240.
        EXPECT_EQ(image_.flags, compressed | 4u << 4 | c.form_bits << 8);
        // Offsets point at a chunk's data, past its 8-byte head. BMHD follows the 12-byte FORM
        // header at 12 + 8 = 20, and its 20 bytes plus the next head put CMAP data at 48.
        EXPECT_EQ(image_.bmhd_offset, 20);
        EXPECT_EQ(image_.cmap_offset, 48);
        EXPECT_EQ(image_.body_offset, 48 + 768 + 8);
        EXPECT_EQ(0, std::memcmp(image_.palette, palette.data(), 768));
        ExpectPixels(image_, pixels, 13, 5);
    }
}

TEST_F(IffReader, SmallStrideAndFewerPlanes) {
    const std::vector<u8> pixels = TestPixels();
    const std::vector<u8> palette = TestPalette();
    // A 3-wide picture still gets 8-byte rows; 4 planes keep the low 4 bits.
    IffPicture narrow{3, 5, pixels.data(), 13, palette.data()};
    WriteBytes("a.lbm", EncodeIff(narrow, IffForm::Pbm, IffPacking::Raw));
    ASSERT_EQ(LoadIffImage(&image_, "a.lbm"), IFF_OK);
    EXPECT_EQ(image_.stride, 8);
    // The source rows are still 13 apart although only 3 pixels of each are used, so the two sides
    // step differently.
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 3; x++) EXPECT_EQ(image_.pixels[y * 8 + x], pixels[static_cast<std::size_t>(y * 13 + x)]);

    // The last two values ask for 4 planes and a mask plane, which the file stores with each row.
    // The reader has to step over the mask, or the colour planes of later rows would shift.
    IffPicture four{13, 5, pixels.data(), 13, palette.data(), 4, true};
    WriteBytes("b.lbm", EncodeIff(four, IffForm::Ilbm, IffPacking::ByteRun1));
    // The file was written as b.lbm, so where file names are case-sensitive this load also needs
    // the name matched regardless of case.
    ASSERT_EQ(LoadIffImage(&image_, "B.LBM"), IFF_OK);  // loading again replaces the pixels
    EXPECT_EQ(image_.planes, 4);
    EXPECT_EQ(image_.flags & IFF_FLAG_MASKING, IFF_FLAG_MASKING);
    ExpectPixels(image_, pixels, 13, 5, 0x0F);

    // A brush holds no mask plane per row: exactly `planes` plane rows.
    IffPicture brush{13, 5, pixels.data(), 13, palette.data(), 4, false};
    WriteBytes("c.bbm", EncodeIff(brush, IffForm::Ilbm, IffPacking::Raw));
    ASSERT_EQ(LoadIffImage(&image_, "c.bbm"), IFF_OK);
    // Bits 4 to 7 hold 3 for this .bbm, where the .lbm files of the test above have 4.
    EXPECT_EQ(image_.flags >> 4 & 0xF, 3u);
    ExpectPixels(image_, pixels, 13, 5, 0x0F);
}

TEST_F(IffReader, EightPlanesWithAMaskAreRefusedInAnLbm) {
    const std::vector<u8> pixels = TestPixels();
    const std::vector<u8> palette = TestPalette();
    IffPicture masked{13, 5, pixels.data(), 13, palette.data(), 8, true};
    WriteBytes("m.lbm", EncodeIff(masked, IffForm::Ilbm, IffPacking::Raw));
    // Eight colour planes and the mask make nine plane rows. The refusal shares its code with a
    // bad file extension, so the second half of the test drops only the mask to show that the name
    // was not the cause.
    EXPECT_EQ(LoadIffImage(&image_, "m.lbm"), IFF_ILLEGAL_NAME);
    masked.mask_plane = false;
    WriteBytes("m.lbm", EncodeIff(masked, IffForm::Ilbm, IffPacking::Raw));
    EXPECT_EQ(LoadIffImage(&image_, "m.lbm"), IFF_OK);
}

TEST_F(IffReader, NamesMustEndInLbmOrBbm) {
    WriteBytes("x.lbmextra", Form("PBM ", {{"BMHD", Bmhd(2, 1, 8, 0, 0)}, {"BODY", {1, 2}}}));
    struct Case {
        const char* name;
        int code;
    };
    // None of the first three files exists, yet only missing.lbm reports a failed open: the
    // extension is checked before the file is touched. In x.lbmextra the text after .lbm does no
    // harm.
    for (const Case c : {Case{"zel01d.pcx", IFF_ILLEGAL_NAME}, Case{"zel01d", IFF_ILLEGAL_NAME},
                         Case{"missing.lbm", IFF_CANNOT_OPEN}, Case{"x.lbmextra", IFF_OK}})
        EXPECT_EQ(LoadIffImage(&image_, c.name), c.code) << c.name;
    // This reads the name left by the last case, so x.lbmextra has to stay at the end of the list.
    EXPECT_STREQ(image_.name, "X.LBMEXTRA");
}

TEST_F(IffReader, ChunksAreFoundByByteSearchInTheFirst16000Bytes) {
    const std::vector<u8> body = {1, 2, 3, 4};
    WriteBytes("nob.lbm", Form("PBM ", {{"BODY", body}}));
    EXPECT_EQ(LoadIffImage(&image_, "nob.lbm"), IFF_NO_BMHD);
    WriteBytes("nobody.lbm", Form("PBM ", {{"BMHD", Bmhd(2, 2, 8, 0, 0)}}));
    EXPECT_EQ(LoadIffImage(&image_, "nobody.lbm"), IFF_NO_BODY);

    // A BODY whose tag starts past byte 15950 is not found although it is there.
    const std::vector<u8> filler(15951 - 12 - 28 - 8, 0);
    // The BODY tag lands at 15951: 12 bytes of FORM header, 28 of BMHD chunk, 8 of FILL head and
    // 15903 of filler.
    std::vector<u8> late = Form("PBM ", {{"BMHD", Bmhd(2, 2, 8, 0, 0)}, {"FILL", filler}, {"BODY", body}});
    ASSERT_EQ(late.size(), 15951u + 8 + body.size());
    WriteBytes("late.lbm", late);
    EXPECT_EQ(LoadIffImage(&image_, "late.lbm"), IFF_NO_BODY);
    // Byte 40 is the F of the FILL tag. Removing it moves BODY to 15950 and also spoils the FILL
    // chunk, so the load succeeds only because tags are searched for and chunk lengths are not
    // followed.
    late.erase(late.begin() + 40);  // one byte earlier: found
    WriteBytes("late.lbm", late);
    EXPECT_EQ(LoadIffImage(&image_, "late.lbm"), IFF_OK);

    // Without CMAP the record keeps the palette it had.
    image_.palette[5] = 77;
    WriteBytes("nocmap.lbm", Form("PBM ", {{"BMHD", Bmhd(2, 2, 8, 0, 0)}, {"BODY", body}}));
    ASSERT_EQ(LoadIffImage(&image_, "nocmap.lbm"), IFF_OK);
    EXPECT_EQ(image_.cmap_offset, -1);
    EXPECT_EQ(image_.palette[5], 77);
    // The first pixel of row 1 is the third body byte, as rows are 2 pixels wide in the file.
    EXPECT_EQ(image_.pixels[image_.stride], 3);
}

TEST_F(IffReader, OddPbmRowsReadTheirPadByte) {
    // 3 x 2, each row padded to 4 bytes in the file.
    WriteBytes("odd.lbm", Form("PBM ", {{"BMHD", Bmhd(3, 2, 8, 0, 0)}, {"BODY", {1, 2, 3, 9, 4, 5, 6, 9}}}));
    ASSERT_EQ(LoadIffImage(&image_, "odd.lbm"), IFF_OK);
    // Only the 3 real pixels are compared; the rest of the stride is not part of the picture. Had
    // the pad byte 9 been taken as a pixel, row 1 would start with it.
    EXPECT_EQ(0, std::memcmp(image_.pixels, "\1\2\3", 3));
    EXPECT_EQ(0, std::memcmp(image_.pixels + image_.stride, "\4\5\6", 3));
}

TEST_F(IffReader, AnOverlongRunStillEndsTheRow) {
    // 4 x 2 packed: row 0 is a run of 10 sevens, which ends the row; row 1
    // starts right after it.
    const std::vector<u8> body = {static_cast<u8>(-9), 7, 3, 1, 2, 3, 4};
    // A negative control byte n repeats the next byte 1 - n times, so -9 gives ten sevens, of
    // which the row keeps four. A control of 3 copies the next 4 bytes. The six spare sevens must
    // be dropped, not carried into row 1.
    WriteBytes("run.lbm", Form("PBM ", {{"BMHD", Bmhd(4, 2, 8, 0, 1)}, {"BODY", body}}));
    ASSERT_EQ(LoadIffImage(&image_, "run.lbm"), IFF_OK);
    EXPECT_EQ(0, std::memcmp(image_.pixels, "\7\7\7\7", 4));
    EXPECT_EQ(0, std::memcmp(image_.pixels + image_.stride, "\1\2\3\4", 4));

    // Runs of 129 (control -128) at the widest row stay inside the work area.
    std::vector<u8> wide;
    // The byte 0x80 is -128, which common ByteRun1 descriptions treat as a no-op but which is a
    // repeat of 129 here. After 31 runs the row holds 3999 pixels, and the last run reaches 4128,
    // which is 32 past the row's end.
    for (int i = 0; i < 32; i++) wide.insert(wide.end(), {0x80, 5});
    WriteBytes("wide.lbm", Form("PBM ", {{"BMHD", Bmhd(4096, 1, 8, 0, 1)}, {"BODY", wide}}));
    ASSERT_EQ(LoadIffImage(&image_, "wide.lbm"), IFF_OK);
    EXPECT_EQ(image_.pixels[4095], 5);
}

// Packed rows made of every length of literal (1..128) and repeat
// (2..129), a row's last run mostly reaching past its end, with the
// pixels they stand for.
struct PackedRows {
    // Holds the full runs, including the part that reaches past a row's end, whereas pixels holds
    // rows already cut to their width.
    std::vector<u8> body;
    std::vector<u8> pixels;
};

PackedRows MixedRuns(int width, int height) {
    PackedRows rows;
    // Each length comes as a literal, then as a repeat.
    int run = 0;
    // The run counter is not reset per row, so the lengths continue from row to row and a short
    // row does not limit which lengths appear.
    for (int y = 0; y < height; y++) {
        std::vector<u8> row;
        while (static_cast<int>(row.size()) < width) {
            // Runs 0 and 1 give length 1, runs 2 and 3 give 2, and runs 254 and 255 give 128,
            // after which it starts again at 1.
            const int length = run / 2 % 128 + 1;
            const bool literal = run++ % 2 == 0;
            const u8 value = static_cast<u8>(y * 31 + length);
            if (literal) {
                // A literal's control byte is its length less one, so 1 to 128 map to 0 to 127.
                // All its bytes go into the body even when the row is already full, and the reader
                // must step past them to find the next row.
                rows.body.push_back(static_cast<u8>(length - 1));
                for (int i = 0; i < length; i++) {
                    rows.body.push_back(static_cast<u8>(value + i));
                    row.push_back(static_cast<u8>(value + i));
                }
            } else {
                // Lengths 1 to 128 become the bytes 0xFF down to 0x80, standing for repeats of 2
                // to 129.
                rows.body.push_back(static_cast<u8>(-length));  // length + 1 of the next byte
                rows.body.push_back(value);
                row.insert(row.end(), static_cast<std::size_t>(length + 1), value);
            }
        }
        // The loop above ends only once the row has at least width pixels, so this range exists;
        // anything beyond it is dropped.
        rows.pixels.insert(rows.pixels.end(), row.begin(), row.begin() + width);
    }
    return rows;
}

TEST(IffMemory, EveryRunLengthUnpacksAlikeFarFromAndNearTheFileEnd) {
    constexpr int kWidth = 301, kHeight = 200;  // odd: each row is one pad byte longer in the file
    // PBM rows take an even number of bytes, so the runs are made for 302 pixels although the
    // header says 301.
    const PackedRows rows = MixedRuns(kWidth + 1, kHeight);
    // Most rows are read far from the file's end, the last few near it.
    ASSERT_GT(rows.body.size(), std::size_t{10 * 2 * (kWidth + 1 + 128)});
    const std::vector<u8> file = Form("PBM ", {{"BMHD", Bmhd(kWidth, kHeight, 8, 0, 1)}, {"BODY", rows.body}});
    // In a block of its own size, so a read past the end shows under the
    // address checker.
    const std::vector<u8> exact(file.begin(), file.end());
    IffImage image{};
    ASSERT_EQ(LoadIffImageFromMemory(&image, "mixed.lbm", exact.data(), exact.size()), IFF_OK);
    // Expected rows lie 302 apart and only 301 pixels are compared, which leaves out the pad pixel
    // at the end of each.
    for (int y = 0; y < kHeight; y++)
        ASSERT_EQ(0, std::memcmp(image.pixels + y * image.stride, &rows.pixels[static_cast<std::size_t>(y) * (kWidth + 1)],
                                 kWidth))
            << "row " << y;
    FreeIffImage(&image);
}

// Read row by row, a picture gives the rows it loads with, top to bottom,
// and keeps no pixels; a file that ends early still fails.
TEST_F(IffReader, RowsComeOneByOneAsTheyLoad) {
    const std::vector<u8> pixels = TestPixels();
    const std::vector<u8> palette = TestPalette();
    const IffPicture picture{13, 5, pixels.data(), 13, palette.data()};
    struct Rows {
        std::vector<i32> ys;
        std::vector<u8> pixels;
    };
    // The lambda captures nothing, so it can serve as a plain callback, and the test's Rows travel
    // through the context pointer. The row numbers are kept as well, so a skipped, doubled or
    // misordered row shows up even if the pixels agree.
    const auto take = [](void* context, i32 y, const u8* row) {
        auto* rows = static_cast<Rows*>(context);
        rows->ys.push_back(y);
        rows->pixels.insert(rows->pixels.end(), row, row + 13);
    };
    for (const IffForm form : {IffForm::Pbm, IffForm::Ilbm}) {
        SCOPED_TRACE(static_cast<int>(form));
        const std::vector<u8> file = EncodeIff(picture, form, IffPacking::ByteRun1);
        WriteBytes("rows.lbm", file);
        Rows rows;
        ASSERT_EQ(ReadIffRows(&image_, "rows.lbm", take, &rows), IFF_OK);
        EXPECT_EQ(image_.pixels, nullptr);
        EXPECT_EQ(image_.width, 13);
        EXPECT_EQ(0, std::memcmp(image_.palette, palette.data(), 768));
        EXPECT_EQ(rows.ys, (std::vector<i32>{0, 1, 2, 3, 4}));
        EXPECT_EQ(rows.pixels, pixels);

        // Four bytes is more than a single pad byte, so packed picture data is lost. The rows
        // collected are not looked at again, so it does not matter what the failing read adds to
        // them.
        WriteBytes("rows.lbm", std::vector<u8>(file.begin(), file.end() - 4));
        EXPECT_EQ(ReadIffRows(&image_, "rows.lbm", take, &rows), IFF_TRUNCATED);
    }
}

TEST_F(IffReader, CraftedBadFilesGiveErrorCodes) {
    const std::vector<u8> pixels = TestPixels();
    const std::vector<u8> palette = TestPalette();
    const IffPicture picture{13, 5, pixels.data(), 13, palette.data()};
    std::vector<u8> truncated_raw = EncodeIff(picture, IffForm::Ilbm, IffPacking::Raw);
    // A row of 13 pixels takes 2 bytes per plane, so the body is 2 * 8 * 5 = 80 bytes. That is
    // even and needs no padding, so the byte removed belongs to the picture.
    truncated_raw.resize(truncated_raw.size() - 1);
    std::vector<u8> truncated_packed = EncodeIff(picture, IffForm::Pbm, IffPacking::ByteRun1);
    // Removing three bytes reaches past any pad byte into the packed data.
    truncated_packed.resize(truncated_packed.size() - 3);
    // The BODY tag is the last thing in the file: its data would start past the end.
    std::vector<u8> body_past_end = Form("PBM ", {{"BMHD", Bmhd(2, 2, 8, 0, 0)}});
    // The tag fills bytes 40 to 43 of a 44-byte file, and its data would begin at 48.
    body_past_end.insert(body_past_end.end(), {'B', 'O', 'D', 'Y'});

    struct Case {
        const char* what;
        std::vector<u8> file;
        int code;
    };
    // Width 4097 is one more than the widest PBM row that loads above. In the packed short case a
    // row of 2048 needs at least 16 runs of 129, or 32 bytes, so 2048 rows need 65536 bytes and
    // 3000 cannot do. The raw ILBM needs 2 bytes * 8 planes * 4 rows = 64 and has 63. Some files
    // break more than one rule, so their codes also fix which check comes first.
    const Case cases[] = {
        {"truncated raw ILBM", truncated_raw, IFF_TRUNCATED},
        {"truncated packed PBM", truncated_packed, IFF_TRUNCATED},
        {"body past the end", body_past_end, IFF_SEEK_ERROR},
        {"zero width", Form("PBM ", {{"BMHD", Bmhd(0, 2, 8, 0, 0)}, {"BODY", {}}}), IFF_BAD_WIDTH},
        {"zero height", Form("PBM ", {{"BMHD", Bmhd(2, 0, 8, 0, 0)}, {"BODY", {}}}), IFF_BAD_HEIGHT},
        {"PBM row too wide", Form("PBM ", {{"BMHD", Bmhd(4097, 1, 8, 0, 0)}, {"BODY", {}}}), IFF_BAD_WIDTH},
        {"huge PBM", Form("PBM ", {{"BMHD", Bmhd(65535, 65535, 8, 0, 1)}, {"BODY", {0x80, 0}}}), IFF_BAD_WIDTH},
        {"ILBM planes too wide", Form("ILBM", {{"BMHD", Bmhd(4112, 1, 8, 0, 0)}, {"BODY", {}}}), IFF_BAD_WIDTH},
        {"ILBM plane row too wide", Form("ILBM", {{"BMHD", Bmhd(8208, 1, 1, 0, 0)}, {"BODY", {}}}), IFF_BAD_WIDTH},
        {"ILBM 200 planes", Form("ILBM", {{"BMHD", Bmhd(16, 1, 200, 0, 0)}, {"BODY", {}}}), IFF_ILLEGAL_NAME},
        {"tall and empty", Form("PBM ", {{"BMHD", Bmhd(4096, 65535, 8, 0, 1)}, {"BODY", {0x80, 1}}}), IFF_TOO_LARGE},
        {"no planes, huge", Form("ILBM", {{"BMHD", Bmhd(8192, 65535, 0, 0, 0)}, {"BODY", {}}}), IFF_NO_PLANES},
        {"too many pixels", Form("PBM ", {{"BMHD", Bmhd(4096, 4096, 8, 0, 1)}, {"BODY", {0x80, 1}}}), IFF_TOO_LARGE},
        {"no planes", Form("ILBM", {{"BMHD", Bmhd(2048, 2048, 0, 0, 0)}, {"BODY", {}}}), IFF_NO_PLANES},
        // Rows the body cannot hold are refused before any pixels are allocated.
        {"packed body too short", Form("PBM ", {{"BMHD", Bmhd(2048, 2048, 8, 0, 1)}, {"BODY", std::vector<u8>(3000, 0x81)}}),
         IFF_TRUNCATED},
        {"raw ILBM body too short", Form("ILBM", {{"BMHD", Bmhd(16, 4, 8, 0, 0)}, {"BODY", std::vector<u8>(63, 0)}}),
         IFF_TRUNCATED},
    };
    for (const Case& c : cases) {
        // The cases share one file name and one record, so a refused file must leave the record
        // fit for the next load.
        WriteBytes("bad.lbm", c.file);
        EXPECT_EQ(LoadIffImage(&image_, "bad.lbm"), c.code) << c.what;
    }
    // The ninth buffer of a brush is a colour plane; a tenth is too many.
    WriteBytes("nine.bbm", Form("ILBM", {{"BMHD", Bmhd(16, 1, 9, 0, 0)}, {"BODY", std::vector<u8>(18, 0xFF)}}));
    // At 2 bytes per plane row, nine planes need 18 bytes and ten need 20. Both bodies are
    // complete, so the plane count alone separates the two results.
    EXPECT_EQ(LoadIffImage(&image_, "nine.bbm"), IFF_OK);
    WriteBytes("ten.bbm", Form("ILBM", {{"BMHD", Bmhd(16, 1, 10, 0, 0)}, {"BODY", std::vector<u8>(20, 0xFF)}}));
    EXPECT_EQ(LoadIffImage(&image_, "ten.bbm"), IFF_ILLEGAL_NAME);
}

// The codes are written as numbers to tie each text to its value as well as to its name. The calls
// with -14 and 3 lie just below and above the known range and get the fallback text.
TEST(IffErrors, EveryCodeHasItsText) {
    EXPECT_STREQ(IffErrorText(0), "Operation performed successfully");
    EXPECT_STREQ(IffErrorText(-1), "Illegal filename");
    EXPECT_STREQ(IffErrorText(-2), "Low memory - cannot allocate");
    EXPECT_STREQ(IffErrorText(-3), "Cannot open file");
    EXPECT_STREQ(IffErrorText(-4), "IFF file has no BMHD chunk");
    EXPECT_STREQ(IffErrorText(-5), "IFF file has no BODY chunk");
    EXPECT_STREQ(IffErrorText(-6), "Bitmap file has invalid width");
    EXPECT_STREQ(IffErrorText(-7), "Bitmap file has invalid height");
    EXPECT_STREQ(IffErrorText(-8), "File seek error");
    EXPECT_STREQ(IffErrorText(-9), "IFF file is truncated");
    EXPECT_STREQ(IffErrorText(-10), "Bitmap is larger than the game can use");
    EXPECT_STREQ(IffErrorText(-11), "Bitmap file has no bit planes");
    EXPECT_STREQ(IffErrorText(-12), "Not a file (a folder or a device)");
    EXPECT_STREQ(IffErrorText(-13), "File is longer than any picture the game can use");
    EXPECT_STREQ(IffErrorText(-14), "Unknown error");
    EXPECT_STREQ(IffErrorText(3), "Unknown error");
}

TEST(IffErrors, FreeingZeroesTheRecord) {
    IffImage image{};
    // The record takes over this block, and FreeIffImage releases it, so the test has no free of
    // its own.
    image.pixels = static_cast<u8*>(std::malloc(16));
    image.width = 4;
    FreeIffImage(&image);
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.width, 0);
}

TEST(IffMemory, ReadsAPictureAndEveryCutOfItSafely) {
    const std::vector<u8> pixels = TestPixels();
    const std::vector<u8> palette = TestPalette();
    const IffPicture picture{13, 5, pixels.data(), 13, palette.data()};
    for (const IffForm form : {IffForm::Pbm, IffForm::Ilbm}) {
        const std::vector<u8> file = EncodeIff(picture, form, IffPacking::ByteRun1);
        IffImage image{};
        ASSERT_EQ(LoadIffImageFromMemory(&image, "zel01d.lbm", file.data(), file.size()), IFF_OK);
        EXPECT_STREQ(image.name, "ZEL01D.LBM");
        ExpectPixels(image, pixels, 13, 5);
        // Every shorter copy sits in a block of its own size, so a read past
        // its end shows under the address checker. Only the chunk's pad
        // byte may go without losing a pixel.
        for (std::size_t cut = 0; cut < file.size(); cut++) {
            const std::vector<u8> part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
            // The image from the earlier loads is passed in again, so good and failed loads follow
            // one another on the same record.
            const int code = LoadIffImageFromMemory(&image, "zel01d.lbm", part.data(), part.size());
            // A cut copy may load only if no pixel is missing, so success is checked against the
            // whole picture. Otherwise the code has to be one that a shortened file can explain.
            if (code == IFF_OK)
                ExpectPixels(image, pixels, 13, 5);
            else
                EXPECT_TRUE(code == IFF_NO_BMHD || code == IFF_NO_BODY || code == IFF_SEEK_ERROR || code == IFF_TRUNCATED ||
                            code == IFF_BAD_WIDTH || code == IFF_BAD_HEIGHT)
                    << cut << ": " << code;
        }
        FreeIffImage(&image);
    }
}
