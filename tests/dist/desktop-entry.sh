#!/bin/sh
# Validates the desktop entry and checks the keys a file manager relies on
# to offer Kuvro for TIM files.
#   desktop-entry.sh kuvro.desktop kuvro.xml
set -eu
entry=$1 mime=$2
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# Hints count too: the entry is meant to be spotless.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate exited with $?"
[ -z "$report" ] || fail "desktop-file-validate: $report"

# The value of KEY in the [Desktop Entry] group.
value() {
  pattern=$(printf '%s' "$1" | sed 's/[][]/\\&/g')
  sed -n '/^\[Desktop Entry\]/,/^\[/p' "$entry" | sed -n "s/^$pattern=//p"
}
expect() {
  [ "$(value "$1")" = "$2" ] || fail "$1 is '$(value "$1")', expected '$2'"
}
expect 'Type' 'Application'
# %F: every selected file as an argument of its own, local paths only.
expect 'Exec' 'kuvro %F'
expect 'Icon' 'kuvro'
for key in 'Name' 'Name[ja]' 'Comment' 'Comment[ja]'; do
  [ -n "$(value "$key")" ] || fail "no $key"
done
for category in Graphics Viewer; do
  case ";$(value Categories)" in
    *";$category;"*) ;;
    *) fail "Categories lacks $category" ;;
  esac
done

# Every type the MIME package defines is one the entry opens.
types=$(xmllint --xpath '//*[local-name()="mime-type"]/@type' "$mime" | sed 's/ *type="\([^"]*\)"/\1\n/g')
[ -n "$types" ] || fail "no type found in $mime"
for type in $types; do
  case ";$(value MimeType)" in
    *";$type;"*) ;;
    *) fail "MimeType lacks $type" ;;
  esac
done

# Launched as a file manager launches it, the entry hands every file to the
# program as an argument of its own, spaces and non-ASCII names included.
# A stand-in "kuvro" on PATH records the arguments it receives.
if ! command -v gio >/dev/null 2>&1; then
  echo "gio not installed: launching not checked"
  exit $status
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin" "$tmp/files"
cat > "$tmp/bin/kuvro" <<'STANDIN'
#!/bin/sh
for arg in "$@"; do printf '%s\n' "$arg"; done > "$KUVRO_ARGS.part"
mv "$KUVRO_ARGS.part" "$KUVRO_ARGS"
STANDIN
chmod +x "$tmp/bin/kuvro"
set -- "$tmp/files/two words.tim" "$tmp/files/画像.TIM" "$tmp/files/plain.tim"
touch "$@"
printf '%s\n' "$@" > "$tmp/expected"
KUVRO_ARGS=$tmp/args PATH="$tmp/bin:$PATH" gio launch "$entry" "$@" || fail "gio launch exited with $?"
# gio launch returns once the program has been started, not finished.
tries=0
while [ ! -f "$tmp/args" ] && [ "$tries" -lt 100 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
if [ ! -f "$tmp/args" ]; then
  fail "the launched program never ran"
elif ! cmp -s "$tmp/expected" "$tmp/args"; then
  fail "the program received other arguments than the files:"
  diff "$tmp/expected" "$tmp/args" >&2 || true
fi
exit $status
