#!/usr/bin/env bash
# The game for web browsers, built with Debian's emscripten:
#
#     scripts/web.sh [serve|build|libs]
#
#   libs   installs emscripten (and chromium, for the browser test) and
#          builds SDL2, SDL2_ttf with HarfBuzz, FreeType, HarfBuzz, libpng
#          and zlib from Debian's source packages into
#          $WEB_DIR/sysroot, once: a library whose source version has
#          not changed is not built again;
#   build  also builds the game data natively and the game with em++ into
#          $WEB_DIR/game (index.html beside the .js, .wasm and .data);
#   serve  (the default) also serves that folder on 127.0.0.1 and prints
#          its address.
#
# WEB_DIR defaults to build-web. The source packages are fetched with an
# apt configuration of our own inside it (its own deb-src list, package
# lists and cache), so the system's apt lists are never changed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
step=${1:-serve}
web=${WEB_DIR:-build-web}
mkdir -p "$web"
web=$(cd "$web" && pwd)
jobs=$(nproc)
# emscripten's JavaScript passes need Debian's node-acorn, which a Node.js
# from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

install_tools() {
  local missing=() sudo=""
  for p in emscripten chromium chromium-driver dpkg-dev cmake make python3; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# --- apt of our own, for `apt-get source` -----------------------------------
aptdir=$web/apt
apt_opts=(
  -o Dir::Etc::SourceList="$aptdir/sources.list"
  -o Dir::Etc::SourceParts="$aptdir/sources.list.d"
  -o Dir::State::Lists="$aptdir/lists"
  -o Dir::Cache="$aptdir/cache"
  -o Debug::NoLocking=1
  -o APT::Sandbox::User="$(id -un)"
)

# The deb-src entries mirror the system's own deb entries (same mirrors,
# same suites, same keys), so the sources match the installed packages.
write_apt_sources() {
  mkdir -p "$aptdir/sources.list.d" "$aptdir/lists/partial" "$aptdir/cache/archives/partial"
  : >"$aptdir/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$aptdir/sources.list"
  fi
  rm -f "$aptdir/sources.list.d/"*
  local f
  for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    case "$f" in
      *.sources) sed 's/^Types:.*/Types: deb-src/' "$f" >"$aptdir/sources.list.d/$(basename "$f")" ;;
      *.list) sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$aptdir/sources.list.d/$(basename "$f")" ;;
    esac
  done
}

# Fails (once, quietly after that) when the lists cannot be fetched.
apt_updated=no
apt_update() {
  [ "$apt_updated" = yes ] && return
  [ "$apt_updated" = failed ] && return 1
  write_apt_sources
  if ! apt-get "${apt_opts[@]}" update -qq; then
    apt_updated=failed
    return 1
  fi
  apt_updated=yes
}

# Prints the versions of source package $1 in the deb-src lists, newest
# first.
source_versions() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' |
    sort -u | sort -r -V
}

# --- the libraries -------------------------------------------------------------
sysroot=$web/sysroot
srcdir=$web/src
# Optimised, no debug info: the game's own code chooses its flags.
lib_cflags="-O2"

# Unpacks source package $1 (Debian's patches applied) into $srcdir/$1;
# $2 is the version. A mirror may list a version whose files it does not
# hold (a security update, say): then the next older one is taken.
unpack() {
  local pkg=$1 version=$2
  rm -rf "${srcdir:?}/$pkg"
  mkdir -p "$srcdir/$pkg"
  (cd "$srcdir/$pkg" && apt-get "${apt_opts[@]}" source -qq "$pkg=$version" >/dev/null 2>"$srcdir/$pkg.log")
}

