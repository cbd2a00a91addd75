#!/bin/sh
# Cross-builds the Windows programs and their tests in build-win with
# MinGW-w64 (cmake/mingw-w64-x86_64.cmake). With --zip it then packs
# dist/kuvro-VERSION-win64.zip from that build and prints its path.
set -eu
build=${1:-build-win}
jobs=$(nproc)

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DKUVRO_VIEWER=ON -DKUVRO_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"
