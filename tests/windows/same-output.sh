#!/bin/sh
# same-output.sh WORK LINUX_CONVERT WINE_RUN PREFIX WINDOWS_CONVERT FOLDER...
# Runs the Linux and the Windows kuvro-convert (under Wine) on the same
# inputs and compares what they do: exit status, the lines on standard error
# (paths aside), the names of the files written and every file, byte for
# byte. The inputs: the TIM files of each FOLDER as BMP, and as PNG with
# transparency and every palette, and those PNGs and BMPs as TIMs again;
# the containers (*.bin) of each FOLDER scanned to PNG, and each TIM in
# them changed and put back (--into) into a copy of the container and of a
# raw CD image made of it here; and a large 16-bit TIM made here, whose PNG
# is deflated in bands on several threads.
# Exit 77 (skipped) without a Linux converter to compare with.
set -eu
work=$1 linux=$2 wine_run=$3 prefix=$4 windows=$5
shift 5
if [ ! -x "$linux" ]; then
  echo "no Linux kuvro-convert at '$linux' (configure with -DKUVRO_HOST_CONVERT=...)"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
compared=0

# compare RUN INPUT... -- OPTION...: one run of both converters.
compare() {
  run=$1
  shift
  inputs=""
  for arg in "$@"; do
    shift
    [ "$arg" = "--" ] && break
    inputs="$inputs $arg"
  done
  mkdir -p "$work/linux/$run" "$work/windows/$run"
  set +e
  # shellcheck disable=SC2086
  "$linux" -q "$@" -o "$work/linux/$run" $inputs 2> "$work/linux-$run.err"
  linux_status=$?
  # Wine's drive Z: is the root of this machine's file system.
  windows_inputs=""
  for file in $inputs; do windows_inputs="$windows_inputs Z:$file"; done
  # shellcheck disable=SC2086
  "$wine_run" "$prefix" "$windows" -q "$@" -o "Z:$work/windows/$run" $windows_inputs 2> "$work/windows-$run.err"
  windows_status=$?
  set -e
  if [ "$linux_status" != "$windows_status" ]; then
    echo "$run: exit status $linux_status on Linux, $windows_status on Windows"
    exit 1
  fi
  sed 's/Z://g' "$work/windows-$run.err" | sort > "$work/windows-$run.sorted"
  sort "$work/linux-$run.err" > "$work/linux-$run.sorted"
  if ! cmp -s "$work/linux-$run.sorted" "$work/windows-$run.sorted"; then
    echo "$run: the two say different things:"
    diff "$work/linux-$run.sorted" "$work/windows-$run.sorted" || true
    exit 1
  fi
  (cd "$work/linux/$run" && ls) > "$work/linux-$run.list"
  (cd "$work/windows/$run" && ls) > "$work/windows-$run.list"
  if ! cmp -s "$work/linux-$run.list" "$work/windows-$run.list"; then
    echo "$run: different files written:"
    diff "$work/linux-$run.list" "$work/windows-$run.list" || true
    exit 1
  fi
  while read -r file; do
    cmp "$work/linux/$run/$file" "$work/windows/$run/$file"
    compared=$((compared + 1))
  done < "$work/linux-$run.list"
}

