#!/bin/sh
# Installs a build into a temporary prefix and checks the tree: the
# programs, the man page, the MIME type and, with the viewer, the desktop
# entry and the icon at every size the build installs.
#   install-tree.sh CMAKE BUILD_DIR DIST_DIR WITH_VIEWER(0|1) "ICON_SIZES"
set -eu
cmake=$1 build=$2 dist=$3 with_viewer=$4 icon_sizes=$5
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
if ! "$cmake" --install "$build" --prefix "$prefix" > "$tmp/log" 2>&1; then
  cat "$tmp/log" >&2
  fail "cmake --install failed"
  exit 1
fi

executable() {
  if [ ! -f "$prefix/$1" ] || [ ! -x "$prefix/$1" ]; then
    fail "no executable $1"
  fi
}
executable bin/kuvro-convert
"$prefix/bin/kuvro-convert" --version > /dev/null || fail "the installed kuvro-convert does not run"

man=share/man/man1/kuvro-convert.1.gz
if gzip -t "$prefix/$man" 2>/dev/null; then
  gzip -dc "$prefix/$man" | grep -q '^\.TH KUVRO-CONVERT 1 ' || fail "$man is not the converter's man page"
else
  fail "no gzip-compressed $man"
fi

cmp -s "$dist/kuvro.xml" "$prefix/share/mime/packages/kuvro.xml" \
  || fail "share/mime/packages/kuvro.xml is missing or differs from its source"

# The width and height of a PNG, from its IHDR chunk.
png_size() {
  signature=$(od -An -N8 -tx1 "$1" | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] || { echo "not-a-png"; return; }
  # shellcheck disable=SC2046 # one positional parameter per byte
  set -- $(od -An -j16 -N8 -tu1 "$1")
  echo "$(( ($1 << 24) + ($2 << 16) + ($3 << 8) + $4 ))x$(( ($5 << 24) + ($6 << 16) + ($7 << 8) + $8 ))"
}

if [ "$with_viewer" = 1 ]; then
  executable bin/kuvro
  entry=$prefix/share/applications/kuvro.desktop
  if [ -f "$entry" ]; then
    cmp -s "$dist/kuvro.desktop" "$entry" || fail "the installed desktop entry differs from its source"
    program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$prefix/bin/$program" ] || fail "Exec names '$program', which is not installed in bin/"
  else
    fail "no share/applications/kuvro.desktop"
  fi

  for size in 16 32; do
    case " $icon_sizes " in *" $size "*) ;; *) fail "no $size-pixel icon among '$icon_sizes'" ;; esac
  done
  larger=0
  for size in $icon_sizes; do
    [ "$size" -gt 32 ] && larger=1
    icon=share/icons/hicolor/${size}x$size/apps/kuvro.png
    if [ -f "$prefix/$icon" ]; then
      found=$(png_size "$prefix/$icon")
      [ "$found" = "${size}x$size" ] || fail "$icon is $found"
    else
      fail "no $icon"
    fi
  done
  [ "$larger" = 1 ] || echo "note: no icon larger than 32 pixels (netpbm missing at configure time)"

  # With the caches a package's triggers would build, the desktop offers the
  # installed viewer for TIM files.
  data=$prefix/share
  XDG_DATA_HOME="$tmp/home" XDG_DATA_DIRS="$data" update-mime-database "$data/mime" \
    || fail "update-mime-database failed on the installed tree"
  update-desktop-database "$data/applications" || fail "update-desktop-database failed"
  grep -qx 'image/x-sony-tim=kuvro.desktop;' "$data/applications/mimeinfo.cache" \
    || fail "the desktop entry is not registered for image/x-sony-tim"
  if command -v gio >/dev/null 2>&1; then
    offered=$(PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" \
      XDG_CONFIG_DIRS="$tmp/config" XDG_DATA_DIRS="$data" gio mime image/x-sony-tim 2>&1)
    printf '%s\n' "$offered" | grep -q "^[[:space:]]*kuvro.desktop$" \
      || fail "gio offers no kuvro.desktop for image/x-sony-tim: $offered"
  fi
else
  [ ! -e "$prefix/share/applications/kuvro.desktop" ] \
    || fail "a desktop entry is installed without the viewer"
fi

# Programs and shared data only: no libraries, headers or stray files.
stray=$(cd "$prefix" && find . ! -type d ! -path './bin/*' ! -path './share/*')
[ -z "$stray" ] || fail "installed outside bin/ and share/: $stray"
exit $status
