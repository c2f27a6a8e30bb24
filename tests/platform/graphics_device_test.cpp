/*
 * Checks on Linux whether a usable graphics device is recognised from the nodes in two folders,
 * one for devices and one for vendor nodes. Temporary folders filled with empty files take the
 * place of the real ones, so the result does not depend on the machine.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics_device.h"

namespace fs = std::filesystem;

// Elsewhere the answer is always yes: OpenGL itself is asked.
#if defined(__linux__)
namespace {

struct DeviceCase {
    const char* what;
    std::vector<const char*> device_nodes;  // made in the device folder
    std::vector<const char*> vendor_nodes;  // made in the vendor folder
    bool usable;
};

class GraphicsDevice : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(GraphicsDevice, IsFoundByItsNodes) {
    const DeviceCase& c = GetParam();
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("zelbo_gpu_test_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "dri");
    fs::create_directories(root / "dev");
    // Opening the stream is what creates the file; nothing needs to be in it.
    for (const char* name : c.device_nodes) std::ofstream(root / "dri" / name) << "";
    for (const char* name : c.vendor_nodes) std::ofstream(root / "dev" / name) << "";
    EXPECT_EQ(GraphicsDeviceUsable((root / "dri").c_str(), (root / "dev").c_str()), c.usable);
    fs::remove_all(root);
}

// The name of each case becomes part of the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Nodes, GraphicsDevice,
    ::testing::Values(DeviceCase{"None", {}, {"null", "tty0", "fb0"}, false},
                      DeviceCase{"RenderNode", {"by-path", "renderD128"}, {}, true},
                      DeviceCase{"CardOnly", {"card0"}, {}, true},
                      DeviceCase{"VendorNode", {}, {"nvidiactl", "nvidia0"}, true}),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.what); });

TEST(GraphicsDeviceFolders, MissingOrClosedFoldersHoldNoDevice) {
    EXPECT_FALSE(GraphicsDeviceUsable("/nonexistent/dri", "/nonexistent/dev"));
    // A node the process may not open is no device for it (root opens all).
    if (geteuid() == 0) GTEST_SKIP() << "root may open any node";
    const fs::path root = fs::temp_directory_path() / ("zelbo_gpu_closed_" + std::to_string(getpid()));
    fs::create_directories(root);
    std::ofstream(root / "renderD128") << "";
    // Read permission alone is left, so a node that cannot also be written does not count.
    fs::permissions(root / "renderD128", fs::perms::owner_read);
    EXPECT_FALSE(GraphicsDeviceUsable(root.c_str(), "/nonexistent/dev"));
    fs::remove_all(root);
}

}  // namespace
#endif
