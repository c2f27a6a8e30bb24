// Runs a command and prints what it cost, from the kernel's own count
// (wait4), to the microsecond:
//   wall_us user_us system_us peak_kb
// Its output is thrown away; a failing command is reported and fails this.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace {

long long Microseconds(const timeval& t) { return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec; }

long long NowMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: run_usage COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const long long start = NowMicroseconds();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("run_usage: fork");
        return 1;
    }
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("run_usage: wait4");
        return 1;
    }
    const long long wall = NowMicroseconds() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "run_usage: %s failed (status %d)\n", argv[1], status);
        return 1;
    }
    std::printf("%lld %lld %lld %ld\n", wall, Microseconds(usage.ru_utime), Microseconds(usage.ru_stime), usage.ru_maxrss);
    return 0;
}
