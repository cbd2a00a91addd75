#!/bin/sh
# The web page's tests in a real browser (web/tests): headless Chromium
# driven through playwright-core against build-web/site, served on a free
# localhost port, and compared with kuvro-convert of BUILD.
#   web-test.sh [BUILD]
# Builds the site first (make web) where Emscripten is, installs the
# tests' own npm packages (npm ci, only when missing or changed), then runs
# every web/tests/*.test.mjs with Node's test runner. The tests skip with the
# reason only where no browser can start, or where there is neither a site
# nor Emscripten to build one.
set -eu
build=${1:-build}
here=$(pwd)

# Without Emscripten there is no site to build; the tests then say so and
# skip, unless a site is there already.
if grep -q '^web:' Makefile 2>/dev/null && command -v emcc >/dev/null 2>&1; then
  "${MAKE:-make}" --no-print-directory web
fi

if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  echo "web-test.sh: Node.js and npm are needed (make deps installs them)" >&2
  exit 1
fi

# npm ci when the installed packages are not those of the lock file.
tests=web/tests
if ! cmp -s "$tests/package-lock.json" "$tests/node_modules/.kuvro-lock"; then
  (cd "$tests" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp "$tests/package-lock.json" "$tests/node_modules/.kuvro-lock"
fi

export KUVRO_CONVERT="$here/$build/tools/kuvro-convert"
export KUVRO_WEB_SITE="${KUVRO_WEB_SITE:-$here/build-web/site}"
cd "$tests"
node --test ./*.test.mjs
