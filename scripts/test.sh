#!/bin/sh
# Runs every test: the normal build's suite, then the same suite built with
# clang under AddressSanitizer and UndefinedBehaviorSanitizer, which also
# builds and runs the decoder fuzzer for a bounded time, then the Windows
# build's suites under Wine, then clang-tidy and cppcheck over the code of
# both systems (lint.sh), then the web page's tests in headless Chromium
# (web-test.sh, which builds the site). Every build fails on a compiler
# warning.
set -eu
build=${1:-build}
san=${2:-build-san}
win=${3:-build-win}
jobs=$(nproc)

echo "== tests ($build)"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

echo "== tests under ASan and UBSan ($san)"
CC=clang CXX=clang++ cmake -S . -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKUVRO_SANITIZE=ON -DKUVRO_FUZZ=ON -DKUVRO_WERROR=ON >/dev/null
cmake --build "$san" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$san" --output-on-failure -j "$jobs"

echo "== Windows tests under Wine ($win)"
sh scripts/windows.sh "$win" "$build/tools/kuvro-convert"
ctest --test-dir "$win" --output-on-failure -j "$jobs"

echo "== clang-tidy and cppcheck"
sh scripts/lint.sh "$build" "$win"

echo "== the web page in a browser (web/tests)"
sh scripts/web-test.sh "$build"
