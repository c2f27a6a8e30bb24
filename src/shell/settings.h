// The settings file: options, players and hiscores in one fixed-size block,
// read once at start-up and written once when the game ends.
#pragma once

#include <cstddef>

#include "platform/types.h"

constexpr std::size_t SETTINGS_SIZE = 12060;
constexpr u32 SETTINGS_TAG = 0x4E4F4F52;  // the bytes "ROON"
constexpr const char* SETTINGS_FILE_NAME = "kvwinconf.dat";

// The main window was maximised when the settings were saved.
extern i32 window_maximized;

// Writes the settings file's full path; false when it does not fit.
bool SettingsFilePath(char* buffer, std::size_t size);

// Reads the settings file into the live state. 1 when it was read and
// accepted; 0 when it is missing or rejected. A rejected file (short, or
// with a foreign size or tag) is kept beside it as ".bad" (earlier ones as
// ".bad.1" to ".bad.4"), with a line on stderr saying so, and the live
// state is left as it was. A file that is there but cannot be read (no
// permission, a folder, a FIFO) is said on stderr and never saved over.
// The settings folder is locked from here to the end of the game; a
// second game on the same folder is told so, plays, and saves nothing.
// A saved game out of what play can reach is dropped, with a line.
i32 LoadSettings();
// Players, hiscores and options as they are on a first start.
void SetDefaultSettings();
// Writes the live state, with the window's place and the speed, to the
// settings file in one step: a new file of its own name beside it, flushed,
// renamed over it, the folder flushed; a crash while saving leaves the old
// file as it was. A symlinked file is saved through to the file it names.
// A folder that cannot be written gives one line on stderr.
void SaveSettings();

// The block as bytes: the live state in, the live state out. Decoding
// checks the size and tag and changes nothing when they are wrong.
void EncodeSettings(u8* block);
bool DecodeSettings(const u8* bytes, std::size_t size);

// Called after the new file is written and flushed, before it replaces the
// old one; returning false stops the save there, as a crash would.
using SettingsSaveCheck = bool (*)(const char* written_path);
void SetSettingsSaveCheck(SettingsSaveCheck check);