for folder in "$@"; do
  name=$(basename "$folder")
  # The folders' names have no blanks; the file names neither.
  tims=$(ls "$folder"/*.tim)
  compare "$name-bmp" $tims --
  compare "$name-png" $tims -- -t png -a stp -c all
  # And back: the PNGs (with their TIM chunk) and BMPs just made, as TIMs.
  pngs=$(ls "$work/linux/$name-png"/*.png)
  bmps=$(ls "$work/linux/$name-bmp"/*.bmp)
  compare "$name-tim-of-png" $pngs -- -t tim
  compare "$name-tim-of-bmp" $bmps -- -t tim
  compare "$name-tim-of-bmp-8bit" $bmps -- -t tim --depth 8 -a black --at 16,0
  containers=$(ls "$folder"/*.bin 2>/dev/null || true)
  if [ -n "$containers" ]; then
    compare "$name-scan" $containers -- --scan -t png -a black
  fi
done

# into RUN CONTAINER PICTURE...: both put the pictures back into a copy of
# the container, which must then be the same.
into() {
  run=$1 container=$2
  shift 2
  mkdir -p "$work/linux/$run" "$work/windows/$run"
  windows_pictures=""
  for picture in "$@"; do windows_pictures="$windows_pictures Z:$picture"; done
  set +e
  "$linux" -q --into "$container" -o "$work/linux/$run" "$@" 2> "$work/linux-$run.err"
  linux_status=$?
  # shellcheck disable=SC2086
  "$wine_run" "$prefix" "$windows" -q --into "Z:$container" -o "Z:$work/windows/$run" $windows_pictures \
    2> "$work/windows-$run.err"
  windows_status=$?
  set -e
  if [ "$linux_status" != 0 ] || [ "$windows_status" != 0 ]; then
    echo "$run: exit status $linux_status on Linux, $windows_status on Windows"
    cat "$work/linux-$run.err" "$work/windows-$run.err"
    exit 1
  fi
  cmp "$work/linux/$run/$(basename "$container")" "$work/windows/$run/$(basename "$container")"
  compared=$((compared + 1))
}

# A raw CD image of Mode 1 sectors holding the bytes of DATA, their codes
# zero (the put-back makes them for the sectors it changes).
raw_cd() {
  data=$1 image=$2
  size=$(stat -c %s "$data")
  : > "$image"
  i=0
  while [ $((i * 2048)) -lt "$size" ]; do
    printf '\000\377\377\377\377\377\377\377\377\377\377\000\000\002\000\001' >> "$image"
    dd if="$data" bs=2048 skip=$i count=1 status=none > "$work/sector"
    cat "$work/sector" >> "$image"
    head -c $((2048 - $(stat -c %s "$work/sector") + 288)) /dev/zero >> "$image"
    i=$((i + 1))
  done
}

for folder in "$@"; do
  for container in $(ls "$folder"/*.bin 2>/dev/null || true); do
    name=$(basename "$container" .bin)
    pictures="$work/pictures-$name"
    mkdir -p "$pictures"
    # Each TIM found, its last byte changed, named as --scan names it.
    "$linux" --scan --list "$container" | tail -n +2 | while IFS="$(printf '\t')" read -r _ offset _ _ _ bytes; do
      picture="$pictures/$name@$offset.tim"
      tail -c +$((0x$offset + 1)) "$container" | head -c $((bytes - 1)) > "$picture"
      last=$(tail -c +$((0x$offset + bytes)) "$container" | head -c 1 | od -An -tu1 | tr -d ' ')
      printf "\\$(printf %03o $(((last + 1) % 256)))" >> "$picture"
    done
    into "$name-into" "$container" "$pictures"/*.tim
    raw_cd "$container" "$work/$name-cd.bin"
    into "$name-into-cd" "$work/$name-cd.bin" "$pictures"/*.tim
  done
done

# 1024 x 768, 16-bit: a 2.3 MB RGB picture, more than one band. The pixels
# are the digits of a counting sequence, so the bands are neither uniform
# nor random.
large="$work/large.tim"
printf '\020\000\000\000\002\000\000\000\014\000\030\000\000\000\000\000\000\004\000\003' > "$large"
seq 1 1000000 | tr -d '\n' | head -c 1572864 >> "$large"
compare large-png "$large" -- -t png -j 3
compare large-png-alpha "$large" -- -t png -a stp -j 2
compare large-tim "$work/linux/large-png-alpha/large.png" -- -t tim

if [ "$compared" -eq 0 ]; then
  echo "no file was written to compare"
  exit 1
fi
echo "$compared files identical"
