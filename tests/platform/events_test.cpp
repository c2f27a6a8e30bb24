// The event queue: posted input against the player's own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/events.h"
#include "platform/keys.h"
#include "platform/window.h"

namespace {

class PostedAndLiveInput : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        StopPlatform();
        ASSERT_TRUE(StartPlatform(true));
        WindowEvent drained;
        while (NextWindowEvent(&drained)) {
        }
    }
    void TearDown() override {
        ShutLiveInput(false);
        StopPlatform();
    }

    // A key as the system would send it from the player's keyboard.
    static void PressLiveKey(SDL_Scancode code) {
        SDL_Event e = {};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = code;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    // One look at the queue ends where the system's last look at the
    // devices did, so an event pushed after a reader's look waits for the
    // next one.
    static bool TakeEvent(WindowEvent* event) { return NextWindowEvent(event) || NextWindowEvent(event); }

    static bool KeyHeld(i32 scan) {
        u8 table[256];
        ReadKeyboardTable(table);
        return table[scan] != 0;
    }
};

TEST_F(PostedAndLiveInput, BothReachTheGameInTheirOrder) {
    PressLiveKey(SDL_SCANCODE_LEFT);
    ASSERT_TRUE(PostKey(SCAN_SPACE, true));
    PressLiveKey(SDL_SCANCODE_RIGHT);
    WindowEvent event;
    for (const i32 scan : {SCAN_LEFT, SCAN_SPACE, SCAN_RIGHT}) {
        ASSERT_TRUE(NextWindowEvent(&event));
        EXPECT_EQ(event.type, EVENT_KEY_DOWN);
        EXPECT_EQ(event.scan, scan);
    }
    EXPECT_FALSE(NextWindowEvent(&event));
}

TEST_F(PostedAndLiveInput, ShutLiveInputKeepsOnlyThePostedOnes) {
    ShutLiveInput(true);
    PressLiveKey(SDL_SCANCODE_UP);
    ASSERT_TRUE(PostKey(SCAN_SPACE, true));
    ASSERT_TRUE(PostPointerMove(30, 40));
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    WindowEvent event;
    ASSERT_TRUE(NextWindowEvent(&event));
    EXPECT_EQ(event.type, EVENT_KEY_DOWN);
    EXPECT_EQ(event.scan, SCAN_SPACE);
    ASSERT_TRUE(NextWindowEvent(&event));
    EXPECT_EQ(event.type, EVENT_MOUSE_MOVE);
    EXPECT_EQ(event.x, 30);
    EXPECT_FALSE(NextWindowEvent(&event));
    // The dropped key never touched the table.
    EXPECT_FALSE(KeyHeld(SCAN_UP));
    EXPECT_TRUE(KeyHeld(SCAN_SPACE));
    // Closing the window still gets through.
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    ASSERT_TRUE(NextWindowEvent(&event));
    EXPECT_EQ(event.type, EVENT_QUIT);
}

TEST_F(PostedAndLiveInput, APostedEventTakenByAnotherReaderIsSkippedNotMisplaced) {
    ASSERT_TRUE(PostKey(SCAN_LEFT, true));
    SDL_Event lost;
    ASSERT_EQ(SDL_PollEvent(&lost), 1);  // some other reader of the queue took it
    ASSERT_TRUE(PostKey(SCAN_RIGHT, true));
    WindowEvent event;
    ASSERT_TRUE(TakeEvent(&event));
    EXPECT_EQ(event.scan, SCAN_RIGHT);
    EXPECT_FALSE(TakeEvent(&event));
}

}  // namespace
