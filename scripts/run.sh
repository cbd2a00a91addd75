#!/bin/sh
# Converts the bundled samples until the viewer takes over this command.
set -eu
build=${1:-build}
out="$build/samples-bmp"
mkdir -p "$out"
"$build/tools/kuvro-convert" --force -o "$out" samples/*.tim
echo "BMP files written to $out"
