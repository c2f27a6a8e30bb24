#!/usr/bin/env bash
# The README's screenshots: each level's opening picture from the picture
# goldens (tests/goldens/level_*.png), enlarged twice with every pixel a
# 2x2 block so they stay crisp, written to docs/screenshots/<level>.png.
# Run it after scripts/goldens.sh has written new level pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build}"
scripts/setup.sh
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$dir" -j"${JOBS:-2}" --target lbmtool
mkdir -p docs/screenshots
for level in warehouse souk vaults; do
  "$dir/lbmtool" scale 2 "tests/goldens/level_$level.png" "docs/screenshots/$level.png"
done
git status --short docs/screenshots
