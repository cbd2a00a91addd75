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
#
# Windows never show on the user's screen: Wine draws on a virtual display
# (Xvfb) of the prefix's own, started with the server; it ends by itself
# when Wine, its last client, has gone. KUVRO_WINE_DISPLAY names another X
# display to use instead. Wine leaves the windows to no window manager
# ("Managed"="N"): hiding one then does not wait for a window manager that
# is not there. A keeper holds Wine's desktop open between the programs of
# a test run (WineDesktop.cpp beside this script).
set -eu
prefix=$1
shift
# Wine takes only an absolute prefix.
case $prefix in
  /*) ;;
  *) prefix="$(pwd)/$prefix" ;;
esac

WINEPREFIX=$prefix
WINEDEBUG=-all
WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
WINEARCH=win64
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES WINEARCH
# Debian's wine script picks the 64-bit loader when there is no 32-bit one.
wine=wine

# The prefix's settings, in one registry file:
# - the window fonts by their Japanese names, drawn with the IPA fonts
#   where Windows' own are missing;
# - Japanese text in menus and dialogs: the user interface font links to a
#   Japanese one, as on a Windows of another language with the Japanese
#   fonts installed;
# - Wine's own Marlett (package fonts-wine), which draws the buttons of a
#   title bar, registered by its path: this Wine does not find it itself;
# - windows left to no window manager (see above).
apply_settings() {
  link=$(printf 'ipagp.ttf,IPAPGothic' | iconv -t UTF-16LE | od -An -tx1 | tr -s ' \n' ',' | sed 's/^,//')
  reg="$prefix/drive_c/kuvro-settings.reg"
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"ＭＳ Ｐゴシック"="IPAPGothic"' \
    '"ＭＳ ゴシック"="IPAGothic"' \
    '' \
    '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]' \
    "\"Tahoma\"=hex(7):${link}00,00,00,00" \
    '' \
    '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]' \
    '"Marlett (TrueType)"="Z:\\usr\\share\\wine\\fonts\\marlett.ttf"' \
    '' \
    '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' \
    '"Managed"="N"' \
    | iconv -f UTF-8 -t UTF-16 > "$reg"
  "$wine" regedit /S 'C:\kuvro-settings.reg'
  rm -f "$reg"
}

make_prefix() {
  "$wine" wineboot --init
  apply_settings
  wineserver -w
  touch "$prefix/.kuvro-ready"
}

# The virtual display of the prefix, when it runs: its number in
# PREFIX.display, its process in PREFIX.xvfb.
display_alive() {
  [ -s "$prefix.display" ] && [ -s "$prefix.xvfb" ] && kill -0 "$(cat "$prefix.xvfb")" 2>/dev/null
}

# The desktop's keeper, when it runs: its process in PREFIX.desktop.
keeper_alive() {
  [ -s "$prefix.desktop" ] && kill -0 "$(cat "$prefix.desktop")" 2>/dev/null
}

start_display() {
  rm -f "$prefix.display"
  Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp -terminate 7>"$prefix.display" </dev/null >&8 2>&1 &
  echo $! > "$prefix.xvfb"
  tries=0
  while [ ! -s "$prefix.display" ] && [ $tries -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
}

mkdir -p "$(dirname "$prefix")"
(
  flock 9
  exec 8>>"$prefix.log"
  if [ ! -f "$prefix/.kuvro-ready" ]; then
    make_prefix </dev/null >&8 2>&1 9>&-
  fi
  # A prefix made before all of its settings were.
  grep -q '"Managed"="N"' "$prefix/user.reg" || apply_settings </dev/null >&8 2>&1 9>&-
  if [ -z "${KUVRO_WINE_DISPLAY:-}" ] && ! display_alive; then
    start_display 9>&-
  fi
  export DISPLAY="${KUVRO_WINE_DISPLAY:-:$(cat "$prefix.display")}"
  # Exit status 2: a server for this prefix runs already.
  if wineserver -p30 </dev/null >&8 2>&1 9>&-; then
    "$wine" cmd /c exit </dev/null >&8 2>&1 9>&-
  fi
  # The desktop's keeper, when the build has made one (WineDesktop.cpp
  # beside this script says why): it outlives this run, detached from its output.
  keeper="$(dirname "$prefix")/wine-desktop.exe"
  if [ -f "$keeper" ] && ! keeper_alive; then
    setsid "$wine" "$keeper" </dev/null >&8 2>&1 9>&- &
    echo $! > "$prefix.desktop"
  fi
) 9>>"$prefix.lock"

export DISPLAY="${KUVRO_WINE_DISPLAY:-:$(cat "$prefix.display")}"

[ $# -eq 0 ] && exit 0
exec "$wine" "$@"
