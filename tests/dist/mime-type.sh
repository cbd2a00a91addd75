#!/bin/sh
# Checks the shared MIME type of TIM files: the XML is accepted by
# update-mime-database, the glob is case-insensitive, the magic is the ID
# word, and (where gio is installed) files are recognised as a file manager
# would recognise them.
#   mime-type.sh kuvro.xml
set -eu
xml=$1
type=image/x-sony-tim
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
data=$tmp/share
mkdir -p "$data/mime/packages"

xmllint --noout "$xml" || fail "xmllint refuses $xml"
cp "$xml" "$data/mime/packages/"
# Pointing XDG_DATA_DIRS at the new database keeps the tool from remarking
# that it is not searched; anything else it says is a complaint.
report=$(XDG_DATA_HOME="$tmp/home" XDG_DATA_DIRS="$data" update-mime-database "$data/mime" 2>&1) \
  || fail "update-mime-database exited with $?"
[ -z "$report" ] || fail "update-mime-database: $report"

# weight:type:glob[:flags]; a "cs" flag would make the glob case-sensitive.
grep -qx "[0-9]*:$type:\*\.tim" "$data/mime/globs2" \
  || fail "no *.tim glob in globs2: $(cat "$data/mime/globs2")"
! grep -q "^[0-9]*:$type:.*:.*cs" "$data/mime/globs2" \
  || fail "a case-sensitive glob in globs2: $(cat "$data/mime/globs2")"

# The compiled magic: "[priority:type]" then ">0=" with the big-endian
# length 4 and the bytes 10 00 00 00 at offset 0.
hex() { od -An -v -tx1 | tr -d ' \n'; }
expected=$(printf ']\n>0=\000\004\020\000\000\000\n' | hex)
compiled=$(hex < "$data/mime/magic")
header=$(printf '%s' ":$type" | hex)
case $compiled in
  *"$header$expected"*) ;;
  *) fail "the magic of $type is not 10 00 00 00 at offset 0" ;;
esac

if ! command -v gio >/dev/null 2>&1; then
  echo "gio not installed: content type recognition not checked"
  exit $status
fi
files=$tmp/files
mkdir "$files"
# The ID word, then the flags word of a 16-bit TIM.
tim_header() { printf '\020\000\000\000\010\000\000\000'; }
tim_header > "$files/PICTURE.TIM"
tim_header > "$files/Mixed.Tim"
tim_header > "$files/no-extension"
printf 'plain words\n' > "$files/notes"
content_type() {
  XDG_DATA_HOME="$tmp/home" XDG_DATA_DIRS="$data" \
    gio info -a standard::content-type "$files/$1" 2>/dev/null \
    | sed -n 's/^ *standard::content-type: //p'
}
for name in PICTURE.TIM Mixed.Tim no-extension; do
  found=$(content_type "$name")
  [ "$found" = "$type" ] || fail "$name is recognised as '$found', expected $type"
done
found=$(content_type notes)
[ "$found" != "$type" ] || fail "a text file is recognised as $type"
exit $status
