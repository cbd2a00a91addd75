#!/bin/sh
# Inspects a built kuvro Debian package: its control fields, its declared
# dependencies and the files it holds.
#   check-package.sh [--without-viewer] kuvro_VERSION_ARCH.deb
set -eu
with_viewer=1
if [ "${1:-}" = --without-viewer ]; then
  with_viewer=0
  shift
fi
deb=$1
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

field() { dpkg-deb -f "$deb" "$1"; }
# The package names of a relation field, one a line, versions dropped.
names() { field "$1" | tr '|' ',' | tr ',' '\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | sed '/^$/d'; }

dpkg-deb -I "$deb" > /dev/null || { fail "$deb is not a Debian package"; exit 1; }
[ "$(field Package)" = kuvro ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] \
  || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"

depends=$(names Depends)
require_depends="libc6 libstdc++6"
if [ "$with_viewer" = 1 ]; then
  require_depends="$require_depends libqt6widgets6 libqt6gui6 libqt6core6 fonts-ipafont-gothic"
  names Recommends | grep -qx qt6-translations-l10n || fail "qt6-translations-l10n is not recommended"
fi
for package in $require_depends; do
  echo "$depends" | grep -qx "$package" || fail "no dependency on $package (Depends: $(field Depends))"
done

# "drwxr-xr-x root/root 0 2026-01-01 00:00 ./usr/bin/kuvro"; paths only.
contents=$(dpkg-deb -c "$deb")
paths=$(echo "$contents" | awk '{ print $6 }')
require_paths="./usr/bin/kuvro-convert ./usr/share/man/man1/kuvro-convert.1.gz ./usr/share/mime/packages/kuvro.xml
  ./usr/share/doc/kuvro/copyright"
if [ "$with_viewer" = 1 ]; then
  require_paths="$require_paths ./usr/bin/kuvro ./usr/share/applications/kuvro.desktop"
  for size in 16 32; do
    require_paths="$require_paths ./usr/share/icons/hicolor/${size}x$size/apps/kuvro.png"
  done
fi
for path in $require_paths; do
  echo "$paths" | grep -qx "$path" || fail "the package lacks $path"
done
outside=$(echo "$paths" | grep -v '^\./usr/' | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
local_files=$(echo "$paths" | grep '^\./usr/local/' || true)
[ -z "$local_files" ] || fail "files in /usr/local: $local_files"
owners=$(echo "$contents" | awk '{ print $2 }' | sort -u)
[ "$owners" = root/root ] || fail "files not owned by root: $owners"

# The copyright file is in the machine-readable format and names the licence
# of the program itself.
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/kuvro/copyright 2>/dev/null || true)
echo "$copyright" | head -n 1 | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file is not in the machine-readable format"
echo "$copyright" | grep -qx 'License: Expat' || fail "the copyright file names no Expat (MIT) licence"

if [ "$status" = 0 ]; then
  echo "$deb: $(field Package) $(field Version) $(field Architecture)"
  echo "  Depends: $(field Depends)"
  echo "  Recommends: $(field Recommends)"
  echo "  $(echo "$paths" | grep -vc '/$') files"
fi
exit $status
