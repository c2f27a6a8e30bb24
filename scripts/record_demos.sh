#!/usr/bin/env bash
# Records the demos of tests/demos/ again from their routes, then plays
# each back and checks it against its .end file. Run it after a change to
# the game's data or rules that is meant to change the demos:
#
#   scripts/record_demos.sh            every demo
#   scripts/record_demos.sh souk ...   only these
#
# BUILD_DIR (default: build) is the build whose game and data are used.
# A route NAME.route is an input script; its "#! frames N" line says how
# many frames to record and each "#! word W" line gives the game a word.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
game=$build/abuzelbo
data=$build/data
if [[ ! -x $game || ! -d $data ]]; then
  echo "record_demos: no game in $build: build it first (scripts/build.sh)" >&2
  exit 2
fi

routes=()
if (($#)); then
  for name in "$@"; do routes+=("tests/demos/$name.route"); done
else
  routes=(tests/demos/*.route)
fi

failed=()
for route in "${routes[@]}"; do
  name=$(basename "$route" .route)
  if [[ ! -f $route ]]; then
    echo "record_demos: $route does not exist" >&2
    exit 2
  fi
  frames=$(sed -n 's/^#! frames \([0-9][0-9]*\) *$/\1/p' "$route")
  if [[ -z $frames ]]; then
    echo "record_demos: $route lacks its \"#! frames N\" line" >&2
    exit 2
  fi
  words=()
  while IFS= read -r word; do words+=("$word"); done < <(sed -n 's/^#! word \(.*\)$/\1/p' "$route")
  config=$(mktemp -d)
  echo "record_demos: $name: $frames frames${words[*]:+, words: ${words[*]}}"
  "$game" --headless --frames "$frames" --input "$route" --record "tests/demos/$name.demo" \
    --data "$data" --config "$config" "${words[@]}" || failed+=("$name (recording)")
  rm -rf "$config"
  cmake -DGAME="$game" -DDATA="$data" -DDEMO="tests/demos/$name.demo" -DOUT="$build/tests/demos/$name" \
    -P tests/demos/replay.cmake || failed+=("$name")
done
if ((${#failed[@]})); then
  echo "record_demos: these do not end as their .end files say: ${failed[*]}" >&2
  exit 1
fi
