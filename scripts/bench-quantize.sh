#!/bin/sh
# The quantizer (QuantizeWords, as -t tim --quantize uses it) against
# ImageMagick's convert x.png -colors N +dither out.png, for 16 and 256
# colours, on photograph-like, grainy and gradient pictures of 512 x 512
# and 2048 x 2048 (kuvro-bench-quantize writes them, 5 bits a channel):
#   PSNR against the picture, both results widened to 8 bits a channel;
#   time: ImageMagick's whole process (hyperfine, median) against the
#     median of QuantizeWords' calls in kuvro-bench-quantize (the words in
#     memory: reading and writing the files is the converter's, not the
#     quantizer's).
# Writes the rows of bench.sh's closing table to ROWS (appended), one a
# line: what|ours|reference|goal; each is the worst picture's ratio.
#   bench-quantize.sh BUILD WORK ROWS
set -eu
build=$1 work=$2/quantize rows=$3
bench="$build/bench/quantize/kuvro-bench-quantize"
magick=$(command -v convert-im6.q16 || command -v convert)
mkdir -p "$work"

# The median time of the first command of a hyperfine CSV file, in seconds.
median() {
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "median") col = i; next } NR == 2 { print $col }' "$1"
}

echo
echo "== quantize: QuantizeWords against ImageMagick -colors N +dither (PSNR in dB, time in seconds)"
printf '%-14s %7s %12s %12s %12s %12s\n' picture colours "PSNR ours" "ImageMagick" "time ours" "ImageMagick"
for colours in 16 256; do
  # The worst ratios over the pictures: least PSNR ours / theirs, most time ours / theirs.
  psnr_ours="" psnr_theirs="" time_ours="" time_theirs=""
  for picture in photo grainy gradient; do
    for side in 512 2048; do
      name=$picture-$side
      if [ ! -f "$work/$name.png" ]; then
        "$bench" picture "$picture" "$side" "$work/$name.ppm"
        "$magick" "$work/$name.ppm" "$work/$name.png"
      fi
      case $side in 512) runs=10 ;; *) runs=3 ;; esac
      out="$work/magick-$name-$colours.png"
      hyperfine -N --style none --warmup 1 --runs $runs --export-csv "$work/$name-$colours.csv" \
        "$magick $work/$name.png -colors $colours +dither $out"
      "$magick" "$out" -depth 8 "$work/magick.ppm"
      their_psnr=$("$bench" psnr "$work/$name.ppm" "$work/magick.ppm" | awk '{ print $2 }')
      their_time=$(median "$work/$name-$colours.csv")
      # seconds S psnr P colours C
      ours=$("$bench" quantize "$work/$name.ppm" "$colours" $runs)
      our_time=$(echo "$ours" | awk '{ print $2 }')
      our_psnr=$(echo "$ours" | awk '{ print $4 }')
      printf '%-14s %7s %12.2f %12.2f %12.4f %12.4f\n' "$name" "$colours" "$our_psnr" "$their_psnr" "$our_time" "$their_time"
      if [ -z "$psnr_ours" ] || awk -v a="$our_psnr" -v b="$their_psnr" -v c="$psnr_ours" -v d="$psnr_theirs" \
        'BEGIN { exit !(a / b < c / d) }'; then
        psnr_ours=$our_psnr psnr_theirs=$their_psnr
      fi
      if [ -z "$time_ours" ] || awk -v a="$our_time" -v b="$their_time" -v c="$time_ours" -v d="$time_theirs" \
        'BEGIN { exit !(a / b > c / d) }'; then
        time_ours=$our_time time_theirs=$their_time
      fi
    done
  done
  echo "quantize PSNR / ImageMagick -colors $colours (worst picture)|$psnr_ours|$psnr_theirs|>= 1.00x" >> "$rows"
  echo "quantize time / ImageMagick -colors $colours (worst picture)|$time_ours|$time_theirs|<= 1.00x" >> "$rows"
done
rm -f "$work/magick.ppm"
