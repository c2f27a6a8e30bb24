#!/usr/bin/env bash
# The soak: plays the game headless for MINUTES of game time (default 60)
# under AddressSanitizer and UBSan, cycling through the three levels (a
# third of the time each, endless lives, the level's test route replayed
# every minute), and samples the resident memory after every minute.
#
#     scripts/soak.sh [MINUTES]
#
# Fails on any sanitizer report, any failed run, or memory that still grows
# after the first minutes of a level (more than GROWTH_KB, 1024 by default,
# above what it held after minute 3). The samples are in build/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
growth_kb=${GROWTH_KB:-1024}
settled=3  # minutes a level takes to settle (loading, first allocations)

scripts/setup.sh
scripts/build.sh -DZELBO_SANITIZE=ON >/dev/null
game=build/abuzelbo
out=build/soak
rm -rf "$out"
mkdir -p "$out"

per_level=$(( (minutes + 2) / 3 ))
(( per_level > settled )) || per_level=$(( settled + 1 ))
frames=$(( per_level * 3000 ))  # 20 ms frames
# Freed memory held back for use-after-free checks would look like growth.
export ASAN_OPTIONS="quarantine_size_mb=8:detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

status=0
level=1
for name in warehouse souk vaults; do
  # The route again every minute, from where the hero then stands.
  route=$out/$name.route
  for ((m = 0; m < per_level; m++)); do
    awk -v shift=$((m * 3000)) '/^[[:space:]]*[0-9]/ { $1 = $1 + shift; print }' "tests/e2e/level_routes/$name.txt"
  done >"$route"
  log=$out/$name.memory
  echo "soak: $name, $per_level minutes of game time"
  # A negative level number gives endless lives.
  if ! "$game" --headless --frames "$frames" --data build/data --config "$out/config" --input "$route" \
      --memory-log "$log" W "tiblek morva" "level=-$level" >"$out/$name.out" 2>"$out/$name.err"; then
    echo "soak: $name failed:"; tail -n 30 "$out/$name.err"; status=1
  fi
  if grep -q 'Sanitizer\|runtime error' "$out/$name.err"; then
    echo "soak: $name has a sanitizer report:"; grep -m 5 'Sanitizer\|runtime error' "$out/$name.err"; status=1
  fi
  # Memory after settling, and the most it held after that.
  base=$(awk -v m=$settled '$1 == m { print $2 }' "$log")
  most=$(awk -v m=$settled '$1 >= m && $2 > most { most = $2 } END { print most + 0 }' "$log")
  first=$(awk 'NR == 1 { print $2 }' "$log")
  last=$(awk 'END { print $2 }' "$log")
  echo "soak: $name memory: minute 1 ${first} KB, minute $settled ${base} KB, last ${last} KB, most after settling ${most} KB"
  if [ -z "$base" ] || (( most > base + growth_kb )); then
    echo "soak: $name memory grew after minute $settled"; status=1
  fi
  level=$((level + 1))
done
[ $status -eq 0 ] && echo "soak: passed" || echo "soak: FAILED"
exit $status
