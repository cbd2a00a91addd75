#!/bin/sh
# The web page's benchmarks (bench/web), against native kuvro-convert of the
# Release build BUILD and against the browser's own floor, in headless
# Chromium; ratios from one run:
#   PNG: a 2048 x 2048 TIM of each of the bench's pictures to PNG in the
#     page's worker (WASM, one thread) against kuvro-convert -j 1 -t png;
#   scan: a 700 MiB raw CD image scanned in the page against reading it
#     through Blob slices of the same size alone, native --scan --list beside;
#   page weight: its JS and WASM, each gzip -9, against 400 KiB;
#   first picture: shown (1024 x 512, 16-bit, the file chosen at the load
#     event) against the page's load event.
# Writes the rows of bench.sh's closing table to ROWS (appended), one a
# line: what|ours|reference|goal. Where the site cannot be built or no
# browser starts, says so and adds no row.
#   bench-web.sh BUILD WORK ROWS
set -eu
build=$1 work=$2 rows=$3
here=$(pwd)
kuvro="$here/$build/tools/kuvro-convert"
site="$here/build-web/site"
web="$work/web"
rm -rf "$web"
mkdir -p "$web"

echo
echo "== the web page (build-web/site) in headless Chromium"
if grep -q '^web:' Makefile 2>/dev/null && command -v emcc >/dev/null 2>&1; then
  "${MAKE:-make}" --no-print-directory web >/dev/null || echo "make web failed (status $?)"
fi
if [ ! -f "$site/index.html" ] || [ ! -x /usr/bin/chromium ] || ! command -v npm >/dev/null 2>&1; then
  echo "web benchmarks skipped: no site ($site), Chromium or npm"
  exit 0
fi
if ! cmp -s web/tests/package-lock.json web/tests/node_modules/.kuvro-lock; then
  (cd web/tests && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp web/tests/package-lock.json web/tests/node_modules/.kuvro-lock
fi
times="$web/times"
: > "$times"
# The page's figure NAME from the benchmark's output, in seconds.
page_time() { awk -v name="$1" '{ t = $NF; $NF = ""; sub(/ $/, ""); if ($0 == name) print t }' "$times"; }
nth_median() {
  awk -F, -v n="$2" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "median") col = i; next }
    NR == n + 1 { print $col }' "$1"
}

echo
echo "== web: PNG in the page's worker against kuvro-convert -j 1 -t png (2048 x 2048)"
kinds="16-bit 16-bit-smooth 16-bit-grainy 8-bit 4-bit"
tims=""
for kind in $kinds; do
  "$build/bench/decode/kuvro-bench-tim" "$kind" "$web/$kind.tim"
  tims="$tims $web/$kind.tim"
done
# shellcheck disable=SC2086
node bench/web/bench-web.mjs "$site" "$times" decode $tims
for kind in $kinds; do
  hyperfine -N --warmup 2 --runs 10 --export-csv "$web/png-$kind.csv" \
    -n "kuvro-convert -j 1 -t png" "$kuvro -j 1 -f -q -t png $web/$kind.tim" >/dev/null
  native=$(nth_median "$web/png-$kind.csv" 1)
  echo "$kind: page $(page_time "decode $kind") s, kuvro-convert -j 1 $native s"
  echo "web: page PNG / kuvro-convert -j 1 -t png ($kind)|$(page_time "decode $kind")|$native|<= 2.00x" >> "$rows"
done

echo
echo "== web: scanning a 700 MiB raw CD image in the page against Blob slices alone"
mkdir -p "$web/pictures"
"$build/bench/decode/kuvro-bench-cd" "$web/disc.bin" "$web/pictures" >/dev/null
rm -rf "$web/pictures"
cat "$web/disc.bin" > /dev/null
# The floor reads slices of the size the page's scanner reads most (found
# by a scan that counts them), or of KUVRO_WEB_SLICE bytes.
# shellcheck disable=SC2086
node bench/web/bench-web.mjs "$site" "$times" scan "$web/disc.bin" ${KUVRO_WEB_SLICE:-}
hyperfine -N --warmup 1 --runs 5 --export-csv "$web/scan.csv" \
  -n "kuvro-convert --scan --list" "$kuvro --scan --list $web/disc.bin" >/dev/null
native_scan=$(nth_median "$web/scan.csv" 1)
echo "page $(page_time "scan page") s, Blob slices alone $(page_time "scan read") s, native kuvro-convert --scan --list $native_scan s"
echo "web: page scan / Blob slices alone (700 MiB CD image)|$(page_time "scan page")|$(page_time "scan read")|<= 1.50x" >> "$rows"
echo "  native --scan --list / the page's Blob slices alone|$native_scan|$(page_time "scan read")|-" >> "$rows"
rm -f "$web/disc.bin"

echo
echo "== web: page weight (JS and WASM, each gzip -9)"
weight=0
for f in $(find "$site" -type f \( -name '*.js' -o -name '*.mjs' -o -name '*.wasm' \) | sort); do
  size=$(gzip -9 -c "$f" | wc -c)
  echo "  ${f#"$site"/}: $(stat -c %s "$f") bytes, $size gzipped"
  weight=$((weight + size))
done
echo "total: $weight bytes gzipped"
echo "web: page JS + WASM, gzip -9 / 400 KiB|$weight|409600|<= 1.00x" >> "$rows"

echo
echo "== web: first picture shown (1024 x 512, 16-bit) against the page's load event"
node -e '
  const fs = require("fs");
  const w = 1024, h = 512, b = Buffer.alloc(20 + w * h * 2);
  b.writeUInt32LE(0x10, 0); b.writeUInt32LE(2, 4); b.writeUInt32LE(12 + w * h * 2, 8);
  b.writeUInt16LE(w, 16); b.writeUInt16LE(h, 18);
  for (let i = 0; i < w * h; i++) b.writeUInt16LE(0x8000 | ((i % w) >> 5) | (((i / w) >> 4) << 5) | (((i >> 3) & 31) << 10), 20 + i * 2);
  fs.writeFileSync(process.argv[1], b);' "$web/first.tim"
node bench/web/bench-web.mjs "$site" "$times" first "$web/first.tim"
echo "web: first picture shown / page load (1024 x 512 TIM)|$(page_time "first picture")|$(page_time "first load")|<= 2.00x" >> "$rows"
