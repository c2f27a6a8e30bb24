/*
 * Runs one table of paths through three ways of reading a file: into a vector, into a caller's
 * buffer and as a mapping. All three must give the same result code and size for a case, and a
 * refused file must leave size 0. The fixture supplies a directory that is emptied before the test
 * and removed after it.
 */
#include "platform/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class WholeFile : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("zelbo_whole_file_" + std::to_string(getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const char* name, std::size_t size) {
        std::ofstream(dir / name, std::ios::binary) << std::string(size, 'z');
        return dir / name;
    }
};

// What is not a regular file of a size the caller can hold is refused,
// without waiting on a FIFO or reading a device without end.
TEST_F(WholeFile, OnlyRegularFilesWithinTheLimitAreRead) {
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test.
    mkfifo((dir / "fifo").c_str(), 0644);
    const struct {
        std::string path;
        std::size_t limit;
        FileReadResult want;
        const char* why;
        std::size_t size;
    } cases[] = {
        {Write("small", 10).string(), 10, FILE_READ_OK, "read", 10},
        {Write("empty", 0).string(), 10, FILE_READ_OK, "read", 0},
        {Write("one_over", 11).string(), 10, FILE_READ_TOO_BIG, "it is larger than the game reads", 0},
        {dir.string(), 1 << 20, FILE_READ_FOLDER, "it is a folder", 0},
        {(dir / "fifo").string(), 1 << 20, FILE_READ_NOT_REGULAR, "it is not a regular file", 0},
        {"/dev/zero", 1 << 20, FILE_READ_NOT_REGULAR, "it is not a regular file", 0},
        {(dir / "missing").string(), 10, FILE_READ_CANNOT_OPEN, "No such file or directory", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Three stale bytes, so a read that fails without emptying the vector is noticed.
        std::vector<u8> bytes(3, 1);
        const FileReadResult got = ReadWholeFile(c.path.c_str(), c.limit, &bytes);
        EXPECT_EQ(got, c.want);
        EXPECT_STREQ(FileReadResultText(got), c.why);
        EXPECT_EQ(bytes.size(), c.size);

        u8 buffer[10];
        std::size_t size = 99;
        // The limit may not exceed the 10 bytes of the buffer; the cases with 1 << 20 are refused
        // by their kind, so the smaller limit does not change their result.
        EXPECT_EQ(ReadWholeFileInto(c.path.c_str(), buffer, std::min(c.limit, sizeof buffer), &size), c.want);
        EXPECT_EQ(size, c.size);

        // Mapped, the same file gives the same answer and the same bytes;
        // what a failure leaves is nothing.
        MappedFile mapped;
        EXPECT_EQ(MapDataFile(c.path.c_str(), c.limit, &mapped), c.want);
        // Has to hold before the next line walks that many bytes.
        ASSERT_EQ(mapped.size, c.size);
        EXPECT_TRUE(std::all_of(mapped.bytes, mapped.bytes + mapped.size, [](u8 b) { return b == 'z'; }));
        UnmapFile(&mapped);
        EXPECT_EQ(mapped.bytes, nullptr);
        EXPECT_EQ(mapped.size, 0u);
    }
}

}  // namespace
