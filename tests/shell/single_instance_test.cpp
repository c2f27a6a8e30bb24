/*
 * Checks how a start finds out that the game is already running, and what it does about it. The
 * matching rule is tested first on made-up process lists, then through AnotherInstanceRunning with
 * a replaced list source, and last against the system's own list and a real front request. A final
 * test covers the switches that decide whether the instance test and the launch dialog are wanted.
 * Display variable, list source, signal handling and switches are shared by the whole process, so
 * the tests that change them set them again at their end.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "platform/command_line.h"

namespace {

constexpr i32 OWN_PID = 500;
constexpr i32 OWN_UID = 1000;

// The last three fields have defaults that match the own process, so a case names them only when
// user or display is what it tests.
struct InstanceCase {
    const char* name;
    const char* command_line;
    const char* other_path;
    i32 other_pid;
    bool expected;
    i32 other_uid = OWN_UID;
    const char* other_display = ":0";
    const char* own_display = ":0";
};
// GoogleTest finds this by argument type, so it must stay in the namespace of InstanceCase. A
// failure then prints the case name instead of raw bytes.
void PrintTo(const InstanceCase& c, std::ostream* os) { *os << c.name; }

class SingleInstance : public ::testing::TestWithParam<InstanceCase> {};

TEST_P(SingleInstance, FirstWordUserAndDisplayAgainstTheProcessList) {
    const InstanceCase& c = GetParam();
    // The own process is in the list too, as in a real one. OwnProcessIgnored gives the middle
    // entry the same pid, so its path matches but it must not count.
    const std::vector<ProcessEntry> processes = {{1, "/sbin/init", 0, ""},
                                                 {c.other_pid, c.other_path, c.other_uid, c.other_display},
                                                 {OWN_PID, "x", OWN_UID, ":0"}};
    // The path is left empty here: the name to look for comes from the command line.
    const ProcessEntry own = {OWN_PID, "", OWN_UID, c.own_display};
    EXPECT_EQ(FindOtherInstance(c.command_line, processes, own), c.expected ? c.other_pid : 0);
}

// In QuotesRemoved the quotes go and the blank ends the word, which leaves "/opt/abu" and matches
// that path. CutAtBlank gets the same word, but the other process has the full path, so nothing
// matches.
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
        InstanceCase{"EmptyCommandLine", "", "abuzelbo", 77, false},
        // Another user's game, or one on another display, is not in the way;
        // nor is one that has no display (no one sees it).
        InstanceCase{"OtherUser", "abuzelbo", "abuzelbo", 77, false, 1001, ""},
        InstanceCase{"OtherDisplay", "abuzelbo", "abuzelbo", 77, false, OWN_UID, ":1"},
        InstanceCase{"NoDisplayThere", "abuzelbo", "abuzelbo", 77, false, OWN_UID, ""},
        InstanceCase{"NoDisplayHere", "abuzelbo", "abuzelbo", 77, false, OWN_UID, "", ""},
        InstanceCase{"WaylandDisplay", "abuzelbo", "abuzelbo", 77, true, OWN_UID, "wayland-0", "wayland-0"}),
    [](const ::testing::TestParamInfo<InstanceCase>& info) { return std::string(info.param.name); });

std::vector<ProcessEntry> fake_list;
bool fake_list_readable = true;
// Fills the list even when it reports failure, so the return value alone tells the caller whether
// the list could be read.
bool FakeList(std::vector<ProcessEntry>* out) {
    *out = fake_list;
    return fake_list_readable;
}

TEST(AnotherInstanceRunning, UsesTheCommandLineAndTheProcessList) {
    const char* words[] = {"./abuzelbo", "W"};
    SetCommandLine(2, words);
    SetProcessListSource(FakeList);
    const char* was = std::getenv("DISPLAY");
    // Copied because setenv may invalidate the text getenv returned. After this, the pointer only
    // tells whether the variable was set at all.
    const std::string display_before = was ? was : "";
    setenv("DISPLAY", ":5", 1);

    // With only this process in the list, there is no other instance.
    fake_list = {{CurrentProcessId(), "./abuzelbo", CurrentUserId(), ":5"}};
    EXPECT_EQ(AnotherInstanceRunning(), 0);
    // Another pid and a path that differs only in case, with the same user and display, count as a
    // second game.
    fake_list.push_back({CurrentProcessId() + 1, "./ABUZELBO", CurrentUserId(), ":5"});
    EXPECT_EQ(AnotherInstanceRunning(), 1);
    EXPECT_EQ(OtherInstancePid(), CurrentProcessId() + 1);
    if (was)
        setenv("DISPLAY", display_before.c_str(), 1);
    else
        unsetenv("DISPLAY");
    fake_list_readable = false;
    fake_list.clear();
    EXPECT_EQ(AnotherInstanceRunning(), 0);  // no list: no other instance

    // The fake source must not stay in place for later tests in this process.
    SetProcessListSource(nullptr);
    fake_list_readable = true;
}

// The system's list knows this process with its user and display, and a
// process of another program is never asked to come to the front.
TEST(AnotherInstanceRunning, SystemListHoldsThisProcess) {
    std::vector<ProcessEntry> processes;
    ASSERT_TRUE(ReadSystemProcessList(&processes));
    const ProcessEntry* self = nullptr;
    for (const ProcessEntry& p : processes)
        if (p.pid == CurrentProcessId()) self = &p;
    // An ASSERT, because the lines below read through the pointer.
    ASSERT_NE(self, nullptr);
    EXPECT_FALSE(self->start_path.empty());
    EXPECT_EQ(self->uid, CurrentUserId());
    EXPECT_EQ(self->display, CurrentDisplayName());
    EXPECT_TRUE(RunsThisProgram(CurrentProcessId()));
    EXPECT_FALSE(RunsThisProgram(1));
    EXPECT_FALSE(AskToComeToFront(1));
}

// A request from a second start reaches the running game once.
TEST(AnotherInstanceRunning, AFrontRequestArrivesOnce) {
    // Must come before the request: SIGUSR1 ends a process that has no handler for it.
    ListenForFrontRequests();
    EXPECT_FALSE(TakeFrontRequest());
    ASSERT_TRUE(AskToComeToFront(CurrentProcessId()));
    EXPECT_TRUE(TakeFrontRequest());
    // Taking the request also clears it, so a second look finds nothing.
    EXPECT_FALSE(TakeFrontRequest());
    signal(SIGUSR1, SIG_DFL);
}

}  // namespace

namespace {

// The switches of a start decide whether the single-instance test and the
// launch dialog happen; a start outside a desktop has neither.
TEST(StartSwitches, DecideTheSingleInstanceTestAndTheLaunchDialog) {
    // The first four columns are the switches, the last two the expected answers. Headless turns
    // off both, scripted only the instance test, and no_dialog only the dialog.
    const struct {
        bool desktop, headless, scripted, no_dialog;
        bool instance_test, dialog;
    } cases[] = {
        {true, false, false, false, true, true},   {true, true, false, false, false, false},
        {true, false, true, false, false, true},   {true, false, false, true, true, false},
        {false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // All four switches are set for every row, so nothing carries over from the row before.
        SetDesktopStart(c.desktop);
        SetHeadlessStart(c.headless);
        SetScriptedStart(c.scripted);
        SetLaunchDialogSkipped(c.no_dialog);
        EXPECT_EQ(SingleInstanceTestWanted(), c.instance_test)
            << c.desktop << c.headless << c.scripted << c.no_dialog;
        EXPECT_EQ(LaunchDialogWanted(), c.dialog) << c.desktop << c.headless << c.scripted << c.no_dialog;
    }
    // Leaves a plain desktop start, the first row of the table, for tests that run later.
    SetDesktopStart(true);
    SetHeadlessStart(false);
    SetScriptedStart(false);
    SetLaunchDialogSkipped(false);
}

}  // namespace
