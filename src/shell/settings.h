// The settings file: options, players and hiscores in one block.
#pragma once

#include "platform/types.h"

// The drum loop's volume in percent, 0..100.
extern i32 drum_volume;

// The main window was maximised when the settings were saved.
extern i32 window_maximized;

// 1 when the file was read and accepted, else 0.
i32 LoadSettings();
void SetDefaultSettings();
void SaveSettings();
