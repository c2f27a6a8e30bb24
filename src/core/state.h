// Process-wide state every subsystem reads: the clock value, the process
// flags and the texts shown over the play screen. Zero at start unless given.
#pragma once

#include "platform/types.h"

constexpr int MESSAGE_TEXT_SIZE = 128;  // top message and debug text, with the NUL

extern i32 quit_requested;  // ends the message loop
extern i32 app_active;      // frames run only while the application is active
extern i32 fullscreen;      // full-screen display (else windowed)
extern i32 closing;         // a close was accepted; later close requests are ignored
extern i32 quit_without_asking;  // the title screen's quit button: close without the question
extern i32 setup_done;      // PrepareLevel has run; clear it to have it run again
extern i32 debug_enabled;   // the debug phrase was on the command line
extern i32 error_stop;      // StopWithError ended the game: the process fails
extern u32 now_ms;          // the game clock, sampled once per play-field update
extern u32 title_restore_time;  // when non-zero: clear the window title at this time

extern char top_message[MESSAGE_TEXT_SIZE];
extern u32 top_message_until;
extern char debug_text[MESSAGE_TEXT_SIZE];

extern i32 show_timings;  // show the frame timing statistics
extern u32 timings_until;

// Frame timing statistics, summed over 16 frames.
struct TimingSums {
    i32 frames;       // frames counted
    i32 render;       // frame start to the backdrop copied ("rstr")
    i32 prepared;     // frame start to the frame drawn ("pr")
    i32 present[3];   // frame start to each of the presentation's time stamps
    i32 presented;    // frame start to the frame presented ("dmp")
};
extern TimingSums timing_sums;

// Everything above back to its start value.
void ResetProcessState();
