#!/usr/bin/env bash
# Writes the picture goldens in tests/goldens/ anew from the game as it is
# now, after an intended change to what the screens show. Builds what the
# pictures need into build/ (or $BUILD_DIR, as scripts/test.sh does), then
# runs the goldens test's own script with UPDATE on. Look at every picture
# (git diff shows which changed) before committing them.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build}"
scripts/setup.sh
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$dir" -j"${JOBS:-2}" --target abuzelbo play_run golden_compare
dir="$(cd "$dir" && pwd)"
cmake -DGAME="$dir/abuzelbo" -DPLAY_RUN="$dir/tests/e2e/play_run" -DCOMPARE="$dir/tests/e2e/golden_compare" \
  -DDATA="$dir/data" -DROUTES="$PWD/tests/e2e/play_routes" -DGOLDENS="$PWD/tests/goldens" \
  -DOUT="$dir/goldens_update" -DUPDATE=1 -P tests/e2e/goldens.cmake
git status --short tests/goldens
