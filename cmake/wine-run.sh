#!/bin/sh
# wine-run.sh PREFIX [PROGRAM [ARGUMENT]...]
# Runs a Windows program under Wine in the private prefix PREFIX, quietly
# (WINEDEBUG=-all) and without touching the user's desktop: no menu entries
# or file associations (winemenubuilder off), no Mono or Gecko installer.
# Without a PROGRAM the prefix is only made ready.
#
# The prefix is made on first use (about ten seconds) and kept. Each run
# then needs Wine's server and its services; starting them costs a second
# or more, so the first run starts them for 30 seconds past the last
# program, detached from this run's output (a test runner waits for every
# process that holds its pipes). Concurrent runs wait for one another on
# PREFIX.lock while either happens. The set-up log is PREFIX.log.
set -eu
prefix=$1
shift

WINEPREFIX=$prefix
WINEDEBUG=-all
WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
WINEARCH=win64
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES WINEARCH
# Debian's wine script picks the 64-bit loader when there is no 32-bit one.
wine=wine

make_prefix() {
  "$wine" wineboot --init
  # The window fonts by their Japanese names, drawn with the IPA fonts
  # where Windows' own are missing.
  reg="$prefix/drive_c/kuvro-fonts.reg"
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"ＭＳ Ｐゴシック"="IPAPGothic"' \
    '"ＭＳ ゴシック"="IPAGothic"' \
    | iconv -f UTF-8 -t UTF-16 > "$reg"
  "$wine" regedit /S 'C:\kuvro-fonts.reg'
  rm -f "$reg"
  wineserver -w
  touch "$prefix/.kuvro-ready"
}

mkdir -p "$(dirname "$prefix")"
(
  flock 9
  exec 9>&- 8>>"$prefix.log"
  if [ ! -f "$prefix/.kuvro-ready" ]; then
    make_prefix </dev/null >&8 2>&1
  fi
  # Exit status 2: a server for this prefix runs already.
  if wineserver -p30 </dev/null >&8 2>&1; then
    "$wine" cmd /c exit </dev/null >&8 2>&1
  fi
) 9>>"$prefix.lock"

[ $# -eq 0 ] && exit 0
exec "$wine" "$@"
