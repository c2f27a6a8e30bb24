#!/usr/bin/env bash
# How much room each input line of a level route has: every line of the
# route is moved by -5 .. +5 frames in turn, the others left where they
# are, and the game is run headless on the moved route to see whether it
# still ends in the level its .end file names ("end level N").
#
#   scripts/route_margin.sh                 warehouse, souk and vaults
#   scripts/route_margin.sh souk ...        only these routes
#
# Prints, per line, the shifts that lose the level, then per route how
# many lines hold at every shift up to 5 and up to 3 frames. Lines that
# click or type in the menus are marked "menu": those wait for their
# screen and are not counted. BUILD_DIR (default: build) is the build used;
# JOBS (default: the processors) how many games run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
game=$build/abuzelbo
data=$build/data
jobs=${JOBS:-$(nproc)}
if [[ ! -x $game || ! -d $data ]]; then
  echo "route_margin: no game in $build: build it first (scripts/build.sh)" >&2
  exit 2
fi
names=("$@")
((${#names[@]})) || names=(warehouse souk vaults)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One run: route file, frames, wanted level, words file; prints "ok" or "lost".
cat >"$scratch/run.sh" <<'EOF'
#!/usr/bin/env bash
route=$1 frames=$2 want=$3 words=$4 game=$5 data=$6
config=$(mktemp -d)
mapfile -t w <"$words"
"$game" --headless --frames "$frames" --input "$route" --data "$data" --config "$config" \
  --dump "$frames:$config/end.txt" "${w[@]}" >/dev/null 2>"$config/err" || true
if grep -qx "level $want" "$config/end.txt" 2>/dev/null; then echo ok; else echo lost; fi
rm -rf "$config"
EOF
# One moved route: "line shift file" in, "line shift ok|lost" out.
cat >"$scratch/job.sh" <<EOF
#!/usr/bin/env bash
echo "\$1 \$2 \$("$scratch/run.sh" "\$3" "\$ROUTE_FRAMES" "\$ROUTE_LEVEL" "\$ROUTE_WORDS" "\$GAME" "\$DATA")"
EOF
chmod +x "$scratch/run.sh" "$scratch/job.sh"

status=0
for name in "${names[@]}"; do
  route=tests/demos/$name.route
  ends=tests/demos/$name.end
  frames=$(sed -n 's/^#! frames \([0-9][0-9]*\) *$/\1/p' "$route")
  want=$(sed -n 's/^end level \([0-9][0-9]*\)$/\1/p' "$ends")
  if [[ -z $frames || -z $want ]]; then
    echo "route_margin: $route needs a \"#! frames N\" line and $ends an \"end level N\" line" >&2
    exit 2
  fi
  sed -n 's/^#! word \(.*\)$/\1/p' "$route" >"$scratch/$name.words"
  base=$("$scratch/run.sh" "$route" "$frames" "$want" "$scratch/$name.words" "$game" "$data")
  if [[ $base != ok ]]; then
    echo "$name: the route as it stands does not reach level $want"
    status=1
    continue
  fi

  # The input lines: file line number, frame and the rest.
  mapfile -t lines < <(awk '/^[0-9]+ / { print NR }' "$route")
  : >"$scratch/$name.jobs"
  for n in "${lines[@]}"; do
    frame=$(sed -n "${n}p" "$route" | awk '{ print $1 }')
    for shift in -5 -4 -3 -2 -1 1 2 3 4 5; do
      moved=$((frame + shift))
      ((moved >= 1)) || continue
      file=$scratch/$name.$n.$shift.route
      awk -v n="$n" -v f="$moved" 'NR == n { $1 = f } { print }' "$route" >"$file"
      echo "$n $shift $file" >>"$scratch/$name.jobs"
    done
  done
  export ROUTE_FRAMES=$frames ROUTE_LEVEL=$want ROUTE_WORDS=$scratch/$name.words GAME=$game DATA=$data
  xargs -P "$jobs" -L 1 "$scratch/job.sh" <"$scratch/$name.jobs" >"$scratch/$name.results"

  held5=0 held3=0 counted=0
  for n in "${lines[@]}"; do
    text=$(sed -n "${n}p" "$route")
    lost=$(awk -v n="$n" '$1 == n && $3 == "lost" { printf " %+d", $2 }' "$scratch/$name.results")
    menu=""
    if [[ $text =~ ^[0-9]+\ (click|type) ]]; then menu=" (menu)"; fi
    if [[ -z $menu ]]; then
      counted=$((counted + 1))
      [[ -n $lost ]] || held5=$((held5 + 1))
      if ! awk -v n="$n" '$1 == n && $3 == "lost" && $2 >= -3 && $2 <= 3 { bad = 1 } END { exit !bad }' \
        "$scratch/$name.results"; then
        held3=$((held3 + 1))
      fi
    fi
    printf '%s line %d: %-28s%s\n' "$name" "$n" "$text$menu" "${lost:+ lost at$lost}"
  done
  percent=$((counted ? 100 * held5 / counted : 100))
  echo "$name: $held5 of $counted lines hold at every shift up to 5 frames ($percent %), $held3 up to 3"
  if ((percent < 90 || held3 < counted)); then status=1; fi
done
exit $status
