#!/bin/sh
# Runs the benchmarks of a Release build (make bench):
#  1. the decoder against memcpy of the same input bytes (Google Benchmark),
#     ending with a table of the ratios;
#  2. the whole kuvro-convert process against ImageMagick's convert and
#     against cp of the same 2048 x 2048 16-bit TIM (hyperfine), and the
#     page faults of one kuvro-convert run;
#  3. PNG output against ImageMagick and --scan against cat
#     (scripts/bench-convert.sh), -t tim against libspng's decoding
#     alone (scripts/bench-wayback.sh); the quantizer's PSNR and time
#     against ImageMagick's -colors (scripts/bench-quantize.sh);
#     then the row filter and deflate the PNG encoder chooses for each
#     of the PNG tests' pictures, and the size it makes (kuvro-bench-png);
#  4. the viewer, when it is built: start to the first picture against an
#     empty window, one move against the decoder alone, the memory left after
#     a walk through 20 large pictures; the Windows viewer under Wine;
#  5. the web page in headless Chromium (scripts/bench-web.sh): PNG and
#     scanning in the page against kuvro-convert and the browser's floor,
#     its weight, its first picture against its load;
# and ends with a table of the whole-process ratios and their goals, then
# the viewer's figures and their goals.
# hyperfine and ImageMagick are installed here when missing (root: apt-get;
# otherwise sudo), so that the other make targets do not need them.
set -eu
build=${1:-build-bench}
work="$build/bench-files"

missing=""
for p in hyperfine imagemagick; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing:$missing"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi
# The ImageMagick program itself, not a wrapper script in front of it.
magick=$(command -v convert-im6.q16 || command -v convert)

echo "== decoder against memcpy (2048 x 2048 pixels of each kind)"
"$build/bench/decode/kuvro-bench-decode" \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

echo
echo "== whole process: kuvro-convert against ImageMagick (2048 x 2048, 16-bit)"
rm -rf "$work"
mkdir -p "$work/out"
"$build/bench/decode/kuvro-bench-tim" 16-bit "$work/in.tim"
kuvro="$build/tools/kuvro-convert"
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f %R -o "$work/faults" "$kuvro" -f -q -o "$work/out" "$work/in.tim"
  echo "page faults of one kuvro-convert run: $(cat "$work/faults")"
fi
# Both replace their output of the run before, as a user converting again would.
hyperfine -N --warmup 3 --runs 30 --export-csv "$work/magick.csv" \
  -n "ImageMagick convert" "$magick $work/in.tim $work/out/magick.bmp" \
  -n "kuvro-convert" "$kuvro -f -q -o $work/out $work/in.tim"

echo
echo "== whole process: kuvro-convert against cp of the same file (2048 x 2048, 16-bit)"
# cp replaces its copy of the run before as kuvro-convert replaces its BMP.
cp "$work/in.tim" "$work/out/copy.tim"
hyperfine -N --warmup 5 --runs 60 --export-csv "$work/cp.csv" \
  -n "cp" "cp $work/in.tim $work/out/copy.tim" \
  -n "kuvro-convert" "$kuvro -f -q -o $work/out $work/in.tim"

# PNG and --scan; their rows for the closing table go to $work/convert-rows.
sh scripts/bench-convert.sh "$build" "$work" "$work/convert-rows"
# -t tim, and the quantizer against ImageMagick -colors; their rows join the same table.
sh scripts/bench-wayback.sh "$build" "$work" "$work/convert-rows"
sh scripts/bench-quantize.sh "$build" "$work" "$work/convert-rows"

echo
echo "== PNG: the coding chosen for each test picture (640 x 600, 16-bit)"
"$build/bench/png/kuvro-bench-png" > "$work/png-coding.txt" ||
  echo "kuvro-bench-png: a picture did not get the coding it is tuned for (status $?)"
grep -v '^row: ' "$work/png-coding.txt" || true
sed -n 's/^row: //p' "$work/png-coding.txt" >> "$work/convert-rows"

if [ -x "$build/bench/viewer/viewer_start_bench" ]; then
  # Each viewer benchmark adds its figures against their goals here.
  summary="$work/viewer-goals.txt"
  : > "$summary"
  export KUVRO_BENCH_SUMMARY="$summary"
  echo
  echo "== viewer: start to the first 1024 x 512 picture against an empty window"
  # A failing viewer benchmark is said, and the closing table still comes.
  QT_QPA_PLATFORM=offscreen "$build/bench/viewer/viewer_start_bench" 11 ||
    echo "viewer_start_bench failed with status $?"
  echo
  echo "== viewer: one move between 1024 x 512 pictures against the decoder alone"
  QT_QPA_PLATFORM=offscreen "$build/bench/viewer/viewer_move_bench" \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true ||
    echo "viewer_move_bench failed with status $?"
  echo
  echo "== viewer: resident memory after paging through 20 large pictures"
  QT_QPA_PLATFORM=offscreen "$build/bench/viewer/viewer_memory_bench" ||
    echo "viewer_memory_bench failed with status $?"
fi

# The Windows viewer, cross-built in Release beside this build and run under
# Wine on its own virtual display (cmake/wine-run.sh).
win="$build-win"
echo
echo "== Windows viewer under Wine ($win)"
cmake --no-warn-unused-cli -S . -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DKUVRO_VIEWER=ON -DKUVRO_TESTS=OFF -DKUVRO_BENCH=ON >/dev/null
cmake --build "$win" -j "$(nproc)" --target viewer_win32_startup_bench viewer_win32_move_bench wine_desktop >/dev/null
# Their lines "row: WHAT|OURS|REFERENCE|GOAL" join the table at the end.
for bench in startup move; do
  sh cmake/wine-run.sh "$win/wine-prefix" "$win/bench/viewer-win32/viewer_win32_${bench}_bench.exe" |
    tee "$work/win32-$bench.txt" | grep -v '^row: ' || true
  sed -n 's/^row: //p' "$work/win32-$bench.txt" >> "$work/convert-rows"
done

# The web page against native kuvro-convert and the browser's own floor;
# a failing web benchmark is said, and the closing table still comes.
sh scripts/bench-web.sh "$build" "$work" "$work/convert-rows" ||
  echo "bench-web.sh failed with status $?"

# The median time of command NAME in a hyperfine CSV file, in seconds.
median() {
  awk -F, -v name="$2" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "median") col = i; next }
    $1 == name { print $col }' "$1"
}
# One row of the final table: what, its median against the reference's, goal.
row() {
  awk -v what="$1" -v a="$2" -v b="$3" -v goal="$4" \
    'BEGIN { printf "%-58s %7.2fx %8s\n", what, a / b, goal }'
}
echo
echo "== whole process against a reference in the same run (median wall time, lower is better)"
printf '%-58s %8s %8s\n' "what / reference" "ratio" "goal"
row "kuvro-convert / ImageMagick convert (16-bit TIM)" \
  "$(median "$work/magick.csv" kuvro-convert)" "$(median "$work/magick.csv" "ImageMagick convert")" "<= 0.10x"
row "kuvro-convert / cp of the same file (16-bit TIM)" \
  "$(median "$work/cp.csv" kuvro-convert)" "$(median "$work/cp.csv" cp)" "<= 1.50x"
while IFS='|' read -r what ours reference goal; do
  row "$what" "$ours" "$reference" "$goal"
done < "$work/convert-rows"
if [ -s "${summary:-}" ]; then
  echo
  echo "== viewer: figures against their goals"
  cat "$summary"
fi
