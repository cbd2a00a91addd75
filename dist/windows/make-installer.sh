#!/bin/sh
# make-installer.sh STAGE VERSION OUT [MAKENSIS_OPTION]...
# Builds Kuvro's Windows installer OUT (kuvro-VERSION-setup.exe) with NSIS
# from kuvro.nsi beside this script, holding the files of the folder STAGE
# (kuvro.exe, kuvro-convert.exe, README.md, LICENSE, THIRD-PARTY.txt).
# KUVRO_ICON, when set, is the installer's icon.
set -eu
stage=$1
version=$2
out=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v makensis >/dev/null 2>&1; then
  echo "make-installer.sh: makensis is missing (Debian package nsis)" >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"
out="$(cd "$(dirname "$out")" && pwd)/$(basename "$out")"
stage="$(cd "$stage" && pwd)"
if [ -f "${KUVRO_ICON:-}" ]; then
  set -- "$@" "-DICON=$(cd "$(dirname "$KUVRO_ICON")" && pwd)/$(basename "$KUVRO_ICON")"
fi
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$out" "$@" "$here/kuvro.nsi"
