// The windowed conversion (a 320 x 200 picture scaled into a window's own
// pixels) beside the copy floor (a play area's window copied out of a
// backdrop and converted once), and beside the plain way of scaling (each
// window pixel looked up through the palette) as a yardstick.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/present.h"

namespace {

// Times three jobs over pictures held in memory, first through Google Benchmark at fixed window
// sizes, then in interleaved bursts that print each scaling job's cost as a multiple of the copy
// floor. The jobs share the buffers below, so MakePictures has to fill them before the first one
// runs. Each job ends by marking its output as used, which keeps the compiler from dropping the
// work.
constexpr i32 kWidth = 320;
constexpr i32 kHeight = 200;
constexpr i32 kBackdropWidth = 1280;

std::vector<u8> backdrop(static_cast<std::size_t>(kBackdropWidth) * kHeight);
std::vector<u8> picture(static_cast<std::size_t>(kWidth) * kHeight);
std::vector<u32> converted(picture.size());
// Both window conversions resize this and write to it; at an unchanged size the resize costs no
// allocation, so only the first pass pays for one.
std::vector<u32> window;
u8 palette[768];
u32 colours[256];

void MakePictures() {
    // Multiplying the index scatters the values without a random generator, so each run converts
    // the same pixels.
    for (std::size_t i = 0; i < backdrop.size(); i++) backdrop[i] = static_cast<u8>((i * 2654435761u) >> 13);
    for (std::size_t i = 0; i < picture.size(); i++) picture[i] = static_cast<u8>((i * 40503u) >> 7);
    for (int i = 0; i < 768; i++) palette[i] = static_cast<u8>(i * 7);
    // Packed as 0xFFRRGGBB: entry 1 has the palette bytes 21, 28 and 35, which gives 0xFF151C23.
    for (int i = 0; i < 256; i++) colours[i] = 0xFF000000u | (u32{palette[3 * i]} << 16) | (u32{palette[3 * i + 1]} << 8) | palette[3 * i + 2];
}

// left must stay within 0..960 (1280 - 320); beyond that the last row's copy would read past the
// end of the backdrop.
void CopyFloor(int left) {
    // Static, so the allocation falls on the first call and not on each measured pass.
    static std::vector<u8> area(picture.size());
    for (i32 y = 0; y < kHeight; y++)
        std::memcpy(&area[static_cast<std::size_t>(y) * kWidth], &backdrop[static_cast<std::size_t>(y) * kBackdropWidth + left],
                    kWidth);
    ConvertToDisplayColours(area.data(), kWidth, kHeight, kWidth, palette, converted.data(), kWidth * 4);
    benchmark::DoNotOptimize(converted.data());
    benchmark::ClobberMemory();
}

void WindowConversion(i32 out_w, i32 out_h) {
    window.resize(static_cast<std::size_t>(out_w) * out_h);
    const PictureRect fit = PictureInClientArea(kWidth, kHeight, out_w, out_h);
    ScaleToWindowPixels(picture.data(), kWidth, kHeight, kWidth, colours, fit, window.data(), out_w, out_h, out_w * 4);
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
}

// The yardstick: every window pixel finds its picture pixel and looks it
// up, the rows below it copied as in the game.
void WindowConversionPerPixel(i32 out_w, i32 out_h) {
    window.resize(static_cast<std::size_t>(out_w) * out_h);
    static std::vector<i32> source_x;
    source_x.resize(static_cast<std::size_t>(out_w));
    // Rounds down, so the result stays below kWidth: at 640 wide, columns 0 and 1 take picture
    // column 0, and column 639 takes 319.
    for (i32 x = 0; x < out_w; x++) source_x[static_cast<std::size_t>(x)] = x * kWidth / out_w;
    // No picture row is -1, so window row 0 is always converted and the copy below never reaches
    // back before the buffer.
    i32 last = -1;
    for (i32 y = 0; y < out_h; y++) {
        u32* row = &window[static_cast<std::size_t>(y) * out_w];
        const i32 source_y = y * kHeight / out_h;
        // At 400 rows, window rows 0 and 1 both come from picture row 0, so the second is a copy
        // of the first.
        if (source_y == last) {
            std::memcpy(row, row - out_w, static_cast<std::size_t>(out_w) * 4);
            continue;
        }
        last = source_y;
        const u8* src = &picture[static_cast<std::size_t>(source_y) * kWidth];
        for (i32 x = 0; x < out_w; x++) row[x] = colours[src[source_x[static_cast<std::size_t>(x)]]];
    }
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
}

void BM_CopyFloor(benchmark::State& state) {
    int left = 0;
    // The offset moves one pixel per pass and returns to 0 after 960, so the copies start at every
    // alignment.
    for (auto _ : state) CopyFloor(left = (left + 1) % (kBackdropWidth - kWidth + 1));
}

void BM_WindowConversion(benchmark::State& state) {
    for (auto _ : state) WindowConversion(static_cast<i32>(state.range(0)), static_cast<i32>(state.range(1)));
}

void BM_WindowConversionPerPixel(benchmark::State& state) {
    for (auto _ : state) WindowConversionPerPixel(static_cast<i32>(state.range(0)), static_cast<i32>(state.range(1)));
}

// CPU time of this thread alone: time spent waiting while other programs run is not counted.
double ThreadCpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The fastest of many short bursts of each, taken in turns, so a busy
// machine slows all alike and the ratios stay steady.
void InterleavedRatios() {
    constexpr int kRounds = 300;
    constexpr int kPasses = 10;
    // Starts far above any real burst, in seconds, so the first round replaces all three.
    double floor = 1e9, scaled = 1e9, per_pixel = 1e9;
    for (int round = 0; round < kRounds; round++) {
        double t = ThreadCpuSeconds();
        for (int i = 0; i < kPasses; i++) CopyFloor((round * kPasses + i) % (kBackdropWidth - kWidth + 1));
        floor = std::min(floor, ThreadCpuSeconds() - t);
        t = ThreadCpuSeconds();
        for (int i = 0; i < kPasses; i++) WindowConversion(2 * kWidth, 2 * kHeight);
        scaled = std::min(scaled, ThreadCpuSeconds() - t);
        t = ThreadCpuSeconds();
        for (int i = 0; i < kPasses; i++) WindowConversionPerPixel(2 * kWidth, 2 * kHeight);
        per_pixel = std::min(per_pixel, ThreadCpuSeconds() - t);
    }
    // Turns seconds per burst into microseconds per pass: a burst of 0.001 s is 100 us for each of
    // its 10 passes.
    const double us = 1e6 / kPasses;
    std::printf("\nFastest of %d bursts of %d: copy floor %.1f us, windowed conversion into 640x400 %.1f us (%.2fx the"
                " floor), each window pixel looked up %.1f us (%.2fx)\n",
                kRounds, kPasses, floor * us, scaled * us, scaled / floor, per_pixel * us, per_pixel / floor);
}

double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

BENCHMARK(BM_CopyFloor)->Repetitions(5)->ComputeStatistics("min", Fastest)->DisplayAggregatesOnly(true);
// The first two sizes are exact multiples of the picture, 2 and 3 times; 1366 x 768 is not a whole
// multiple in either direction.
BENCHMARK(BM_WindowConversion)
    ->Args({640, 400})
    ->Args({960, 600})
    ->Args({1366, 768})
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_WindowConversionPerPixel)
    ->Args({640, 400})
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest)
    ->DisplayAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MakePictures();
    benchmark::RunSpecifiedBenchmarks();
    // Runs after the registered benchmarks whatever filter selected them, so the ratios are
    // printed even when few were chosen.
    InterleavedRatios();
    benchmark::Shutdown();
    return 0;
}
