#!/usr/bin/env bash
# Builds a release build in build-bench/ and measures, in one run:
#   1. the sprite blitter against SDL's own colour-keyed blit (Google
#      Benchmark; extra arguments go to it, e.g. --benchmark_filter=Draw);
#   2. the windowed conversion (the picture scaled into a window's own
#      pixels) beside the copy floor;
#   3. what the start-up loads before the first picture: each level's
#      pictures unpacked, its collision lists built, the hero's sheet cut;
#   4. one whole frame of each level, with the conversion of its picture to
#      display colours, against the copy floor (one play-area window of the
#      backdrop copied and converted, sampled after every frame), measured
#      inside the same game run, with the game's peak memory; RATIO_RUNS
#      runs of each (5 by default), the levels taken in turns;
#   5. start-up: a headless game to its first frame and out, against a bare
#      SDL window with a renderer presenting one frame, both with the dummy
#      video driver;
#   6. windowed start-up on a real X server (Xvfb, when installed): the game
#      to its first picture in a window and out, against a bare SDL window
#      surface showing one frame, with the peak memory of each.
# Start-ups are the median of RUNS (9 by default), the two programs taken in
# turns, wall and processor time (user + system, from the kernel's count to
# the microsecond). Everything runs pinned to one core (BENCH_CPU, the last
# this shell may use by default), so moving between cores adds no noise.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZELBO_BENCHMARKS=ON -DZELBO_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build build-bench -j"${JOBS:-2}" --target zelbo_bench zelbo_present_bench zelbo_load_bench abuzelbo bare_window \
  bare_window_surface run_usage
# Sound is off in the start-ups: SDL's dummy sound device ends by waiting out
# a buffer of 46 ms, which says nothing about the display.
scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)  # the game saves its settings on exit, with fsync
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
pin=()
if command -v taskset >/dev/null; then
  cpu=${BENCH_CPU:-$(awk '/^Cpus_allowed_list/ { n = split($2, a, /[,-]/); print a[n] }' /proc/self/status)}
  pin=(taskset -c "$cpu")
fi
usage=build-bench/benchmarks/run_usage

echo "== Sprite blitter against SDL"
"${pin[@]}" build-bench/benchmarks/zelbo_bench "$@"

echo
echo "== The windowed conversion beside the copy floor"
"${pin[@]}" build-bench/benchmarks/zelbo_present_bench

echo
echo "== What the start-up loads before the first picture"
"${pin[@]}" build-bench/benchmarks/zelbo_load_bench build-bench/data

echo
runs=${RATIO_RUNS:-5}
echo "== One frame of each level against the copy floor, $runs runs of each (goal: at most 1.5x)"
names=(warehouse souk vaults mosque)
declare -A ratios=()
for ((run = 1; run <= runs; run++)); do
  for level in 1 2 3 4; do
    name=${names[level - 1]}
    route=()
    [ -f "tests/e2e/level_routes/$name.txt" ] && route=(--input "tests/e2e/level_routes/$name.txt")
    line=$("${pin[@]}" build-bench/abuzelbo --headless --measure --frames 1000 --data build-bench/data \
             --config "$scratch" "${route[@]}" W "tiblek morva" "level=$level" | grep '^measure:')
    echo "run $run, $name: ${line#measure: }"
    ratios[$name]+="$(sed -n 's/.*ratio \([0-9.]*\).*/\1/p' <<<"$line") "
  done
done
for name in "${names[@]}"; do
  # shellcheck disable=SC2086
  printf '%s\n' ${ratios[$name]} | sort -n | awk -v n="$name" '{ a[NR] = $1 }
    END { printf "%s: ratio %.2f (median), %.2f to %.2f\n", n, a[int((NR + 1) / 2)], a[1], a[NR] }'
done

# Runs the two commands $runs times in turns; prints the median wall and
# processor time of each in ms, their ratios, and the peak memory of each.
compare_starts() {
  local label_a=$1 label_b=$2
  shift 2
  local -a a b
  local sep
  for ((sep = 1; sep <= $#; sep++)); do [ "${!sep}" = "--" ] && break; done
  a=("${@:1:sep-1}")
  b=("${@:sep+1}")
  : >"$scratch/a" && : >"$scratch/b"
  for ((i = 0; i < runs; i++)); do
    "${pin[@]}" "$usage" "${a[@]}" >>"$scratch/a"
    "${pin[@]}" "$usage" "${b[@]}" >>"$scratch/b"
  done
  median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
  local a_wall a_cpu a_kb b_wall b_cpu b_kb
  a_wall=$(awk '{ print $1 }' "$scratch/a" | median)
  a_cpu=$(awk '{ print $2 + $3 }' "$scratch/a" | median)
  a_kb=$(awk '{ print $4 }' "$scratch/a" | median)
  b_wall=$(awk '{ print $1 }' "$scratch/b" | median)
  b_cpu=$(awk '{ print $2 + $3 }' "$scratch/b" | median)
  b_kb=$(awk '{ print $4 }' "$scratch/b" | median)
  awk -v aw="$a_wall" -v ac="$a_cpu" -v ak="$a_kb" -v bw="$b_wall" -v bc="$b_cpu" -v bk="$b_kb" \
      -v la="$label_a" -v lb="$label_b" 'BEGIN {
    printf "wall: %s %.1f ms, %s %.1f ms, ratio %.2f\n", la, aw / 1000, lb, bw / 1000, aw / bw
    printf "processor time: %s %.1f ms, %s %.1f ms, ratio %.2f\n", la, ac / 1000, lb, bc / 1000, ac / bc
    printf "peak memory: %s %.1f MB, %s %.1f MB\n", la, ak / 1024, lb, bk / 1024 }'
}
runs=${RUNS:-9}

echo
echo "== Start-up to the first frame against a bare SDL window, headless (goal: at most 1.1x)"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=none compare_starts game "bare window" \
  build-bench/abuzelbo --headless --frames 1 --data build-bench/data --config "$scratch" W -- \
  build-bench/benchmarks/bare_window

echo
echo "== Windowed start-up to the first picture against a bare SDL window surface (goal: at most 1.3x, 30 MB)"
if ! command -v Xvfb >/dev/null; then
  echo "skipped: needs Xvfb (package xvfb)"
  exit 0
fi
display=:$((170 + RANDOM % 100))
Xvfb "$display" -noreset -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
DISPLAY=$display SDL_AUDIODRIVER=none compare_starts game "bare window surface" \
  build-bench/abuzelbo --no-dialog --frames 1 --data build-bench/data --config "$scratch" W -- \
  build-bench/benchmarks/bare_window_surface
