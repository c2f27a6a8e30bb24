// Scripted input posted as the system would send it: the input script's
// entries before their frames, and the launch dialog's steps.
#include "harness/runner.h"

#include "harness/runner_state.h"
#include "platform/events.h"
#include "platform/gamepad.h"
#include "platform/tool_window.h"
#include "shell/launch_dialog.h"

bool (*runner_extra_input)(u32 frame) = nullptr;

// Posts one script entry as the system would send it.
void PostScriptEntry(const ScriptEntry& entry) {
    switch (entry.action) {
        case SCRIPT_KEY_DOWN:
            PostKey(entry.scan, true);
            break;
        case SCRIPT_KEY_UP:
            PostKey(entry.scan, false);
            break;
        case SCRIPT_MOVE:
            runner.pointer_x = entry.x;
            runner.pointer_y = entry.y;
            PostPointerMove(entry.x, entry.y);
            break;
        case SCRIPT_BUTTON_DOWN:
        case SCRIPT_BUTTON_UP:
            PostButton(entry.button, entry.action == SCRIPT_BUTTON_DOWN, entry.placed ? entry.x : runner.pointer_x,
                       entry.placed ? entry.y : runner.pointer_y);
            break;
        case SCRIPT_CLOSE:
            PostCloseRequest();
            break;
        case SCRIPT_ACTIVATE:
            PostActivate(true);
            break;
        case SCRIPT_DEACTIVATE:
            PostActivate(false);
            break;
        case SCRIPT_TEXT:
            PostText(entry.text.c_str());
            break;
        case SCRIPT_PAD_ATTACH:
            if (!AttachVirtualGamepad()) RunnerFail("no virtual gamepad could be attached");
            break;
        case SCRIPT_PAD_BUTTON:
            if (!SetVirtualGamepadButton(entry.text.c_str(), entry.button == 1)) RunnerFail("pad button " + entry.text);
            break;
        case SCRIPT_PAD_STICK:
            if (!SetVirtualGamepadStick(entry.x, entry.y)) RunnerFail("pad stick");
            break;
        case SCRIPT_DIALOG_CLICK:
        case SCRIPT_DIALOG_SHOT:
        case SCRIPT_SPLASH_SHOT:
            // The launch dialog's steps; they never reach the game window.
            break;
    }
}

// Posts every entry due up to `frame`; true when there was one.
bool PostDueEntries(u32 frame) {
    bool posted = false;
    while (runner.next_entry < runner.script.size() && runner.script[runner.next_entry].frame <= frame) {
        PostScriptEntry(runner.script[runner.next_entry++]);
        posted = true;
    }
    return posted;
}

// Turns of the launch dialog a run waits after its last step before it
// gives up on the dialog.
constexpr i32 DIALOG_PATIENCE_TURNS = 500;

void DialogTurn(i32 turn) {
    const std::size_t step = static_cast<std::size_t>(turn - 1);
    if (step >= runner.dialog_steps.size()) {
        if (turn == static_cast<i32>(runner.dialog_steps.size()) + DIALOG_PATIENCE_TURNS) {
            RunnerFail("the launch dialog was still open after the script's last step");
            i32 x = 0, y = 0;
            LaunchControlCentre(LAUNCH_QUIT, &x, &y);
            PostToolClick(TOOL_DIALOG, x, y);
        }
        return;
    }
    const ScriptEntry& entry = runner.dialog_steps[step];
    if (entry.action == SCRIPT_DIALOG_CLICK) {
        i32 x = 0, y = 0;
        LaunchControlCentre(LaunchControlByName(entry.text.c_str()), &x, &y);
        PostToolClick(TOOL_DIALOG, x, y);
    } else if (!SaveToolWindowPicture(entry.action == SCRIPT_DIALOG_SHOT ? TOOL_DIALOG : TOOL_SPLASH,
                                      entry.text.c_str())) {
        RunnerFail("cannot write the picture " + entry.text);
    }
}
