#!/bin/sh
# windows-screenshot.sh [BUILD [OUT]]
# Photographs the Windows viewer of BUILD (build-win) under Wine, in the
# build's own prefix, on a virtual display where Wine draws the window's
# frame itself (a virtual desktop), opened on the samples. Writes OUT
# (BUILD/screenshot-windows.png) and prints its path.
set -eu
build=${1:-build-win}
out=${2:-$build/screenshot-windows.png}
viewer="$build/viewer/kuvro.exe"
if [ ! -f "$viewer" ]; then
  echo "windows-screenshot.sh: $viewer is missing: run make windows first" >&2
  exit 1
fi
prefix="$(cd "$build" && pwd)/wine-prefix"
run="sh cmake/wine-run.sh $prefix"
set --
for sample in samples/*.tim; do
  set -- "$@" "Z:$(pwd)/$sample"
done

# The desktop is a little larger than the window (480 x 320 with its frame),
# which opens at its top-left corner.
$run explorer /desktop=kuvro-screenshot,484x344 "Z:$(pwd)/$viewer" "$@" &
pid=$!
sleep 8
display=":$(cat "$prefix.display")"
DISPLAY=$display import -window root -crop 480x320+0+0 +repage "$out"
WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "$out"
