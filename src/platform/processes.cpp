#include "platform/processes.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/number_text.h"
#include "platform/whole_file.h"

namespace {

ProcessListSource list_source = nullptr;

// The first NUL-terminated word of /proc/<pid>/cmdline; empty for kernel
// threads and processes that went away meanwhile.
std::string FirstCommandWord(const char* pid) {
    char path[300];
    std::snprintf(path, sizeof path, "/proc/%s/cmdline", pid);
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return {};
    std::string word;
    int c;
    while ((c = std::fgetc(f)) != EOF && c != 0) word += static_cast<char>(c);
    std::fclose(f);
    return word;
}

// DISPLAY, else WAYLAND_DISPLAY, out of an environment block of
// NUL-separated NAME=value strings.
std::string DisplayOf(const std::string& environment) {
    std::string x11, wayland;
    for (std::size_t at = 0; at < environment.size();) {
        const std::size_t end = std::min(environment.find('\0', at), environment.size());
        const std::string entry = environment.substr(at, end - at);
        if (entry.rfind("DISPLAY=", 0) == 0) x11 = entry.substr(8);
        if (entry.rfind("WAYLAND_DISPLAY=", 0) == 0) wayland = entry.substr(16);
        at = end + 1;
    }
    return x11.empty() ? wayland : x11;
}

// Far more than the kernel lets a process start with (a quarter of its
// stack limit: 2 MB by default).
constexpr std::size_t MAX_ENVIRONMENT_BYTES = 16u << 20;

// Only a process of one's own user lets its environment be read.
std::string ProcessDisplay(const char* pid) {
    char path[300];
    std::snprintf(path, sizeof path, "/proc/%s/environ", pid);
    std::string environment;
    if (ReadWholeFile(path, MAX_ENVIRONMENT_BYTES, &environment) != FILE_READ_OK) return {};
    return DisplayOf(environment);
}

volatile sig_atomic_t front_requested = 0;

void OnFrontRequest(int) { front_requested = 1; }

}  // namespace

bool ReadSystemProcessList(std::vector<ProcessEntry>* out) {
    out->clear();
    DIR* proc = opendir("/proc");
    if (!proc) return false;
    while (dirent* entry = readdir(proc)) {
        ProcessEntry process;
        i64 pid = 0;
        if (!ReadNumber(entry->d_name, 1, INT32_MAX, &pid)) continue;
        process.pid = static_cast<i32>(pid);
        process.start_path = FirstCommandWord(entry->d_name);
        if (process.start_path.empty()) continue;
        char path[300];
        std::snprintf(path, sizeof path, "/proc/%s", entry->d_name);
        struct stat owner {};
        if (stat(path, &owner) == 0) process.uid = static_cast<i32>(owner.st_uid);
        process.display = ProcessDisplay(entry->d_name);
        out->push_back(std::move(process));
    }
    closedir(proc);
    return true;
}

void SetProcessListSource(ProcessListSource source) { list_source = source; }

bool TakeProcessSnapshot(std::vector<ProcessEntry>* out) {
    return list_source ? list_source(out) : ReadSystemProcessList(out);
}

i32 CurrentProcessId() { return static_cast<i32>(getpid()); }

i32 CurrentUserId() { return static_cast<i32>(getuid()); }

std::string CurrentDisplayName() {
    const char* x11 = std::getenv("DISPLAY");
    if (x11 && *x11) return x11;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return wayland ? wayland : "";
}

bool RunsThisProgram(i32 pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/exe", static_cast<int>(pid));
    struct stat other {}, own {};
    if (stat(path, &other) != 0 || stat("/proc/self/exe", &own) != 0) return false;
    return other.st_dev == own.st_dev && other.st_ino == own.st_ino;
}

// The request is SIGUSR1: a program that does not know it would end, so it
// goes only to a copy of this very program file.
bool AskToComeToFront(i32 pid) { return RunsThisProgram(pid) && kill(static_cast<pid_t>(pid), SIGUSR1) == 0; }

void ListenForFrontRequests() {
    struct sigaction action {};
    action.sa_handler = OnFrontRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

bool TakeFrontRequest() {
    if (!front_requested) return false;
    front_requested = 0;
    return true;
}
