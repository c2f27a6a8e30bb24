#include "harness/measure.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/play_area.h"
#include "harness/runner_options.h"
#include "graphics/display.h"
#include "platform/present.h"

namespace {


// Frame costs for --measure, on the machine's own steady clock (the game's
// clock may be virtual).
struct Measurements {
    std::chrono::steady_clock::time_point frame_start;
    std::vector<double> frame_us;
    std::vector<double> floor_us;  // a copy floor sampled after each frame
    std::vector<u32> display;  // the converted picture
    std::vector<u8> floor_window;
    std::vector<u32> floor_display;
};
Measurements measured;

double MicrosecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The last presented picture converted for the display, as a window does
// every frame.
void ConvertLastPicture() {
    const PresentedPicture& picture = LastPresentedPicture();
    if (picture.count == 0) return;
    measured.display.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    ConvertToDisplayColours(picture.pixels.data(), picture.width, picture.height, picture.width, picture.palette,
                            measured.display.data(), picture.width * 4);
}

// The least any frame must do: copy a play area's window out of the
// backdrop and convert it once. Sampled once after every frame, so a
// change in the machine's speed during the run moves frames and floor
// alike.
void SampleCopyFloor(u32 frame) {
    const DDSurface* backdrop = lpDDBackdrop;
    if (!backdrop || backdrop->width < GWIDTH || backdrop->height < GHEIGHT) return;
    std::vector<u8>& window = measured.floor_window;
    std::vector<u32>& display = measured.floor_display;
    window.resize(static_cast<std::size_t>(GWIDTH) * GHEIGHT);
    display.resize(window.size());
    // The frame's own palette, so neither finds the colour table made
    // for another.
    const u8* palette = LastPresentedPicture().palette;
    const auto start = std::chrono::steady_clock::now();
    const int left = static_cast<int>(frame % static_cast<u32>(backdrop->width - GWIDTH + 1));
    for (int y = 0; y < GHEIGHT; y++)
        std::memcpy(&window[static_cast<std::size_t>(y) * GWIDTH],
                    backdrop->memory + static_cast<std::size_t>(y) * backdrop->pitch + left, GWIDTH);
    ConvertToDisplayColours(window.data(), GWIDTH, GHEIGHT, GWIDTH, palette, display.data(), GWIDTH * 4);
    measured.floor_us.push_back(MicrosecondsSince(start));
}

// The process's resident memory now, in KB (0 when it cannot be read).
long ResidentKilobytes() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const bool ok = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return ok ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}


}  // namespace

void ResetMeasurements() { measured = Measurements{}; }

void StartMeasuredFrame() { measured.frame_start = std::chrono::steady_clock::now(); }

void EndMeasuredFrame(u32 frames_run) {
    ConvertLastPicture();
    measured.frame_us.push_back(MicrosecondsSince(measured.frame_start));
    SampleCopyFloor(frames_run);
}

bool LogMemory(const std::string& path, i32 frame_ms, u32 frame) {
    const u32 frames_per_minute = 60000u / static_cast<u32>(frame_ms > 0 ? frame_ms : HEADLESS_FRAME_MS);
    if (frame % frames_per_minute != 0) return true;
    FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    std::fprintf(f, "%u %ld\n", frame / frames_per_minute, ResidentKilobytes());
    return std::fclose(f) == 0;
}

void PrintMeasurements() {
    // The first frames load the level: they are start-up, not frame cost.
    constexpr std::size_t kSkipped = 10;
    std::vector<double> steady(measured.frame_us.begin() + static_cast<std::ptrdiff_t>(std::min(kSkipped, measured.frame_us.size())),
                               measured.frame_us.end());
    const double frame = Median(steady);
    const std::vector<double>& floors = measured.floor_us;
    const double floor =
        Median(std::vector<double>(floors.begin() + static_cast<std::ptrdiff_t>(std::min(kSkipped, floors.size())), floors.end()));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("measure: frames %zu, frame %.1f us (median), copy floor %.1f us, ratio %.2f, peak memory %ld KB\n",
                steady.size(), frame, floor, floor > 0 ? frame / floor : 0.0, usage.ru_maxrss);
    std::fflush(stdout);
}
