#!/usr/bin/env bash
# The game's CPU use on a real X server (Xvfb), taken from /proc/PID/stat
# (user + system time) over SECONDS (60 by default), in one run:
#   1. playing: the game windowed in its first level (the debug start),
#      frames presented at the display's rate, side by side with Chocolate
#      Doom (Freedoom's demos) in a window of the same size on the same
#      display (goal: at most 0.3x);
#   2. idle: Chocolate Doom's window takes the focus, the game is inactive
#      (goal: near 0);
#   3. idle: the game started with the pointer in a corner of the screen,
#      away from its window, so it presents nothing (goal: near 0).
#
#     scripts/bench_cpu.sh [GAME [DATA [SECONDS]]]
#
# GAME defaults to build-bench/abuzelbo, DATA to the data beside it. Needs
# Xvfb, xdotool, chocolate-doom and freedoom (Debian packages; CI does not
# run this). Both programs play without a sound device.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build-bench/abuzelbo}
data=${2:-$(dirname "$game")/data}
seconds=${3:-60}
iwad=/usr/share/games/doom/freedoom2.wad
doom=$(command -v chocolate-doom || echo /usr/games/chocolate-doom)
for need in Xvfb xdotool "$doom" "$iwad" "$game"; do
  if ! command -v "$need" >/dev/null && [ ! -e "$need" ]; then
    echo "skipped: needs $need (packages xvfb xdotool chocolate-doom freedoom)"
    exit 0
  fi
done

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

display=:$((70 + RANDOM % 100))
# -noreset: a server that resets whenever its last client leaves also puts
# the pointer back in the middle of the screen.
Xvfb "$display" -noreset -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export SDL_AUDIODRIVER=dummy HOME=$scratch XDG_CONFIG_HOME=$scratch/config
for _ in $(seq 50); do DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Percent of one core from $2 ticks to $3 ticks over $seconds seconds.
percent() {
  awk -v t="$(($2 - $1))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }'
}
# The first window of process $1 that is shown, once it has settled.
window_of() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | tail -1) && [ -n "$id" ] && break
    sleep 0.1
  done
  sleep 1
  xdotool search --onlyvisible --pid "$1" 2>/dev/null | tail -1
}
# Starts the game; its process id in game_pid.
start_game() {
  DISPLAY=$display "$game" --no-dialog --data "$data" --config "$scratch/game" W "tiblek morva" level=1 \
    >"$scratch/game.log" 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
  game_window=$(DISPLAY=$display window_of "$game_pid")
  if [ -z "$game_window" ]; then
    echo "the game showed no window:" >&2
    cat "$scratch/game.log" >&2
    exit 1
  fi
}

# Playing: Chocolate Doom's attract loop, then the game (which takes the
# focus) in a window of the same size on the same screen, under the pointer.
# Without aspect_ratio_correct 0 Chocolate Doom squeezes its 640x400 window
# to 533x400 (its pictures' 4:3 shape on a CRT).
printf 'aspect_ratio_correct 0\n' >"$scratch/doom.cfg"
DISPLAY=$display "$doom" -iwad "$iwad" -window -geometry 640x400 -extraconfig "$scratch/doom.cfg" -nograbmouse \
  -nosound -nomusic >"$scratch/doom.log" 2>&1 &
doom_pid=$!
pids+=("$doom_pid")
doom_window=$(DISPLAY=$display window_of "$doom_pid")
[ -n "$doom_window" ] || { echo "Chocolate Doom showed no window" >&2; exit 1; }
start_game
size_of() { DISPLAY=$display xdotool getwindowgeometry "$1" | awk '/Geometry:/ { print $2 }'; }
echo "windows: game $(size_of "$game_window"), Chocolate Doom $(size_of "$doom_window")"
sleep 3
game_before=$(ticks "$game_pid") doom_before=$(ticks "$doom_pid")
sleep "$seconds"
game_percent=$(percent "$game_before" "$(ticks "$game_pid")")
doom_percent=$(percent "$doom_before" "$(ticks "$doom_pid")")
echo "playing: game ${game_percent}%, Chocolate Doom ${doom_percent}% of a core," \
  "ratio $(awk -v g="$game_percent" -v d="$doom_percent" 'BEGIN { printf "%.2f", (d > 0 ? g / d : 0) }') (goal: at most 0.3)"

# Idle: the focus on Chocolate Doom's window, so the game is inactive.
DISPLAY=$display xdotool windowfocus "$doom_window"
sleep 3
before=$(ticks "$game_pid")
sleep "$seconds"
echo "idle, another window has the focus: $(percent "$before" "$(ticks "$game_pid")")% of a core"

# Idle with the pointer away from the window: the game presents nothing
# until the pointer has been over its window.
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
DISPLAY=$display xdotool mousemove 1279 1023
start_game
read -r x y w h < <(DISPLAY=$display xdotool getwindowgeometry --shell "$game_window" |
  awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END { print x, y, w, h }')
if [ "$x" -le 1279 ] && [ $((x + w)) -gt 1279 ] && [ "$y" -le 1023 ] && [ $((y + h)) -gt 1023 ]; then
  echo "the game's window covers the corner the pointer is in" >&2
  exit 1
fi
sleep 3
before=$(ticks "$game_pid")
sleep "$seconds"
echo "idle, pointer outside the window (window at $x,$y ${w}x$h, pointer at 1279,1023):" \
  "$(percent "$before" "$(ticks "$game_pid")")% of a core"
