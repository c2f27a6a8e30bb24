// Sprite drawing speed: our DrawSprite against SDL's own 8-bit colour-keyed
// blit (RLE accelerated), the same frames at the same positions, in the
// same run. Prints how many times as fast ours is.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "common/iff_write.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/sprite_bank.h"
#include "platform/paths.h"

namespace {

constexpr int SHEET_W = 512;
constexpr int SHEET_H = 256;
constexpr int FRAMES = 48;
constexpr int DRAWS = 256;  // sprites per measured pass: a full play field
constexpr int PITCH = 352;
constexpr int ROWS = 232;

struct Draw {
    u32 frame;
    i32 x, y;
};

u32 seed = 12345;
int Next(int below) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<u32>(below));
}

std::vector<u8> back(PITCH * ROWS);
std::vector<Draw> draws;
std::vector<SDL_Surface*> sdl_frames;
std::vector<SpriteFrameHeader> headers;
SDL_Surface* sdl_back = nullptr;

// Frames like the game's: blobs of 12..48 x 14..44 pixels, shaded, with
// transparent holes and a dark rim, cut from one sheet by an offset file.
void MakeBank() {
    std::vector<u8> sheet(SHEET_W * SHEET_H, 0);
    std::string off;
    int cx = 0, cy = 0, row_height = 0;
    for (int f = 0; f < FRAMES; f++) {
        const int w = 12 + Next(37);
        const int h = 14 + Next(31);
        if (cx + w > SHEET_W) {
            cx = 0;
            cy += row_height + 2;
            row_height = 0;
        }
        if (h > row_height) row_height = h;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
                const double r = dx * dx + dy * dy;
                u8 c = 0;
                if (r < 0.85) c = static_cast<u8>(32 + (x + y) % 24);
                else if (r < 1.0) c = 16;
                if (Next(50) == 0) c = 0;  // a few holes inside
                sheet[static_cast<std::size_t>((cy + y) * SHEET_W + cx + x)] = c;
            }
        sheet[static_cast<std::size_t>((cy + h) * SHEET_W + cx + w / 2)] = 15;  // the anchor dot
        char line[64];
        std::snprintf(line, sizeof line, "%d,%d,%d,%d\n", cx, cy, cx + w - 1, cy + h - 1);
        off += line;
        cx += w + 1;
    }

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zelbo_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::vector<u8> palette(768, 0);
    const IffPicture picture{SHEET_W, SHEET_H, sheet.data(), SHEET_W, palette.data()};
    WriteIffFile((dir / "bench.lbm").c_str(), picture, IffForm::Pbm, IffPacking::ByteRun1, nullptr);
    if (FILE* f = std::fopen((dir / "bench.off").c_str(), "wb")) {
        std::fputs(off.c_str(), f);
        std::fclose(f);
    }
    SetDataDir(dir.c_str());
    const int loaded = LoadSpriteBank("bench", 15);
    std::filesystem::remove_all(dir);
    if (loaded != FRAMES) {
        std::fprintf(stderr, "bench: the frame set did not load: %s\n", SpriteBankError());
        std::exit(1);
    }
}

