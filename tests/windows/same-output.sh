#!/bin/sh
# same-output.sh WORK LINUX_CONVERT WINE_RUN PREFIX WINDOWS_CONVERT FOLDER...
# Converts the TIM files of each FOLDER with the Linux and with the Windows
# kuvro-convert (under Wine) and compares what they do: exit status, the
# lines on standard error (paths aside) and every BMP, byte for byte.
# Exit 77 (skipped) without a Linux converter to compare with.
set -eu
work=$1 linux=$2 wine_run=$3 prefix=$4 windows=$5
shift 5
if [ ! -x "$linux" ]; then
  echo "no Linux kuvro-convert at '$linux' (configure with -DKUVRO_HOST_CONVERT=...)"
  exit 77
fi
rm -rf "$work"
compared=0
for folder in "$@"; do
  name=$(basename "$folder")
  mkdir -p "$work/linux/$name" "$work/windows/$name"
  set +e
  "$linux" -q -o "$work/linux/$name" "$folder"/*.tim 2> "$work/linux-$name.err"
  linux_status=$?
  # Wine's drive Z: is the root of this machine's file system.
  set --
  for file in "$folder"/*.tim; do set -- "$@" "Z:$file"; done
  "$wine_run" "$prefix" "$windows" -q -o "Z:$work/windows/$name" "$@" 2> "$work/windows-$name.err"
  windows_status=$?
  set -e
  if [ "$linux_status" != "$windows_status" ]; then
    echo "$folder: exit status $linux_status on Linux, $windows_status on Windows"
    exit 1
  fi
  sed 's/Z://g' "$work/windows-$name.err" | sort > "$work/windows-$name.sorted"
  sort "$work/linux-$name.err" > "$work/linux-$name.sorted"
  if ! cmp -s "$work/linux-$name.sorted" "$work/windows-$name.sorted"; then
    echo "$folder: the two say different things:"
    diff "$work/linux-$name.sorted" "$work/windows-$name.sorted" || true
    exit 1
  fi
  (cd "$work/linux/$name" && ls) > "$work/linux-$name.list"
  (cd "$work/windows/$name" && ls) > "$work/windows-$name.list"
  if ! cmp -s "$work/linux-$name.list" "$work/windows-$name.list"; then
    echo "$folder: different files written:"
    diff "$work/linux-$name.list" "$work/windows-$name.list" || true
    exit 1
  fi
  while read -r bmp; do
    cmp "$work/linux/$name/$bmp" "$work/windows/$name/$bmp"
    compared=$((compared + 1))
  done < "$work/linux-$name.list"
done
if [ "$compared" -eq 0 ]; then
  echo "no BMP file was written to compare"
  exit 1
fi
echo "$compared BMP files identical"
