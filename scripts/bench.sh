#!/usr/bin/env bash
# Builds the benchmarks (release, into build-bench/) and runs them; extra
# arguments go to Google Benchmark (e.g. --benchmark_filter=DrawSprite).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZELBO_BENCHMARKS=ON -DZELBO_TESTS=OFF >/dev/null
cmake --build build-bench -j2 --target zelbo_bench
build-bench/benchmarks/zelbo_bench "$@"
