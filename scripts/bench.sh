#!/usr/bin/env bash
# Builds a release build in build-bench/ and measures, in one run:
#   1. the sprite blitter against SDL's own colour-keyed blit (Google
#      Benchmark; extra arguments go to it, e.g. --benchmark_filter=Draw);
#   2. one whole frame of each level, with the conversion of its picture to
#      display colours, against the copy floor (one play-area window of the
#      backdrop copied and converted), measured inside the same game run,
#      with the game's peak memory;
#   3. start-up: a headless game to its first frame and out, against a bare
#      SDL window with a renderer presenting one frame, both started from
#      here with the dummy video driver (median of RUNS, 9 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZELBO_BENCHMARKS=ON -DZELBO_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build build-bench -j"${JOBS:-2}" --target zelbo_bench abuzelbo bare_window
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== Sprite blitter against SDL"
build-bench/benchmarks/zelbo_bench "$@"

echo
echo "== One frame of each level against the copy floor (goal: at most 1.5x)"
level=1
for name in warehouse souk vaults mosque; do
  route=()
  [ -f "tests/e2e/level_routes/$name.txt" ] && route=(--input "tests/e2e/level_routes/$name.txt")
  line=$(build-bench/abuzelbo --headless --measure --frames 1000 --data build-bench/data --config "$scratch" \
           "${route[@]}" W "tiblek morva" "level=$level" | grep '^measure:')
  echo "$name: ${line#measure: }"
  level=$((level + 1))
done

echo
echo "== Start-up to the first frame against a bare SDL window (goal: at most 1.1x)"
runs=${RUNS:-9}
median_ms() {  # runs the command $runs times, prints the median wall time in ms
  local times=()
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%.1f", a[int((NR + 1) / 2)] / 1000 }'
}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
game_ms=$(median_ms build-bench/abuzelbo --headless --frames 1 --data build-bench/data --config "$scratch" W)
bare_ms=$(median_ms build-bench/benchmarks/bare_window)
echo "game ${game_ms} ms, bare window ${bare_ms} ms, ratio $(awk -v g="$game_ms" -v b="$bare_ms" 'BEGIN { printf "%.2f", g / b }')"
# The processor time of each (user and system), which a busy machine
# changes less than the wall time.
median_cpu_ms() {
  local times=()
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -o "$scratch/time" -f "%U %S" "$@" >/dev/null 2>&1
    times+=("$(awk '{ printf "%d", ($1 + $2) * 1000 }' "$scratch/time")")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}
if [ -x /usr/bin/time ]; then
  game_cpu=$(median_cpu_ms build-bench/abuzelbo --headless --frames 1 --data build-bench/data --config "$scratch" W)
  bare_cpu=$(median_cpu_ms build-bench/benchmarks/bare_window)
  echo "processor time: game ${game_cpu} ms, bare window ${bare_cpu} ms"
fi
