#!/bin/sh
# The converter's PNG output and --scan, as whole processes (hyperfine):
#   PNG: kuvro-convert -t png against ImageMagick's convert x.tim x.png on
#     the same 2048 x 2048 TIM of each kind, and the two files' sizes; the
#     16-bit kind also as two natural pictures (smooth, and grainy as a
#     dithered one), on which both programs behave as on photographs;
#   scan: kuvro-convert --scan --list over a 700 MiB file in the page cache
#     against cat of the same file, and the scan's peak memory;
#   put back: kuvro-convert --into with 100 edited pictures into a 700 MiB
#     raw CD image in the page cache (a copy into another folder) against
#     cp of the same image.
# Writes the rows of bench.sh's closing table to ROWS, one a line:
# what|ours|reference|goal (ratio = ours / reference).
#   bench-convert.sh BUILD WORK ROWS
set -eu
build=$1 work=$2 rows=$3
kuvro="$build/tools/kuvro-convert"
magick=$(command -v convert-im6.q16 || command -v convert)
mkdir -p "$work/png"
: > "$rows"

# The median time of the n-th command of a hyperfine CSV file, in seconds.
nth_median() {
  awk -F, -v n="$2" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "median") col = i; next }
    NR == n + 1 { print $col }' "$1"
}
# Its mean processor time, user and system, in seconds: on a machine shared
# with other work the wall time of a program on several cores varies more.
nth_cpu() {
  awk -F, -v n="$2" 'NR == 1 { for (i = 1; i <= NF; i++) { if ($i == "user") u = i; if ($i == "system") s = i }; next }
    NR == n + 1 { print $u + $s }' "$1"
}

for kind in 16-bit 16-bit-smooth 16-bit-grainy 8-bit 4-bit; do
  echo
  echo "== PNG: kuvro-convert against ImageMagick (2048 x 2048, $kind)"
  tim="$work/png/$kind.tim"
  "$build/bench/decode/kuvro-bench-tim" "$kind" "$tim"
  # ImageMagick takes seconds on the natural pictures.
  case $kind in 16-bit-*) warmup=1 runs=5 ;; *) warmup=2 runs=15 ;; esac
  hyperfine -N --warmup $warmup --runs $runs --export-csv "$work/png/$kind.csv" \
    -n "ImageMagick convert" "$magick $tim $work/png/magick-$kind.png" \
    -n "kuvro-convert -t png" "$kuvro -f -q -t png $tim"
  their_size=$(stat -c %s "$work/png/magick-$kind.png")
  our_size=$(stat -c %s "$work/png/$kind.png")
  echo "PNG file: ImageMagick $their_size bytes, kuvro-convert $our_size bytes"
  echo "kuvro-convert -t png / ImageMagick convert ($kind TIM)|$(nth_median "$work/png/$kind.csv" 2)|$(nth_median "$work/png/$kind.csv" 1)|<= 0.20x" >> "$rows"
  case $kind in 16-bit*)
    echo "  the same in processor time (user + system)|$(nth_cpu "$work/png/$kind.csv" 2)|$(nth_cpu "$work/png/$kind.csv" 1)|-" >> "$rows" ;;
  esac
  echo "PNG file size: kuvro-convert / ImageMagick ($kind TIM)|$our_size|$their_size|<= 1.10x" >> "$rows"
done

echo
echo "== scan: kuvro-convert --scan --list against cat (700 MiB in the page cache)"
big="$work/scan.bin"
head -c 734003200 /dev/urandom > "$big"
# A few TIMs to find among the random bytes.
"$build/bench/decode/kuvro-bench-tim" 4-bit "$work/png/one.tim"
for at in 4096 367001600 700000000; do
  dd if="$work/png/one.tim" of="$big" bs=4096 seek=$((at / 4096)) conv=notrunc status=none
done
cat "$big" > /dev/null
hyperfine -N --warmup 2 --runs 10 --export-csv "$work/scan.csv" \
  -n "cat" "cat $big" \
  -n "kuvro-convert --scan --list" "$kuvro --scan --list $big"
"$kuvro" --scan --list "$big"
echo "kuvro-convert --scan --list / cat (700 MiB file)|$(nth_median "$work/scan.csv" 2)|$(nth_median "$work/scan.csv" 1)|<= 2.00x" >> "$rows"
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f %M -o "$work/scan-peak" "$kuvro" --scan --list "$big" > /dev/null
  echo "peak memory of one scan: $(cat "$work/scan-peak") KiB"
  echo "--scan --list peak memory / the file's size (700 MiB)|$(cat "$work/scan-peak")|716800|<= 0.10x" >> "$rows"
fi
rm -f "$big"

echo
echo "== put back: kuvro-convert --into, 100 pictures, against cp (700 MiB raw CD image in the page cache)"
putback="$work/putback"
rm -rf "$putback"
mkdir -p "$putback/pictures" "$putback/out"
# Mode 2 Form 1 sectors with valid EDC and ECC, 100 TIMs of 4-bit 256 x 256
# across sector boundaries, and each of them with every pixel changed.
"$build/bench/decode/kuvro-bench-cd" "$putback/disc.bin" "$putback/pictures"
cat "$putback/disc.bin" > /dev/null
pictures=$(ls "$putback"/pictures/*.tim | tr '\n' ' ')
# Each run writes a new copy, as cp does: the one before is removed first.
hyperfine -N --warmup 1 --runs 10 --export-csv "$work/putback.csv" \
  --prepare "rm -f $putback/out/disc.bin" \
  -n "cp" "cp $putback/disc.bin $putback/out/disc.bin" \
  -n "kuvro-convert --into" "$kuvro --into $putback/disc.bin -o $putback/out $pictures"
echo "kuvro-convert --into, 100 pictures / cp (700 MiB raw CD image)|$(nth_median "$work/putback.csv" 2)|$(nth_median "$work/putback.csv" 1)|<= 1.30x" >> "$rows"
rm -rf "$putback"