# Builds library $1 from source package $2 with function build_$1, unless
# its stamp says that this version is in the sysroot already.
library() {
  local name=$1 pkg=$2 stamp=$sysroot/.built-$1 version dir
  # Offline, a library built before is kept: its source could be newer,
  # but the game builds and is tested all the same.
  if ! apt_update; then
    if [ -f "$stamp" ]; then
      echo "web.sh: the source lists could not be fetched; keeping $name $(cat "$stamp")" >&2
      return
    fi
    echo "web.sh: the source lists could not be fetched, and $name is not built yet" >&2
    exit 1
  fi
  for version in $(source_versions "$pkg"); do
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
      return
    fi
    if unpack "$pkg" "$version"; then
      break
    fi
    version=""
  done
  if [ -z "$version" ]; then
    echo "web.sh: the source of $pkg could not be fetched:" >&2
    cat "$srcdir/$pkg.log" >&2
    exit 1
  fi
  dir=$(find "$srcdir/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1)
  echo "Building $name $version for the web..."
  local log=$web/log-$name.txt started=$SECONDS
  # errexit holds in the subshell only outside a condition.
  local rc=0
  set +e
  (set -e; cd "$dir"; "build_$name") >"$log" 2>&1
  rc=$?
  set -e
  if [ $rc -ne 0 ]; then
    echo "web.sh: building $name failed; the end of $log:" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
  mkdir -p "$sysroot"
  echo "$version" >"$stamp"
  echo "  $name built in $((SECONDS - started)) s"
}

# The release flags alone carry the optimisation: CMake's checks then link
# unoptimised, and an optimised emscripten link runs JavaScript passes that
# cost seconds for each of a configure's hundreds of checks.
cmake_lib() {
  emcmake cmake -S . -B web-build -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" \
    -DCMAKE_FIND_ROOT_PATH="$sysroot" \
    -DCMAKE_C_FLAGS_RELEASE="$lib_cflags -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$lib_cflags -DNDEBUG" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build web-build -j"$jobs"
  cmake --install web-build
}

# zlib's CMake build does not work under emscripten; its configure does.
build_zlib() {
  CFLAGS="$lib_cflags" emconfigure ./configure --static --prefix="$sysroot"
  emmake make -j"$jobs" libz.a
  emmake make install
}

build_png() {
  cmake_lib -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$sysroot" -DZLIB_LIBRARY="$sysroot/lib/libz.a" -DZLIB_INCLUDE_DIR="$sysroot/include"
}

# FreeType is built first without HarfBuzz (HarfBuzz needs FreeType; the
# game's fonts need no auto-hinting of complex scripts).
build_freetype() {
  cmake_lib -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$sysroot/lib/libz.a" -DZLIB_INCLUDE_DIR="$sysroot/include"
}

build_harfbuzz() {
  cmake_lib -DHB_HAVE_FREETYPE=ON -DHB_BUILD_TESTS=OFF -DHB_BUILD_SUBSET=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
    -DFREETYPE_LIBRARY="$sysroot/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$sysroot/include/freetype2"
}

build_sdl2() {
  cmake_lib -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}

# SDL2_ttf is one source file; compiled directly it takes the HarfBuzz
# and FreeType built above, with none of the copies it carries.
build_sdl2_ttf() {
  emcc $lib_cflags -DTTF_USE_HARFBUZZ=1 -I"$sysroot/include" -I"$sysroot/include/SDL2" \
    -I"$sysroot/include/freetype2" -I"$sysroot/include/harfbuzz" -c SDL_ttf.c -o SDL_ttf.o
  emar rcs "$sysroot/lib/libSDL2_ttf.a" SDL_ttf.o
  install -m 644 SDL_ttf.h "$sysroot/include/SDL2/SDL_ttf.h"
}

build_libraries() {
  library zlib zlib
  library png libpng1.6
  library freetype freetype
  library harfbuzz harfbuzz
  library sdl2 libsdl2
  library sdl2_ttf libsdl2-ttf
}

# --- the game --------------------------------------------------------------------
# The data tools run natively: a native build (its own, or the one named
# by WEB_NATIVE, e.g. the tests' build/) makes the data and the sounds.
build_game() {
  local native=${WEB_NATIVE:-$web/native}
  if [ -z "${WEB_NATIVE:-}" ]; then
    scripts/setup.sh
    echo "Building the game data natively..."
    BUILD_DIR="$native" BUILD_TYPE=Release scripts/build.sh -DZELBO_TESTS=OFF >/dev/null
  fi
  native=$(cd "$native" && pwd)
  echo "Building the game for the web..."
  emcmake cmake -S "$root" -B "$web/game" -DCMAKE_BUILD_TYPE=Release \
    -DZELBO_WEB_SYSROOT="$sysroot" -DZELBO_WEB_NATIVE="$native" >/dev/null
  cmake --build "$web/game" -j"$jobs"
}

serve() {
  local port=${WEB_PORT:-8035}
  echo "The game is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$web/game" "$port"
}

case "$step" in
  libs|build|serve) ;;
  *) echo "usage: scripts/web.sh [serve|build|libs]" >&2; exit 2 ;;
esac
install_tools
build_libraries
[ "$step" = libs ] && exit 0
build_game
[ "$step" = build ] && exit 0
serve
