#!/usr/bin/env bash
# Builds the game optimised in build-deb/ (or $BUILD_DIR; no tests, no
# sanitizers; cpack strips the executable) and makes the Debian package
# there: build-deb/abuzelbo_<version>_<arch>.deb. Extra CMake options may
# follow, e.g. -DZELBO_HOMEPAGE=... -DZELBO_SCREENSHOTS=... (the maintainer
# comes from DEBFULLNAME and DEBEMAIL, as for Debian's own tools).
#
# The package follows Debian's games layout (the game in /usr/games, its
# data in /usr/share/games/abuzelbo), is compiled with Debian's hardening
# flags, and is reproducible: the same sources give the same bytes, whatever
# the build folder or the time of the build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir="${BUILD_DIR:-build-deb}"
mkdir -p "$dir"
src=$(pwd)
build=$(cd "$dir" && pwd)

# Every file in the package dates from the release in the changelog.
released=$(sed -n 's/^ -- .*  \([A-Z][a-z][a-z], .*\)$/\1/p' packaging/changelog.in | head -1)
SOURCE_DATE_EPOCH=$(date -d "$released" +%s)
export SOURCE_DATE_EPOCH
# Debian's flags, all hardening on; the folders are mapped away so that
# where the tree lies leaves no trace in the executable.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
prefix_map="-ffile-prefix-map=$src=. -ffile-prefix-map=$build=."
cflags="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS) $prefix_map"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) $prefix_map"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELBO_TESTS=OFF \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DZELBO_INSTALL_BINDIR=games -DZELBO_INSTALL_DATADIR=share/games/abuzelbo \
  -DZELBO_DESKTOP_EXEC=/usr/games/abuzelbo -DZELBO_STATIC_RUNTIME=OFF "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
rm -f "$dir"/abuzelbo_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$dir"/abuzelbo_*.deb
