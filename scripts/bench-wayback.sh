#!/bin/sh
# The way back, as whole processes (hyperfine): kuvro-convert -t tim of a
# 2048 x 2048 PNG against libspng alone decoding the same file to RGBA in
# memory (kuvro-bench-spng-decode), for the PNG that kuvro-convert -t png
# makes of the bench's TIM of each kind.
# Appends the rows of bench.sh's closing table to ROWS, one a line:
# what|ours|reference|goal (ratio = ours / reference).
#   bench-wayback.sh BUILD WORK ROWS
set -eu
build=$1 work=$2 rows=$3
kuvro="$build/tools/kuvro-convert"
mkdir -p "$work/tim/back"

nth_median() {
  awk -F, -v n="$2" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "median") col = i; next }
    NR == n + 1 { print $col }' "$1"
}

for kind in 16-bit 16-bit-smooth 8-bit 4-bit; do
  echo
  echo "== -t tim: kuvro-convert against libspng's decoding alone (2048 x 2048 PNG, $kind)"
  tim="$work/tim/$kind.tim"
  png="$work/tim/$kind.png"
  "$build/bench/decode/kuvro-bench-tim" "$kind" "$tim"
  "$kuvro" -f -q -t png -a stp "$tim"
  "$kuvro" -f -q -t tim -o "$work/tim/back" "$png"
  cmp "$tim" "$work/tim/back/$kind.tim" || echo "-t tim did not give back $kind.tim"
  hyperfine -N --warmup 3 --runs 20 --export-csv "$work/tim/$kind.csv" \
    -n "libspng decoding" "$build/bench/png/kuvro-bench-spng-decode $png" \
    -n "kuvro-convert -t tim" "$kuvro -f -q -t tim -o $work/tim/back $png"
  echo "kuvro-convert -t tim / libspng decoding ($kind PNG)|$(nth_median "$work/tim/$kind.csv" 2)|$(nth_median "$work/tim/$kind.csv" 1)|<= 1.30x" >> "$rows"
done
