#include "platform/processes.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

ProcessListSource list_source = nullptr;

bool IsNumber(const char* s) {
    if (!*s) return false;
    for (; *s; s++)
        if (*s < '0' || *s > '9') return false;
    return true;
}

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

}  // namespace

bool ReadSystemProcessList(std::vector<ProcessEntry>* out) {
    out->clear();
    DIR* proc = opendir("/proc");
    if (!proc) return false;
    while (dirent* entry = readdir(proc)) {
        if (!IsNumber(entry->d_name)) continue;
        ProcessEntry process;
        process.pid = std::atoi(entry->d_name);
        process.start_path = FirstCommandWord(entry->d_name);
        if (!process.start_path.empty()) out->push_back(std::move(process));
    }
    closedir(proc);
    return true;
}

void SetProcessListSource(ProcessListSource source) { list_source = source; }

bool TakeProcessSnapshot(std::vector<ProcessEntry>* out) {
    return list_source ? list_source(out) : ReadSystemProcessList(out);
}

i32 CurrentProcessId() { return static_cast<i32>(getpid()); }
