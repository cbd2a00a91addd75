#!/bin/sh
# windows.sh [--zip] [BUILD [HOST_CONVERT]]
# Cross-builds the Windows programs and their tests in BUILD (build-win)
# with MinGW-w64 (cmake/mingw-w64-x86_64.cmake). HOST_CONVERT, a Linux
# kuvro-convert, is what the Windows converter's output is compared with.
# A compiler warning fails the build (KUVRO_WERROR), as in make test.
# With --zip it then packs dist/kuvro-VERSION-win64.zip: the programs
# (kuvro.exe once the viewer builds for Windows), README, LICENSE and
# THIRD-PARTY.txt, the licences of the libraries linked into them; and,
# when the viewer is built, the installer dist/kuvro-VERSION-setup.exe of
# the same files (NSIS, dist/windows/make-installer.sh).
set -eu
zip=0
if [ "${1:-}" = "--zip" ]; then
  zip=1
  shift
fi
build=${1:-build-win}
host=${2:-}
jobs=$(nproc)

set -- -DCMAKE_BUILD_TYPE=Release -DKUVRO_VIEWER=ON -DKUVRO_TESTS=ON -DKUVRO_WERROR=ON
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

# The libraries linked into the programs keep their licences beside them.
source_of() {
  dir=$(sed -n "s/^$1:PATH=//p" "$build/CMakeCache.txt")
  echo "${dir:-$build/debian-source/$2}"
}
notice() {
  printf '\n==== %s ====\n\n' "$1"
  cat "$2"
}
{
  echo "The programs contain code of these libraries, each under its own licence (libspng, libdeflate, zlib and Leptonica: kuvro-convert.exe only)."
  notice "libspng" "$(source_of KUVRO_SPNG_SOURCE libspng)/LICENSE"
  notice "libdeflate" "$(source_of KUVRO_DEFLATE_SOURCE libdeflate)/COPYING"
  notice "Leptonica" "$(source_of KUVRO_LEPTONICA_SOURCE leptonlib)/leptonica-license.txt"
  notice "zlib (Debian's libz-mingw-w64-dev)" /usr/share/doc/libz-mingw-w64-dev/copyright
  notice "MinGW-w64 run-time and winpthreads (Debian's mingw-w64-x86-64-dev)" \
    /usr/share/doc/mingw-w64-x86-64-dev/copyright
} > "$stage/THIRD-PARTY.txt"
zip="$(pwd)/dist/$name.zip"
rm -f "$zip"
(cd "$build/package" && cmake -E tar cf "$zip" --format=zip "$name")
echo "$zip"
if [ -f "$stage/kuvro.exe" ]; then
  setup="dist/kuvro-$version-setup.exe"
  KUVRO_ICON="$build/windows-resources/mainicon.ico" sh dist/windows/make-installer.sh "$stage" "$version" "$setup"
  echo "$(pwd)/$setup"
fi
