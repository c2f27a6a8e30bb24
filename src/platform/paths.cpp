/*
 * Works out the folders for data, settings and screenshots, and finds data files by name. The data
 * and settings folders are each kept in a string that is either set by the caller or filled with a
 * default the first time it is asked for; an empty string means not chosen yet. File lookups go
 * through the data folder, and the settings and screenshot folders share one helper that creates
 * missing parents. The screenshot folder is worked out anew on each call from the environment and
 * the user-dirs file.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

// The build sets both from its install layout: the data folder relative to
// the installed executable's folder, and where it lies under the prefix the
// build was configured with.
#ifndef ZELBO_DATA_FROM_BIN
#define ZELBO_DATA_FROM_BIN "../share/abuzelbo"
#endif
#ifndef ZELBO_INSTALLED_DATA_DIR
#define ZELBO_INSTALLED_DATA_DIR "/usr/local/share/abuzelbo"
#endif

namespace {

std::string data_dir;
std::string config_dir;

// Gives the folder without a trailing slash: "/opt/game/bin/run" becomes "/opt/game/bin". Falls
// back to the current folder when the link cannot be read.
std::string ExecutableDir() {
    char path[PATH_MAX];
    // readlink writes no terminating NUL, so one byte is held back for the one added below.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    path[n] = 0;
    char* slash = std::strrchr(path, '/');
    if (!slash) return ".";
    *slash = 0;
    return path;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string DefaultConfigDir() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask; an empty one
    // fails the same test.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/abuzelbo";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.config/abuzelbo";
    return ".";
}

// Creates each leading part in turn, parents first: "/a/b" makes "/a" at i = 2 and "/a/b" at i =
// 4. Starting at 1 keeps the leading slash from yielding an empty part.
bool MakeDirectories(const std::string& path) {
    for (std::size_t i = 1; i <= path.size(); i++) {
        if (i < path.size() && path[i] != '/') continue;
        const std::string part = path.substr(0, i);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also what mkdir reports for a plain file of that name, so the end result is
    // checked to be a folder. An empty path fails here too.
    return IsDirectory(path);
}

// XDG_PICTURES_DIR="$HOME/Pictures" in the user-dirs file, with $HOME
// spelled out or not.
std::string PicturesDirFromUserDirs(const std::string& home) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string config = xdg && xdg[0] == '/' ? std::string(xdg) : home + "/.config";
    FILE* file = std::fopen((config + "/user-dirs.dirs").c_str(), "r");
    if (!file) return "";
    std::string found;
    char line[1024];
    while (std::fgets(line, sizeof line, file)) {
        const char* key = "XDG_PICTURES_DIR=\"";
        if (std::strncmp(line, key, std::strlen(key)) != 0) continue;
        std::string value(line + std::strlen(key));
        const std::size_t quote = value.find('"');
        if (quote == std::string::npos) break;
        value.resize(quote);
        // Skips the five characters of "$HOME": with home "/home/u", "$HOME/Pictures" becomes
        // "/home/u/Pictures".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // Only an absolute result counts. When HOME is unset the caller passes ".", so a $HOME
        // value ends up relative and is dropped.
        if (!value.empty() && value[0] == '/') found = value;
        break;
    }
    std::fclose(file);
    return found;
}

}  // namespace

void SetDataDir(const char* dir) { data_dir = dir ? dir : ""; }

std::string DefaultDataDir(const std::string& exe_dir) {
    // The executable's folder comes from /proc/self/exe with every link
    // resolved, so folding the ".." away names the same folder.
    std::string installed = std::filesystem::path(exe_dir + "/" + ZELBO_DATA_FROM_BIN).lexically_normal().string();
    // Normalising keeps a trailing slash if the configured path has one; the size test spares the
    // root folder "/".
    if (installed.size() > 1 && installed.back() == '/') installed.pop_back();
    if (IsDirectory(installed)) return installed;
    const std::string beside = exe_dir + "/data";
    if (IsDirectory(beside)) return beside;
    // Returned without checking that it exists; a missing folder is reported by FindDataFile when
    // it tries to open it.
    return ZELBO_INSTALLED_DATA_DIR;
}

// The pointer belongs to the stored string, so it holds only until SetDataDir changes it. Setting
// null or "" brings the default back at the next call.
const char* DataDir() {
    if (data_dir.empty()) data_dir = DefaultDataDir(ExecutableDir());
    return data_dir.c_str();
}

bool FindDataFile(const char* name, char* out, std::size_t out_size) {
    if (!name || !name[0] || std::strchr(name, '/') || std::strchr(name, '\\') || std::strcmp(name, "..") == 0 ||
        std::strcmp(name, ".") == 0)
        return false;
    // Said here, once per file, since the game's own message names only
    // the file and a player has to know which folder was looked in.
    DIR* dir = opendir(DataDir());
    if (!dir) {
        std::fprintf(stderr, "abuzelbo: cannot open the data folder %s: %s\n", DataDir(), std::strerror(errno));
        return false;
    }
    bool matched = false, found = false;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name) != 0) continue;
        matched = true;
        // A later entry overwrites an earlier one that differed only in case, so the loop may
        // write `out` more than once.
        const int n = std::snprintf(out, out_size, "%s/%s", DataDir(), entry->d_name);
        // snprintf returns the length it wanted, so a path that does not fit gives false, though
        // the file was matched and no message is printed.
        found = n > 0 && static_cast<std::size_t>(n) < out_size;
        // An exact match wins over one that differs only in case.
        if (std::strcmp(entry->d_name, name) == 0) break;
    }
    closedir(dir);
    if (!matched) std::fprintf(stderr, "abuzelbo: %s is not in the data folder %s\n", name, DataDir());
    return found;
}

void SetConfigDir(const char* dir) { config_dir = dir ? dir : ""; }

const char* ConfigDir() {
    if (config_dir.empty()) config_dir = DefaultConfigDir();
    return config_dir.c_str();
}

bool EnsureConfigDir() { return MakeDirectories(ConfigDir()); }

bool ScreenshotDir(char* out, std::size_t out_size) {
    const char* home_env = std::getenv("HOME");
    const std::string home = home_env && home_env[0] ? home_env : ".";
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    std::string pictures = xdg && xdg[0] == '/' ? std::string(xdg) : PicturesDirFromUserDirs(home);
    if (pictures.empty()) pictures = home + "/Pictures";
    const std::string dir = pictures + "/abuzelbo";
    if (!MakeDirectories(dir)) return false;
    const int n = std::snprintf(out, out_size, "%s", dir.c_str());
    // False here means `out` was too small; the folder has been created by then.
    return n > 0 && static_cast<std::size_t>(n) < out_size;
}
