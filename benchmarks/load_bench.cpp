// What the start-up loads before the first picture: each level's backdrop
// unpacked from the bytes of its file, its collision map read and turned
// into line lists, and the hero's sprite sheet unpacked and cut into
// frames. The files are in the data folder given as the first argument
// (scripts/bench.sh passes build-bench/data); the other arguments go to
// Google Benchmark.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/level_count.h"
#include "graphics/collision_map.h"
#include "graphics/iff.h"
#include "graphics/level_graphics.h"
#include "graphics/sprite_bank.h"
#include "platform/paths.h"
#include "platform/whole_file.h"

namespace {

struct PictureFile {
    std::string name;
    std::vector<u8> bytes;
};

std::vector<PictureFile> pictures;
std::vector<u8> sheet_bytes;
std::vector<u8> offset_bytes;
constexpr u8 kAnchorDotColour = 15;  // the hero's sheet marks its anchors with it

bool ReadData(const char* name, std::vector<u8>* bytes) {
    if (ReadDataFile(name, IFF_MAX_FILE_BYTES, bytes) == FILE_READ_OK) return true;
    std::fprintf(stderr, "load_bench: cannot read %s\n", name);
    return false;
}

bool ReadAll() {
    for (u32 level = 0; level < NUM_LEVEL_SETUPS; level++)
        for (const char* name : {level_graphics[level].backdrop, level_graphics[level].collision}) {
            PictureFile file{name, {}};
            if (!ReadData(name, &file.bytes)) return false;
            pictures.push_back(std::move(file));
        }
    return ReadData("zelbo01m.lbm", &sheet_bytes) && ReadData("zelbo01m.off", &offset_bytes);
}

void BM_UnpackPicture(benchmark::State& state) {
    const PictureFile& file = pictures[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(file.name);
    IffImage image{};
    for (auto _ : state) {
        if (LoadIffImageFromMemory(&image, file.name.c_str(), file.bytes.data(), file.bytes.size()) != IFF_OK)
            state.SkipWithError("the picture does not load");
        benchmark::DoNotOptimize(image.pixels);
    }
    FreeIffImage(&image);
}

// As the level's start does it: the file read row by row, the pixels of
// the reserved colours gathered, the lists built from them.
void BM_ReadCollisionMap(benchmark::State& state) {
    const PictureFile& file = pictures[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(file.name);
    IffImage image{};
    const auto take = [](void* context, i32 y, const u8* row) {
        TakeCollisionRow(y, row, static_cast<const IffImage*>(context)->width);
    };
    for (auto _ : state) {
        StartCollisionRows();
        if (ReadIffRows(&image, file.name.c_str(), take, &image) != IFF_OK) state.SkipWithError("the picture does not load");
        if (!BuildCollisionTablesFromRows(image.width, image.height)) state.SkipWithError("no memory");
        benchmark::DoNotOptimize(floor_lists);
    }
    FreeCollisionTables();
    FreeIffImage(&image);
}

void BM_LoadHeroSheet(benchmark::State& state) {
    for (auto _ : state) {
        const i32 frames = LoadSpriteBankFromMemory("zelbo01m", sheet_bytes.data(), sheet_bytes.size(),
                                                    reinterpret_cast<const char*>(offset_bytes.data()),
                                                    offset_bytes.size(), kAnchorDotColour);
        if (frames <= 0) state.SkipWithError(SpriteBankError());
        benchmark::DoNotOptimize(sprite_bank.frame_data);
    }
    FreeSpriteBank();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zelbo_load_bench DATA_FOLDER [BENCHMARK OPTION...]\n");
        return 2;
    }
    SetDataDir(argv[1]);
    if (!ReadAll()) return 1;
    // Backdrops at even places, collision pictures at odd ones.
    for (std::size_t i = 0; i < pictures.size(); i += 2)
        benchmark::RegisterBenchmark("UnpackBackdrop", BM_UnpackPicture)->Arg(static_cast<i64>(i));
    for (std::size_t i = 1; i < pictures.size(); i += 2)
        benchmark::RegisterBenchmark("ReadCollisionMap", BM_ReadCollisionMap)->Arg(static_cast<i64>(i));
    benchmark::RegisterBenchmark("LoadHeroSheet", BM_LoadHeroSheet);
    argv[1] = argv[0];
    int rest = argc - 1;
    benchmark::Initialize(&rest, argv + 1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
