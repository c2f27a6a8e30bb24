#!/usr/bin/env bash
# Sets up, builds (with AddressSanitizer and UBSan, and for web browsers)
# and runs every test; then builds the game as players get it (optimised,
# no sanitizers) and plays the demos on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DZELBO_SANITIZE=ON
# The game for browsers too, on the data just built, for the browser test
# (its libraries are built once into build-web/ and kept there while their
# Debian versions stay the same).
WEB_NATIVE=build scripts/web.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)"

# The optimised game alone, with its data and what the demos need: the unit
# tests are not built a second time, and no other test is registered there.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELBO_SANITIZE=OFF \
  -DZELBO_DEMOS_ONLY=ON >/dev/null
cmake --build build-release -j"$(nproc)"
ctest --test-dir build-release --output-on-failure -j"$(nproc)"
