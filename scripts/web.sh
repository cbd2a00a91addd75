#!/bin/sh
# web.sh [BUILD]
# Builds Kuvro for the web (make web): the core (kuvro-core.js and .wasm)
# with Debian's Emscripten in BUILD/cmake, libspng, libdeflate and zlib
# from their Debian source packages; then the site in BUILD/site (the files
# of web/site/ as they are, the core and THIRD-PARTY.txt) and
# dist/kuvro-VERSION-web.zip. Prints the site's JS + WASM size, gzipped.
set -eu
build=${1:-build-web}
jobs=${JOBS:-2}

# Debian's emcc runs on Node.js with Debian's modules.
NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export NODE_PATH

emcmake cmake -S . -B "$build/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/cmake" -j "$jobs" --target kuvro_core

site="$build/site"
rm -rf "$site"
mkdir -p "$site"
cp -R web/site/. "$site/"
cp "$build/cmake/web/kuvro-core.js" "$build/cmake/web/kuvro-core.wasm" "$site/"

# The licences of everything inside: the libraries compiled into the core,
# Emscripten's runtime and C/C++ libraries, and what the page vendors.
sources="$build/cmake/debian-source"
licence() { # TITLE FILE
  printf '\n========================================================================\n%s\n' "$1"
  printf '========================================================================\n\n'
  cat "$2"
}
{
  echo "Kuvro for the web contains the following software of others, each under its own licence."
  licence "libspng (compiled into kuvro-core.wasm)" "$sources/libspng/LICENSE"
  licence "libdeflate (compiled into kuvro-core.wasm)" "$sources/libdeflate/COPYING"
  licence "zlib (compiled into kuvro-core.wasm)" "$sources/zlib/LICENSE"
  licence "Emscripten: the runtime in kuvro-core.js and the C and C++ libraries (musl, libc++, libc++abi,
dlmalloc, compiler-rt) compiled into kuvro-core.wasm; Debian's copyright file of the emscripten package" \
    /usr/share/doc/emscripten/copyright
  if [ -d web/site/vendor ]; then
    find web/site/vendor -type f \( -iname 'LICENSE*' -o -iname 'COPYING*' -o -iname 'NOTICE*' \) | sort |
      while read -r file; do
        licence "${file#web/site/} (vendored in the page)" "$file"
      done
  fi
} > "$site/THIRD-PARTY.txt"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/cmake/CMakeCache.txt")
name="kuvro-$version-web"
mkdir -p dist
zip="$(pwd)/dist/$name.zip"
rm -rf "$build/package"
mkdir -p "$build/package"
cp -R "$site" "$build/package/$name"
rm -f "$zip"
(cd "$build/package" && cmake -E tar cf "$zip" --format=zip "$name")

# Each file as a server sends it, compressed on its own.
compressed=0
for file in $(find "$site" -type f \( -name '*.js' -o -name '*.mjs' -o -name '*.wasm' \)); do
  compressed=$((compressed + $(gzip -9 -c "$file" | wc -c)))
done
echo "JS + WASM: $compressed bytes gzipped"
echo "$site"
echo "$zip"
