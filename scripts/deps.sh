#!/bin/sh
# Installs the Debian packages Kuvro needs, skipping those already present.
# As root it calls apt-get directly, otherwise through sudo.
set -eu

packages="build-essential cmake ninja-build clang libclang-rt-dev libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-translations-l10n fonts-ipafont-gothic xvfb xauth
  libspng-dev libdeflate-dev zlib1g-dev libleptonica-dev pkg-config
  desktop-file-utils libxml2-utils shared-mime-info dpkg-dev file netpbm imagemagick groff-base libglib2.0-bin
  attr acl e2fsprogs
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 fonts-wine python3 nsis
  clang-tidy cppcheck
  emscripten chromium"
# The web page's tests run on Node.js with npm: Debian's unless there are
# both already.
{ command -v node && command -v npm; } >/dev/null 2>&1 || packages="$packages nodejs npm"

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=""
else
  sudo="sudo"
fi
echo "Installing:$missing"
$sudo apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
