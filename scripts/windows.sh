#!/bin/sh
# windows.sh [--zip] [BUILD [HOST_CONVERT]]
# Cross-builds the Windows programs and their tests in BUILD (build-win)
# with MinGW-w64 (cmake/mingw-w64-x86_64.cmake). HOST_CONVERT, a Linux
# kuvro-convert, is what the Windows converter's output is compared with.
# With --zip it then packs dist/kuvro-VERSION-win64.zip: the programs
# (kuvro.exe once the viewer builds for Windows), README and LICENSE.
set -eu
zip=0
if [ "${1:-}" = "--zip" ]; then
  zip=1
  shift
fi
build=${1:-build-win}
host=${2:-}
jobs=$(nproc)

set -- -DCMAKE_BUILD_TYPE=Release -DKUVRO_VIEWER=ON -DKUVRO_TESTS=ON
[ -n "$host" ] && set -- "$@" -DKUVRO_HOST_CONVERT="$(cd "$(dirname "$host")" && pwd)/$(basename "$host")"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake "$@" >/dev/null
cmake --build "$build" -j "$jobs"
[ "$zip" -eq 1 ] || exit 0

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="kuvro-$version-win64"
stage="$build/package/$name"
rm -rf "$build/package"
mkdir -p "$stage" dist
for program in "$build/viewer/kuvro.exe" "$build/tools/kuvro-convert.exe"; do
  [ -f "$program" ] || continue
  x86_64-w64-mingw32-strip -o "$stage/$(basename "$program")" "$program"
done
[ -f "$stage/kuvro-convert.exe" ] || { echo "windows.sh: no kuvro-convert.exe in $build" >&2; exit 1; }
cp README.md LICENSE "$stage/"
zip="$(pwd)/dist/$name.zip"
rm -f "$zip"
(cd "$build/package" && cmake -E tar cf "$zip" --format=zip "$name")
echo "$zip"
