/*
 * Checks where messages appear and how quitting is decided, by setting shell globals such as
 * fullscreen, now_ms and box_answer and then reading back the text, deadlines and flags. Boxes are
 * not answered by a person: box_answer supplies the reply, and shown_boxes keeps what was asked,
 * in order. Time moves only when a test changes now_ms.
 */
#include "core/messages.h"
#include "shell/frame_messages.h"

#include "../shell/shell_fixture.h"

namespace {

using Messages = ShellTest;

TEST_F(Messages, BoxesAppearOnlyInTheWindowedDisplay) {
    fullscreen = 1;
    ErrorBox("Unable to initialize %s", "DirectDraw");
    EXPECT_EQ(AskOkCancel("Quit?"), -1);
    EXPECT_TRUE(shown_boxes.empty());

    fullscreen = 0;
    ErrorBox("Unable to initialize %s", "DirectDraw");
    box_answer = ANSWER_CANCEL;
    EXPECT_EQ(AskOkCancel("Are you sure you wish to quit %s?", "Abu Zelbo"), ANSWER_CANCEL);
    ASSERT_EQ(shown_boxes.size(), 2u);
    EXPECT_EQ(shown_boxes[0].text, "Unable to initialize DirectDraw");
    EXPECT_EQ(shown_boxes[0].caption, "Abu Zelbo");
    EXPECT_EQ(shown_boxes[0].style, BOX_OK);
    EXPECT_EQ(shown_boxes[1].text, "Are you sure you wish to quit Abu Zelbo?");
    EXPECT_EQ(shown_boxes[1].style, BOX_OK_CANCEL | BOX_ICON_QUESTION);
}

TEST_F(Messages, StatusGoesToTheTitleWhenWindowedAndTheTopLineInFullScreen) {
    now_ms = 5000;
    fullscreen = 0;
    ShowStatus(4000, "Speed is now %ld%%", 110L);
    EXPECT_EQ(title_restore_time, 9000u);
    EXPECT_STREQ(top_message, "");

    // Cleared because the windowed call left 9000 here; the last check can then show that the
    // full-screen call does not touch it.
    title_restore_time = 0;
    fullscreen = 1;
    ShowStatus(4000, "Speed is now %ld%%", 120L);
    EXPECT_STREQ(top_message, "Speed is now 120%");
    EXPECT_EQ(top_message_until, 9000u);
    EXPECT_EQ(title_restore_time, 0u);
}

TEST_F(Messages, TopMessageAndDebugTextAreCutToTheirBuffers) {
    const std::string long_text(300, 'x');
    SetTopMessage(100, "%s", long_text.c_str());
    SetDebugText(0, "%s", long_text.c_str());
    EXPECT_EQ(std::string(top_message), std::string(MESSAGE_TEXT_SIZE - 1, 'x'));
    EXPECT_EQ(std::string(debug_text), std::string(MESSAGE_TEXT_SIZE - 1, 'x'));
    // A null format empties the text, yet the deadline is still set from the given duration.
    SetTopMessage(100, nullptr);
    SetDebugText(0, nullptr);
    EXPECT_STREQ(top_message, "");
    EXPECT_STREQ(debug_text, "");
    EXPECT_EQ(top_message_until, now_ms + 100);
}

TEST_F(Messages, TopMessageIsEmptiedAfterItsTimeHasPassed) {
    SetTopMessage(100, "Drum volume = %d%%", 80);
    // The deadline itself still counts as showing: set for 100 ms, the text survives a draw at
    // +100 and goes at +101.
    now_ms += 100;
    DrawFrameMessages();
    EXPECT_STREQ(top_message, "Drum volume = 80%");
    now_ms += 1;
    DrawFrameMessages();
    EXPECT_STREQ(top_message, "");
}

TEST_F(Messages, QuitRequestAsksWhenWindowedAndCanBeRefused) {
    fullscreen = 0;
    box_answer = ANSWER_CANCEL;
    RequestQuit(nullptr);
    EXPECT_EQ(quit_requested, 0);
    EXPECT_EQ(closing, 0);
    box_answer = ANSWER_OK;
    QuitWithError("Lost surface", "cannot restore");
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(closing, 1);
    // One question per request, the refused one and this one; the error text adds no box of its
    // own.
    ASSERT_EQ(shown_boxes.size(), 2u);
    EXPECT_EQ(shown_boxes[1].text, "Are you sure you wish to quit Abu Zelbo?");
    // A second close request while closing is ignored.
    RequestQuit(nullptr);
    EXPECT_EQ(shown_boxes.size(), 2u);
}

TEST_F(Messages, QuitWithoutAskingInFullScreenOrFromTheTitle) {
    fullscreen = 1;
    RequestQuit("%s", "fatal");
    EXPECT_EQ(quit_requested, 1);
    // Without a reset, quit_requested would still be 1 from the first request and the next check
    // would prove nothing.
    ResetShellState();
    quit_without_asking = 1;
    RequestQuit(nullptr);
    EXPECT_EQ(quit_requested, 1);
    EXPECT_TRUE(shown_boxes.empty());
}

}  // namespace
