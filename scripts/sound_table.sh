#!/usr/bin/env bash
# Makes the sounds and writes the table of their loudness and peaks into
# data/sounds/README.md (BUILD_DIR=build by default).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build}"
cmake --build "$dir" --target sound_previews >/dev/null
readme=data/sounds/README.md
begin='<!-- The loudness table: made by scripts/sound_table.sh -->'
end='<!-- End of the loudness table -->'
grep -qxF "$begin" "$readme" && grep -qxF "$end" "$readme" || { echo "no table markers in $readme" >&2; exit 1; }
awk -v begin="$begin" -v end="$end" -v table="$dir/sounds/loudness.md" '
  $0 == end { inside = 0 }
  !inside { print }
  $0 == begin { inside = 1; while ((getline line < table) > 0) print line }
' "$readme" > "$readme.new"
mv "$readme.new" "$readme"
