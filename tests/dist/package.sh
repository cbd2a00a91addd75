#!/bin/sh
# Packs a build as it stands into a temporary directory and inspects the
# Debian package. Exits 77 (skipped) where dpkg-deb is not available.
#   package.sh CPACK BUILD_DIR DIST_DIR WITH_VIEWER(0|1)
set -eu
cpack=$1 build=$2 dist=$3 with_viewer=$4
command -v dpkg-deb >/dev/null 2>&1 || { echo "dpkg-deb not installed"; exit 77; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" > "$tmp/log" 2>&1; then
  cat "$tmp/log" >&2
  echo "FAIL: cpack failed" >&2
  exit 1
fi
set -- "$tmp"/kuvro_*.deb
[ -f "$1" ] || { echo "FAIL: cpack made no kuvro_*.deb" >&2; ls "$tmp" >&2; exit 1; }
if [ "$with_viewer" = 1 ]; then
  sh "$dist/check-package.sh" "$1"
else
  sh "$dist/check-package.sh" --without-viewer "$1"
fi
