#include <gtest/gtest.h>

#include "input/input.h"
#include "platform/events.h"
#include "platform/keys.h"
#include "platform/window.h"

namespace {

// Hands every waiting event to the platform, as the message loop does.
void HandleEvents() {
    WindowEvent event;
    while (NextWindowEvent(&event)) {
    }
}

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartPlatform(true));
        ASSERT_TRUE(CreateGameWindow(" ", 640, 400, true));
        ASSERT_TRUE(PostActivate(false));  // start from the background
        HandleEvents();
        ASSERT_TRUE(InitInput());
    }
    void TearDown() override {
        ShutdownInput();
        DestroyGameWindow();
        HandleEvents();
    }
};

TEST_F(Keyboard, NothingIsReadWhileTheWindowIsInTheBackground) {
    EXPECT_EQ(keyboard_acquired, 0);
    ASSERT_TRUE(PostKey(SCAN_SPACE, true));
    HandleEvents();
    EXPECT_EQ(PollKeyboard(), 0);
    EXPECT_FALSE(KeyDown(SCAN_SPACE));
    EXPECT_EQ(keyboard_acquired, 0);
}

TEST_F(Keyboard, KeysWorkFromTheFrameAfterTheWindowComesBack) {
    ASSERT_TRUE(PostActivate(true));
    ASSERT_TRUE(PostKey(SCAN_RIGHT, true));
    HandleEvents();
    // This poll finds the keyboard lost and takes it back; its table stays empty.
    EXPECT_EQ(PollKeyboard(), 0);
    EXPECT_FALSE(KeyDown(SCAN_RIGHT));
    EXPECT_EQ(keyboard_acquired, 1);
    // A held key reads as down in every frame after that.
    for (int frame = 0; frame < 3; frame++) {
        EXPECT_EQ(PollKeyboard(), 1);
        EXPECT_TRUE(KeyDown(SCAN_RIGHT));
        EXPECT_FALSE(KeyDown(SCAN_LEFT));
    }
    ASSERT_TRUE(PostKey(SCAN_RIGHT, false));
    HandleEvents();
    PollKeyboard();
    EXPECT_FALSE(KeyDown(SCAN_RIGHT));
}

TEST_F(Keyboard, LosingTheFocusEmptiesTheTableUntilItReturns) {
    ASSERT_TRUE(PostActivate(true));
    HandleEvents();
    PollKeyboard();
    ASSERT_TRUE(PostKey(SCAN_RIGHT_CTRL, true));
    HandleEvents();
    PollKeyboard();
    ASSERT_TRUE(KeyDown(SCAN_RIGHT_CTRL));

    ASSERT_TRUE(PostActivate(false));
    HandleEvents();
    EXPECT_EQ(PollKeyboard(), 0);
    EXPECT_FALSE(KeyDown(SCAN_RIGHT_CTRL));
    EXPECT_EQ(keyboard_acquired, 0);

    ASSERT_TRUE(PostActivate(true));
    ASSERT_TRUE(PostKey(SCAN_Z, true));
    HandleEvents();
    EXPECT_EQ(PollKeyboard(), 0);
    EXPECT_EQ(PollKeyboard(), 1);
    EXPECT_TRUE(KeyDown(SCAN_Z));
    // The key let go while the window was away stays up.
    EXPECT_FALSE(KeyDown(SCAN_RIGHT_CTRL));
}

TEST(InputStart, NeedsTheMainWindow) {
    ASSERT_TRUE(StartPlatform(true));
    ASSERT_FALSE(GameWindowExists());
    EXPECT_FALSE(InitInput());
}

TEST(InputStart, TheProbeAcceptsAPlatformWithVideoAndSound) {
    ASSERT_TRUE(StartPlatform(true));
    u32 version = 0, platform = 0;
    ProbeDirectXVersion(&version, &platform);
    EXPECT_GE(version, 0x600u);
    EXPECT_NE(platform, 0u);
}

}  // namespace
