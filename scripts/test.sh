#!/usr/bin/env bash
# Sets up, builds (with AddressSanitizer and UBSan) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DZELBO_SANITIZE=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"
