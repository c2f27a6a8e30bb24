#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game. The game
# has a build folder of its own, so it never plays the checked (sanitized,
# much slower) build the tests use.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR=build-play scripts/build.sh -DZELBO_SANITIZE=OFF
exec build-play/abuzelbo "$@"
