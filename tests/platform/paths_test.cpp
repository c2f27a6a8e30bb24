#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/paths.h"

namespace fs = std::filesystem;

TEST(Paths, FindsDataFilesWhateverTheirLetterCase) {
    const fs::path dir = fs::temp_directory_path() / "zelbo_paths_test";
    fs::create_directories(dir);
    std::ofstream(dir / "zel01d.lbm") << "x";
    SetDataDir(dir.c_str());

    char path[512];
    ASSERT_TRUE(FindDataFile("ZEL01D.LBM", path, sizeof path));
    EXPECT_EQ(fs::path(path), dir / "zel01d.lbm");
    // A file that is not there is said once, naming the folder looked in.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(FindDataFile("COL01C.LBM", path, sizeof path));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "abuzelbo: COL01C.LBM is not in the data folder " + dir.string() + "\n");

    // Names never reach outside the data folder, and a short buffer is no match.
    for (const char* bad : {"../zel01d.lbm", "sub/zel01d.lbm", "..", "", "\\zel01d.lbm"})
        EXPECT_FALSE(FindDataFile(bad, path, sizeof path)) << bad;
    char tiny[8];
    EXPECT_FALSE(FindDataFile("zel01d.lbm", tiny, sizeof tiny));
    fs::remove_all(dir);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(FindDataFile("zel01d.lbm", path, sizeof path));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open the data folder " + dir.string() + ": "),
              std::string::npos);
}

TEST(Paths, ConfigFolderIsCreatedOnDemand) {
    const fs::path dir = fs::temp_directory_path() / "zelbo_config_test" / "nested";
    fs::remove_all(dir.parent_path());
    SetConfigDir(dir.c_str());
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_TRUE(EnsureConfigDir());
    EXPECT_TRUE(fs::is_directory(dir));
    fs::remove_all(dir.parent_path());
}

// An installed game finds share/abuzelbo beside its bin/ folder, a build
// tree its data folder beside the executable; the installed one wins when
// both are there, and with neither the configured install folder is left.
TEST(Paths, DefaultDataFolderFollowsTheExecutable) {
    const fs::path root = fs::temp_directory_path() / "zelbo_data_dir_test";
    fs::remove_all(root);
    const fs::path bin = root / "prefix" / "bin";
    fs::create_directories(bin);
    const std::string fallback = DefaultDataDir(bin.string());
    EXPECT_TRUE(fs::path(fallback).is_absolute()) << fallback;
    EXPECT_NE(fallback.rfind(root.string(), 0), 0u) << fallback;

    fs::create_directories(bin / "data");
    EXPECT_EQ(DefaultDataDir(bin.string()), (bin / "data").string());

    fs::create_directories(root / "prefix" / "share" / "abuzelbo");
    EXPECT_EQ(DefaultDataDir(bin.string()), (root / "prefix" / "share" / "abuzelbo").string());

    // A file of that name is not a folder.
    fs::remove_all(root / "prefix" / "share");
    fs::remove_all(bin / "data");
    std::ofstream(bin / "data") << "x";
    EXPECT_EQ(DefaultDataDir(bin.string()), fallback);
    fs::remove_all(root);
}
