/*
 * Steps the message loop one turn at a time with posted window events and checks what each turn
 * did. A turn is expected either to handle one waiting message or, with none waiting and the game
 * active, to run one frame. The hooks count those frames and move the virtual clock, so time
 * passes only when a frame runs. The fixture starts the platform, empties the event queue and
 * installs the hooks before a test posts anything.
 */
#include "shell/message_loop.h"

#include "input/pointer.h"
#include "platform/events.h"
#include "platform/window.h"
#include "shell_fixture.h"

namespace {

int frames_run = 0;
u32 frame_clock = 0;
i32 click_seen_by_frame[4] = {};

bool BeforeFrame() { return true; }
void AfterFrame() {
    // The count before the increment is the index, so the first frame fills entry 0. The limit
    // matters because one test runs ten frames.
    if (frames_run < 4) click_seen_by_frame[frames_run] = mouse_click;
    frames_run++;
    AdvanceVirtualClock(20);
    frame_clock = timeGetTime();
}
// Looks for messages without waiting.
void Idle() {}

constexpr LoopHooks kCountingHooks = {BeforeFrame, AfterFrame, Idle, nullptr};

class MessageLoop : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(StartPlatform(true));
        WindowEvent drained;
        // Events left from the start would use up turns, and the tests count on their own message
        // being handled first.
        while (NextWindowEvent(&drained)) {
        }
        frames_run = 0;
        setup_done = 1;
        SetLoopHooks(&kCountingHooks);
    }
    void TearDown() override {
        SetLoopHooks(nullptr);
        ShellTest::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Turns(int n) {
        for (int i = 0; i < n; i++) ASSERT_EQ(RunMessageLoopTurn(), 0);
    }
    // Turns until the messages posted so far are handled and one more
    // frame has run.
    void TurnsUntilAFrame() {
        const int before = frames_run;
        // The limit of 20 turns ends the wait when no frame comes; the check below then fails
        // instead of the test hanging.
        for (int i = 0; i < 20 && frames_run == before; i++) ASSERT_EQ(RunMessageLoopTurn(), 0);
        ASSERT_EQ(frames_run, before + 1);
    }
};

TEST_F(MessageLoop, NoFramesAndAFrozenClockWhileInactive) {
    const u32 start = timeGetTime();
    Turns(50);
    EXPECT_EQ(frames_run, 0);
    EXPECT_EQ(timeGetTime(), start);

    ASSERT_TRUE(PostActivate(true));
    Turns(1);  // the activation message
    EXPECT_EQ(app_active, 1);
    Turns(10);
    EXPECT_EQ(frames_run, 10);
    // Ten frames at 20 ms each.
    EXPECT_EQ(timeGetTime(), start + 200);

    ASSERT_TRUE(PostActivate(false));
    Turns(1);
    EXPECT_EQ(app_active, 0);
    Turns(50);
    EXPECT_EQ(frames_run, 10);
    EXPECT_EQ(timeGetTime(), start + 200);
}

TEST_F(MessageLoop, MessagesAreHandledBeforeTheNextFrame) {
    app_active = 1;
    ASSERT_TRUE(PostKey(0x39, true));
    ASSERT_TRUE(PostPointerMove(10, 20));
    // Two messages take two turns, so the frame has to wait for the third.
    Turns(2);
    EXPECT_EQ(frames_run, 0);
    u8 keys[256];
    ReadKeyboardTable(keys);
    EXPECT_EQ(keys[0x39], 0x80);
    Turns(1);
    EXPECT_EQ(frames_run, 1);
    // Losing the foreground lets go of every key.
    ASSERT_TRUE(PostActivate(false));
    Turns(1);
    ReadKeyboardTable(keys);
    EXPECT_EQ(keys[0x39], 0);
}

TEST_F(MessageLoop, AClickPressedAndReleasedBetweenTwoFramesIsSeenByOneFrame) {
    app_active = 1;
    mouse_click = 0;
    click_block_until = 0;
    // Both events are queued before any turn, so the release is handled before a frame runs. The
    // click must still last until frame 0 has seen it, and be gone for frame 1.
    ASSERT_TRUE(PostButton(1, true, 30, 40));
    ASSERT_TRUE(PostButton(1, false, 30, 40));
    TurnsUntilAFrame();
    EXPECT_EQ(click_seen_by_frame[0], 1);
    TurnsUntilAFrame();
    EXPECT_EQ(click_seen_by_frame[1], 0);

    // A press held over a frame ends with its release, at once.
    ASSERT_TRUE(PostButton(2, true, 30, 40));
    TurnsUntilAFrame();
    EXPECT_EQ(click_seen_by_frame[2], 2);
    ASSERT_TRUE(PostButton(2, false, 30, 40));
    Turns(1);
    EXPECT_EQ(mouse_click, 0);
}

TEST_F(MessageLoop, CloseRequestEndsTheLoopAtItsNextTurn) {
    app_active = 1;
    fullscreen = 1;  // no question asked
    ASSERT_TRUE(PostCloseRequest());
    Turns(1);
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(frames_run, 0);
    // Turns() expects 0 from the loop, so the ending turn is called directly.
    EXPECT_EQ(RunMessageLoopTurn(), 1);
    // Ending the loop saved the settings.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ScratchConfigDir()) / "kvwinconf.dat"));
}

}  // namespace