// The same frames as 8-bit SDL surfaces with colour key 0 and RLE.
void MakeSdlFrames() {
    SDL_Palette* palette = SDL_AllocPalette(256);
    sdl_back = SDL_CreateRGBSurfaceWithFormat(0, PITCH, ROWS, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_SetSurfacePalette(sdl_back, palette);
    const SDL_Rect play_area{0, 0, 320, 200};
    SDL_SetClipRect(sdl_back, &play_area);
    for (int f = 0; f < FRAMES; f++) {
        const u8* record = SpriteFrameRecord(static_cast<u32>(f));
        const SpriteFrameHeader h = ReadFrameHeader(record);
        headers.push_back(h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, h.width, h.height, 8, SDL_PIXELFORMAT_INDEX8);
        SDL_SetSurfacePalette(s, palette);
        SDL_LockSurface(s);
        const u8* row = record + SPRITE_FRAME_HEADER;
        for (int y = 0; y < h.height; y++, row += 2 + row[1]) {
            u8* out = static_cast<u8*>(s->pixels) + y * s->pitch;
            std::memset(out, 0, static_cast<std::size_t>(h.width));
            std::memcpy(out + row[0], row + 2, row[1]);
        }
        SDL_UnlockSurface(s);
        SDL_SetColorKey(s, SDL_TRUE, 0);
        SDL_SetSurfaceRLE(s, 1);
        sdl_frames.push_back(s);
    }
}

void MakeDraws() {
    // Anchors over the play area and a margin around it, so some frames are clipped.
    for (int i = 0; i < DRAWS; i++)
        draws.push_back(Draw{static_cast<u32>(Next(FRAMES)), Next(380) - 30, Next(260) - 10});
}

void PointBlitterAtBackBuffer() {
    back_pixels = back.data();
    back_pitch = PITCH;
    screen_width = 320;
    screen_height = 200;
    SetClipToPlayArea();
}

void DrawAllOurs() {
    ScreenRect rect;
    for (const Draw& d : draws) DrawSprite(d.frame, d.x, d.y, &rect);
    benchmark::DoNotOptimize(back.data());
    benchmark::ClobberMemory();
}

void DrawAllSdl() {
    for (const Draw& d : draws) {
        const SpriteFrameHeader& h = headers[d.frame];
        SDL_Rect at{d.x - h.handle_x, d.y - h.height, h.width, h.height};
        SDL_BlitSurface(sdl_frames[d.frame], nullptr, sdl_back, &at);
    }
    benchmark::DoNotOptimize(sdl_back->pixels);
    benchmark::ClobberMemory();
}

void BM_DrawSprite(benchmark::State& state) {
    PointBlitterAtBackBuffer();
    for (auto _ : state) DrawAllOurs();
    state.SetItemsProcessed(state.iterations() * DRAWS);
}

void BM_SdlBlitSurfaceRle(benchmark::State& state) {
    for (auto _ : state) DrawAllSdl();
    state.SetItemsProcessed(state.iterations() * DRAWS);
}

double ThreadCpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The fastest of many short bursts of each, taken in turns, so a busy
// machine slows both alike and the ratio stays steady.
double InterleavedRatio() {
    PointBlitterAtBackBuffer();
    constexpr int ROUNDS = 300;
    constexpr int PASSES = 20;
    double ours = 1e9, sdl = 1e9;
    for (int round = 0; round < ROUNDS; round++) {
        double t = ThreadCpuSeconds();
        for (int i = 0; i < PASSES; i++) DrawAllOurs();
        ours = std::min(ours, ThreadCpuSeconds() - t);
        t = ThreadCpuSeconds();
        for (int i = 0; i < PASSES; i++) DrawAllSdl();
        sdl = std::min(sdl, ThreadCpuSeconds() - t);
    }
    std::printf("\nFastest of %d bursts of %d x %d sprites: DrawSprite %.1f ns, SDL_BlitSurface %.1f ns per sprite\n",
                ROUNDS, PASSES, DRAWS, ours * 1e9 / (PASSES * DRAWS), sdl * 1e9 / (PASSES * DRAWS));
    return sdl / ours;
}

// Several repetitions, judged by the fastest: on a shared machine other
// work only ever makes a pass slower.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

BENCHMARK(BM_DrawSprite)->Repetitions(7)->ComputeStatistics("min", Fastest)->DisplayAggregatesOnly(true);
BENCHMARK(BM_SdlBlitSurfaceRle)->Repetitions(7)->ComputeStatistics("min", Fastest)->DisplayAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MakeBank();
    MakeSdlFrames();
    MakeDraws();
    benchmark::RunSpecifiedBenchmarks();
    std::printf("DrawSprite draws %.2f times as many frames per second as SDL_BlitSurface (8-bit, colour key, RLE)\n",
                InterleavedRatio());
    for (SDL_Surface* s : sdl_frames) SDL_FreeSurface(s);
    SDL_FreeSurface(sdl_back);
    FreeSpriteBank();
    benchmark::Shutdown();
    return 0;
}
