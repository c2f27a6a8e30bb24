#!/usr/bin/env bash
# Fuzzes one reader of outside data with libFuzzer (clang, AddressSanitizer
# and UBSan) for MINUTES, or 10 million runs, whichever comes first:
#
#     scripts/fuzz.sh TARGET MINUTES [libFuzzer options]
#
# Targets: iff sprite_bank level wave quiz_bank settings input_script demo
# command_line (the sources are fuzz/<target>_fuzz.cpp). The build goes into
# build-fuzz/; inputs that found new paths into build-fuzz/corpus/<target>/,
# crashes and hangs into build-fuzz/findings/<target>/. A finding, once
# fixed, goes into fuzz/corpus/<target>/ so that ctest replays it for good.
# RUNS=N changes the run limit; JOBS=N the build's parallel jobs (1).
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:-}
minutes=${2:-}
if [ -z "$target" ] || [ -z "$minutes" ] || [ ! -f "fuzz/${target}_fuzz.cpp" ]; then
  echo "usage: scripts/fuzz.sh TARGET MINUTES [libFuzzer options]" >&2
  echo "targets: $(cd fuzz && ls ./*_fuzz.cpp | sed 's|./||; s|_fuzz.cpp||' | tr '\n' ' ')" >&2
  exit 2
fi
shift 2

# The game's own packages, then clang and libFuzzer, which only fuzzing needs.
scripts/setup.sh
fuzz_packages=(clang libclang-rt-dev)
missing=()
for p in "${fuzz_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELBO_FUZZ=ON -DZELBO_TESTS=OFF \
  "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"${JOBS:-1}" --target "${target}_fuzz"

work=build-fuzz/corpus/$target
findings=build-fuzz/findings/$target
mkdir -p "$work" "$findings"
# Large allocations and slow inputs are findings too.
exec build-fuzz/fuzz/"${target}_fuzz" \
  -max_total_time=$((minutes * 60)) -runs="${RUNS:-10000000}" \
  -rss_limit_mb=2048 -malloc_limit_mb=256 -timeout=10 \
  -artifact_prefix="$findings/" -print_final_stats=1 \
  "$@" "$work" "fuzz/corpus/$target"
