#!/bin/sh
# Checks that the man page of kuvro-convert formats without warnings and
# documents exactly the options its --help lists, and the same version.
#   man-page.sh path/to/kuvro-convert kuvro-convert.1
set -eu
converter=$1 page=$2
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if command -v groff >/dev/null 2>&1; then
  report=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || fail "groff exited with $?"
  [ -z "$report" ] || fail "groff: $report"
fi

# Option names in a text: "-x" and "--name", not the dashes inside words
# such as "kuvro-convert" or "read-only"; a bare "--" counts as well.
option_names() {
  sed 's/^/ /' | grep -oE '[^A-Za-z0-9-](--[A-Za-z][A-Za-z0-9-]*|-[A-Za-z0-9]|--)([^A-Za-z0-9-]|$)' \
    | sed -E 's/^[^-]//; s/[^A-Za-z0-9-]$//' | sort -u
}

"$converter" --help > "$tmp/help" 2>&1 || fail "--help exited with $?"
option_names < "$tmp/help" > "$tmp/help-options"

# The tags of the OPTIONS section (the line after each .TP) with the roff
# escapes for dashes and fonts taken out.
sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" \
  | sed -n '/^\.TP/{n;p}' \
  | sed 's/\\-/-/g; s/\\f[BIRP]//g' \
  | option_names > "$tmp/man-options"

[ -s "$tmp/help-options" ] || fail "no options found in --help"
if ! diff -u "$tmp/man-options" "$tmp/help-options" > "$tmp/diff"; then
  fail "the options of the man page (-) and of --help (+) differ:"
  cat "$tmp/diff" >&2
fi

version=$(sed -n 's/^\.TH .*"Kuvro \([^"]*\)".*/\1/p' "$page")
[ -n "$version" ] || fail "no version in the .TH line"
"$converter" --version > "$tmp/version" 2>&1 || fail "--version exited with $?"
grep -qF "$version" "$tmp/version" || fail "--version says '$(cat "$tmp/version")', the man page $version"
exit $status
