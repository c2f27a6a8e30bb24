#!/usr/bin/env bash
# Builds the game optimised in build-deb/ (no tests, no sanitizers; cpack
# strips the executable) and makes the Debian package there:
# build-deb/abuzelbo_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir="${BUILD_DIR:-build-deb}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELBO_TESTS=OFF "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
(cd "$dir" && cpack -G DEB)
ls "$dir"/abuzelbo_*.deb
