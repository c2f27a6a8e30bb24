#!/usr/bin/env bash
# Installs every Debian package the game, its tools and its tests need.
# Safe to run again: it stays quiet when everything is already there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-ttf-dev
  libpng-dev zlib1g-dev libfreetype-dev libfontconfig-dev
  libgtest-dev libbenchmark-dev
  fonts-hosny-amiri fonts-comic-neue fonts-liberation fonts-dejavu-core
  tesseract-ocr
  espeak-ng fluidsynth timgm6mb-soundfont libebur128-dev
  xvfb xauth x11-utils
  desktop-file-utils appstream dpkg-dev lintian reuse
  python3 emscripten chromium chromium-driver
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
