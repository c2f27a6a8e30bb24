#include "shell/startup.h"

#include <gtest/gtest.h>

#include "platform/command_line.h"

namespace {

constexpr i32 OWN_PID = 500;

struct InstanceCase {
    const char* name;
    const char* command_line;
    const char* other_path;
    i32 other_pid;
    bool expected;
};
void PrintTo(const InstanceCase& c, std::ostream* os) { *os << c.name; }

class SingleInstance : public ::testing::TestWithParam<InstanceCase> {};

TEST_P(SingleInstance, FirstWordAgainstTheProcessList) {
    const InstanceCase& c = GetParam();
    const std::vector<ProcessEntry> processes = {{1, "/sbin/init"}, {c.other_pid, c.other_path}, {OWN_PID, "x"}};
    EXPECT_EQ(IsAnotherInstance(c.command_line, processes, OWN_PID), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingleInstance,
    ::testing::Values(
        InstanceCase{"SamePath", "build/abuzelbo W", "build/abuzelbo", 77, true},
        InstanceCase{"CaseIgnored", "BUILD/AbuZelbo", "build/abuzelbo", 77, true},
        InstanceCase{"QuotesRemoved", "\"/opt/abu zelbo/abuzelbo\"x", "/opt/abu", 77, true},
        InstanceCase{"OtherPath", "/usr/games/abuzelbo", "build/abuzelbo", 77, false},
        InstanceCase{"OwnProcessIgnored", "build/abuzelbo", "build/abuzelbo", OWN_PID, false},
        // A blank in the path cuts the word there, quoted or not.
        InstanceCase{"CutAtBlank", "/opt/abu zelbo/abuzelbo", "/opt/abu zelbo/abuzelbo", 77, false},
        InstanceCase{"CutAtControlCharacter", "abuzelbo\tW", "abuzelbo", 77, true},
        InstanceCase{"EmptyCommandLine", "", "abuzelbo", 77, false}),
    [](const ::testing::TestParamInfo<InstanceCase>& info) { return std::string(info.param.name); });

std::vector<ProcessEntry> fake_list;
bool fake_list_readable = true;
bool FakeList(std::vector<ProcessEntry>* out) {
    *out = fake_list;
    return fake_list_readable;
}

TEST(AnotherInstanceRunning, UsesTheCommandLineAndTheProcessList) {
    const char* words[] = {"./abuzelbo", "W"};
    SetCommandLine(2, words);
    SetProcessListSource(FakeList);

    fake_list = {{CurrentProcessId(), "./abuzelbo"}};
    EXPECT_EQ(AnotherInstanceRunning(), 0);
    fake_list.push_back({CurrentProcessId() + 1, "./ABUZELBO"});
    EXPECT_EQ(AnotherInstanceRunning(), 1);
    fake_list_readable = false;
    fake_list.clear();
    EXPECT_EQ(AnotherInstanceRunning(), 0);  // no list: no other instance

    SetProcessListSource(nullptr);
    fake_list_readable = true;
}

TEST(AnotherInstanceRunning, SystemListHoldsThisProcess) {
    std::vector<ProcessEntry> processes;
    ASSERT_TRUE(ReadSystemProcessList(&processes));
    bool found_self = false;
    for (const ProcessEntry& p : processes)
        if (p.pid == CurrentProcessId()) found_self = !p.start_path.empty();
    EXPECT_TRUE(found_self);
}

}  // namespace
