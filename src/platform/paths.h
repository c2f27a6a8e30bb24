// Where the game finds its data files and keeps its settings.
#pragma once

#include <cstddef>
#include <string>

// The data folder: set from the command line, else DefaultDataDir for the
// running executable's folder.
void SetDataDir(const char* dir);
const char* DataDir();

// Where the data of an executable in `exe_dir` lies: share/abuzelbo beside
// the bin/ folder it was installed into (whatever the prefix), else the
// build tree's "data" folder beside it, else the folder the build was
// configured to install into.
std::string DefaultDataDir(const std::string& exe_dir);

// Finds `name` in the data folder whatever the letter case of the file
// (the game capitalises names; the files we ship are lower case). Writes
// the full path to `out` and returns true when a file of that name exists.
// A name with a folder separator or ".." is refused: data files live
// directly in the data folder.
bool FindDataFile(const char* name, char* out, std::size_t out_size);

// The per-user folder that holds the settings file (XDG config home, e.g.
// ~/.config/abuzelbo). It is created when first needed for writing.
void SetConfigDir(const char* dir);
const char* ConfigDir();
bool EnsureConfigDir();

// Where screenshots go: abuzelbo/ in the user's pictures folder
// ($XDG_PICTURES_DIR, else the one named in ~/.config/user-dirs.dirs, else
// ~/Pictures). Created when missing; false when it cannot be.
bool ScreenshotDir(char* out, std::size_t out_size);
