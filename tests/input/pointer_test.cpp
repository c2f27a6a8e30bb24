/*
 * Checks how button events and frame ends together decide mouse_click, how a consumed click blocks
 * later presses for a time, and how window positions become play-screen positions. The pointer's
 * state is global, so the fixture resets it and puts the clock under the test's control.
 */
#include <gtest/gtest.h>

#include "core/state.h"
#include "input/pointer.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {

class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        UseVirtualClock(5000);
        // Lets a release left waiting by an earlier test take effect now, not in the first frame
        // of this one.
        PointerFrameDone();
        mouse_click = 0;
        click_block_until = 0;
        fullscreen = 0;
    }
    void TearDown() override { UseRealClock(); }
};

}  // namespace

TEST_F(Pointer, APressStaysUntilReleasedAndTheLaterButtonWins) {
    PointerButtonDown(1);
    PointerFrameDone();
    EXPECT_EQ(mouse_click, 1);
    AdvanceVirtualClock(500);
    PointerFrameDone();
    EXPECT_EQ(mouse_click, 1);
    PointerButtonDown(2);
    PointerFrameDone();
    EXPECT_EQ(mouse_click, 2);
    // A frame has already seen this press, so the release counts at once.
    PointerButtonUp();
    EXPECT_EQ(mouse_click, 0);
}

TEST_F(Pointer, AReleaseBeforeAnyFrameSawThePressWaitsForTheFrameToEnd) {
    PointerButtonDown(1);
    PointerButtonUp();
    EXPECT_EQ(mouse_click, 1);
    PointerFrameDone();
    EXPECT_EQ(mouse_click, 0);
    // Pressed again before that frame: the button is down after it.
    PointerButtonDown(2);
    PointerButtonUp();
    // The new press cancels the release still waiting from button 2; otherwise the frame end would
    // clear button 1.
    PointerButtonDown(1);
    PointerFrameDone();
    EXPECT_EQ(mouse_click, 1);
    PointerButtonUp();
    EXPECT_EQ(mouse_click, 0);
    // A consumed press leaves no waiting release behind.
    PointerButtonDown(1);
    PointerButtonUp();
    ConsumeClick(0);
    PointerFrameDone();
    EXPECT_EQ(mouse_click, 0);
}

TEST_F(Pointer, ConsumingAClickDropsPressesForTheBlockingTime) {
    PointerButtonDown(1);
    // The virtual clock stands at 5000, so presses are dropped up to and including 6000 and count
    // again from 6001.
    ConsumeClick(1000);
    EXPECT_EQ(mouse_click, 0);
    AdvanceVirtualClock(1000);  // at the limit: still dropped
    PointerButtonDown(1);
    EXPECT_EQ(mouse_click, 0);
    PointerButtonUp();
    EXPECT_EQ(mouse_click, 0);
    AdvanceVirtualClock(1);
    PointerButtonDown(2);
    EXPECT_EQ(mouse_click, 2);
    EXPECT_EQ(click_block_until, 0u);
}

TEST_F(Pointer, PositionsAreScaledFromTheWindowToThePlayScreen) {
    // The window's client area is twice the play screen.
    ASSERT_TRUE(StartPlatform(true));
    ASSERT_TRUE(CreateGameWindow(" ", 640, 400, true));
    // With a client area of 640 by 400 both axes are halved: 100 becomes 50 and 50 becomes 25.
    PointerMoved(100, 50, 0);
    EXPECT_EQ(mouse_moved, 1);
    i32 x = -1, y = -1;
    ASSERT_TRUE(GetPointerPos(&x, &y));
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 25);
    // Positions left of or above the client area are held at 0.
    PointerMoved(-7, -3, 1);
    EXPECT_EQ(mouse_x, 0);
    EXPECT_EQ(mouse_y, 0);
    DestroyGameWindow();
}
