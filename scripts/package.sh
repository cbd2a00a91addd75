#!/bin/sh
# Builds the Debian package: a Release build in build-package, packed by
# CPack, then inspected (contents and dependencies). Prints the path of the
# .deb, which installs with `apt install ./kuvro_*.deb`.
set -eu
build=${1:-build-package}
jobs=$(nproc)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUVRO_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs"
rm -f "$build"/kuvro_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
set -- "$build"/kuvro_*.deb
[ -f "$1" ] || { echo "cpack made no package in $build" >&2; exit 1; }
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

sh dist/check-package.sh "$deb"
# Resolves the dependencies against this system's package lists without
# installing anything.
if command -v apt-get >/dev/null 2>&1; then
  apt-get install -s -qq "$deb" > /dev/null \
    || { echo "apt-get cannot resolve the dependencies of $deb" >&2; exit 1; }
fi
echo "$deb"
