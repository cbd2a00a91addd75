#!/bin/sh
# installer-test.sh WORK VIEWER CONVERT PROBE SOURCE VERSION
# Builds Kuvro's installer from the programs VIEWER (kuvro.exe) and CONVERT
# (kuvro-convert.exe) in two versions, VERSION and an older one, and runs
# them under Wine in a prefix of its own, made afresh under a temporary
# folder and removed at the end (the user's prefixes are never touched):
#   1. for this user, into a folder of the user's own (/D=) where .tim
#      already opens in another program, with /AddToPath: every file and
#      key, the other program's default kept, PATH extended and its type
#      kept; the uninstall takes away exactly what was made;
#   2. for all users: the keys under HKLM, .tim opening in Kuvro through
#      the association (wine start), three files opened at once as Explorer
#      opens a selection, one window listing them; the uninstall refuses
#      while Kuvro runs, then takes everything away;
#   3. an older version, then this one over it: one entry, this version;
#      a PATH too long for the installer is left as it was;
#   4. a PATH that names the folder already keeps that entry through an
#      install and an uninstall with /AddToPath.
# PROBE is shell-probe.exe (ShellProbe.cpp). Exit status 77: makensis or
# wine is missing.
set -eu
work=$1
viewer=$2
convert=$3
probe=$4
source=$5
version=$6
older=0.0.1

for tool in makensis wine wineserver; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is missing (Debian packages nsis, wine)"
    exit 77
  fi
done

started=$(date +%s)
rm -rf "$work"
mkdir -p "$work/stage"
tmp=$(mktemp -d)
prefix="$tmp/prefix"
cleanup() {
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT INT TERM

# The installers, built as make windows builds its own (zlib: quicker).
x86_64-w64-mingw32-strip -o "$work/stage/kuvro.exe" "$viewer"
x86_64-w64-mingw32-strip -o "$work/stage/kuvro-convert.exe" "$convert"
cp "$source/README.md" "$source/LICENSE" "$work/stage/"
echo "The licences of the libraries." > "$work/stage/THIRD-PARTY.txt"
new="$work/kuvro-$version-setup.exe"
old="$work/kuvro-$older-setup.exe"
sh "$source/dist/windows/make-installer.sh" "$work/stage" "$version" "$new" -DCOMPRESSOR=zlib
sh "$source/dist/windows/make-installer.sh" "$work/stage" "$older" "$old" -DCOMPRESSOR=zlib

# Runs a program under Wine; one that hangs is stopped after a minute.
run() {
  timeout 60 sh "$source/cmake/wine-run.sh" "$prefix" "$@"
}
# A key's values (and with /s its subkeys') as reg prints them, or nothing.
query() {
  run reg query "$@" 2>/dev/null | tr -d '\r' || true
}
failures=0
pass() { echo "ok   $1"; }
fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}
# expect DESCRIPTION TEXT PATTERN: TEXT holds a line matching PATTERN (grep -E).
expect() {
  if printf '%s\n' "$2" | grep -Eq -- "$3"; then pass "$1"; else fail "$1: no line like '$3' in:"; printf '%s\n' "$2" | sed 's/^/     | /'; fi
}
absent() {
  if printf '%s\n' "$2" | grep -Eq -- "$3"; then fail "$1: '$3' is still in:"; printf '%s\n' "$2" | sed 's/^/     | /'; else pass "$1"; fi
}
# Waits until PATH (of this machine) is gone: an uninstaller run with /S
# copies itself away and returns at once, the copy doing the work.
wait_gone() {
  tries=0
  while [ -e "$1" ] && [ $tries -lt 150 ]; do
    sleep 0.2
    tries=$((tries + 1))
  done
  if [ -e "$1" ]; then fail "$2"; else pass "$2"; fi
}

sh "$source/cmake/wine-run.sh" "$prefix"
drive="$prefix/drive_c"
user_dir="$drive/users/$(id -un)"
[ -d "$user_dir" ] || user_dir=$(find "$drive/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
user_win='C:\users\'"$(basename "$user_dir")"
programs_win="$user_win"'\AppData\Local\Programs\Kuvro'
classes_cu='HKCU\Software\Classes'
classes_lm='HKLM\Software\Classes'
entry='Software\Microsoft\Windows\CurrentVersion\Uninstall\Kuvro'
system_env='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
files="kuvro.exe kuvro-convert.exe README.md LICENSE THIRD-PARTY.txt uninstall.exe"
samples="$tmp/pictures"
mkdir -p "$samples"
cp "$source/samples/face4.tim" "$samples/first.tim"
cp "$source/samples/house4.tim" "$samples/second.tim"
cp "$source/samples/sunset8.tim" "$samples/third.tim"
samples_win="Z:$(echo "$samples" | tr / '\\')"

echo "== 1. for this user, into a folder of the user's own"
mine="$drive/Mine"
mkdir -p "$mine"
echo "the user's own notes" > "$mine/notes.txt"
run reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\tools;%USERPROFILE%\bin' /f >/dev/null
run reg add "$classes_cu\\.tim" /ve /d Other.TIM /f >/dev/null
run reg add "$classes_cu\\Other.TIM\\shell\\open\\command" /ve /d 'other.exe "%1"' /f >/dev/null
run "$new" /S /AddToPath '/D=C:\Mine'
for f in $files; do
  if [ -f "$mine/$f" ]; then pass "installed $f"; else fail "installed $f"; fi
done
if [ -f "$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kuvro.lnk" ]; then
  pass "Start menu entry"
else
  fail "Start menu entry"
fi
keys=$(query "$classes_cu" /s)
expect "ProgID named" "$keys" 'Kuvro\.TIM$'
expect "ProgID's name" "$(query "$classes_cu\\Kuvro.TIM" /ve)" 'REG_SZ +PlayStation TIM image$'
expect "ProgID's icon" "$(query "$classes_cu\\Kuvro.TIM\\DefaultIcon" /ve)" 'REG_SZ +"C:\\Mine\\kuvro\.exe",0$'
expect "open is the default verb" "$(query "$classes_cu\\Kuvro.TIM\\shell" /ve)" 'REG_SZ +open$'
expect "open verb's command" "$(query "$classes_cu\\Kuvro.TIM\\shell\\open\\command" /ve)" 'REG_SZ +"C:\\Mine\\kuvro\.exe" "%1"$'
expect "open verb takes a selection at once" "$(query "$classes_cu\\Kuvro.TIM\\shell\\open\\DropTarget" /v Clsid)" \
  'Clsid +REG_SZ +\{86C86720-42A0-1069-A2E8-08002B30309D\}$'
expect "Kuvro under Open with" "$(query "$classes_cu\\.tim\\OpenWithProgids")" 'Kuvro\.TIM +REG_NONE'
expect "the other program stays the default" "$(query "$classes_cu\\.tim" /ve)" 'REG_SZ +Other\.TIM$'
expect "PATH extended, its type kept" "$(query 'HKCU\Environment' /v Path)" \
  'Path +REG_EXPAND_SZ +C:\\tools;%USERPROFILE%\\bin;C:\\Mine$'
uninstall=$(query "HKCU\\$entry")
expect "entry's name" "$uninstall" 'DisplayName +REG_SZ +Kuvro$'
expect "entry's version" "$uninstall" "DisplayVersion +REG_SZ +$version\$"
expect "entry's publisher" "$uninstall" 'Publisher +REG_SZ +.+'
expect "entry's icon" "$uninstall" 'DisplayIcon +REG_SZ +"C:\\Mine\\kuvro\.exe",0$'
expect "entry's size" "$uninstall" 'EstimatedSize +REG_DWORD +0x[0-9a-f]{3,}$'
expect "entry's uninstaller" "$uninstall" 'UninstallString +REG_SZ +"C:\\Mine\\uninstall\.exe"$'
expect "entry's quiet uninstaller" "$uninstall" 'QuietUninstallString +REG_SZ +"C:\\Mine\\uninstall\.exe" /S$'
absent "nothing for all users" "$(query "HKLM\\$entry")" 'Kuvro'

# While Kuvro runs from the folder, neither an install over it nor the
# uninstaller (run in place, so that its status is the uninstall's) go on.
run "$mine/kuvro.exe" "$samples_win\\first.tim" >/dev/null 2>&1 &
run "$probe" status 20 >/dev/null || fail "Kuvro started from the folder"
status=0
run "$new" /S '/D=C:\Mine' || status=$?
if [ "$status" -eq 2 ]; then pass "install stops while Kuvro runs"; else fail "install stops while Kuvro runs (status $status)"; fi
status=0
run "$mine/uninstall.exe" /S '_?=C:\Mine' || status=$?
if [ "$status" -eq 2 ] && [ -f "$mine/kuvro.exe" ]; then
  pass "uninstall stops while Kuvro runs"
else
  fail "uninstall stops while Kuvro runs (status $status)"
fi
run "$probe" close >/dev/null || fail "viewer closes"
wait

run 'C:\Mine\uninstall.exe' /S
wait_gone "$mine/uninstall.exe" "uninstaller gone"
for f in $files; do
  if [ -e "$mine/$f" ]; then fail "uninstalled $f"; else pass "uninstalled $f"; fi
done
if [ -f "$mine/notes.txt" ]; then pass "the user's own file stays"; else fail "the user's own file stays"; fi
if [ -e "$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kuvro.lnk" ]; then
  fail "Start menu entry removed"
else
  pass "Start menu entry removed"
fi
keys=$(query "$classes_cu" /s)
absent "no Kuvro class left" "$keys" 'Kuvro'
expect "the other program is still the default" "$(query "$classes_cu\\.tim" /ve)" 'REG_SZ +Other\.TIM$'
expect "PATH as it was" "$(query 'HKCU\Environment' /v Path)" 'Path +REG_EXPAND_SZ +C:\\tools;%USERPROFILE%\\bin$'
absent "no entry left" "$(query "HKCU\\$entry")" 'Kuvro'
run reg delete "$classes_cu\\.tim" /f >/dev/null 2>&1 || true
run reg delete "$classes_cu\\Other.TIM" /f >/dev/null 2>&1 || true

echo "== 2. for all users, opened through the association"
system_path=$(query "$system_env" /v Path | grep -E '^ +Path ' || true)
run "$new" /S /AllUsers /AddToPath
programs="$drive/Program Files/Kuvro"
for f in $files; do
  if [ -f "$programs/$f" ]; then pass "installed $f in Program Files"; else fail "installed $f in Program Files"; fi
done
expect "ProgID under HKLM" "$(query "$classes_lm\\Kuvro.TIM\\shell\\open\\command" /ve)" \
  'REG_SZ +"C:\\Program Files\\Kuvro\\kuvro\.exe" "%1"$'
expect "the default where .tim had none" "$(query "$classes_lm\\.tim" /ve)" 'REG_SZ +Kuvro\.TIM$'
expect "entry under HKLM" "$(query "HKLM\\$entry")" 'UninstallString +REG_SZ +"C:\\Program Files\\Kuvro\\uninstall\.exe" /AllUsers$'
expect "machine's PATH extended" "$(query "$system_env" /v Path)" ';C:\\Program Files\\Kuvro$'
absent "nothing for this user" "$(query "$classes_cu" /s)" 'Kuvro'

run start /unix "$samples/second.tim"
shown=$(run "$probe" status 20 | tr -d '\r' || true)
expect "wine start x.tim: one window" "$shown" '^windows 1$'
expect "wine start x.tim: its status line" "$shown" '^status \(   1/   1\) second\.tim$'
run "$probe" close >/dev/null || fail "viewer closes"

# Into a file: the viewer it starts keeps the probe's output open.
run "$probe" open "$samples_win\\first.tim" "$samples_win\\second.tim" "$samples_win\\third.tim" >"$tmp/open.txt" 2>&1 ||
  fail "open the selection"
tr -d '\r' <"$tmp/open.txt" | sed 's/^/     /'
shown=$(run "$probe" status 20 | tr -d '\r' || true)
expect "three selected: one window" "$shown" '^windows 1$'
expect "three selected: all in its list" "$shown" '^status \(   1/   3\) first\.tim$'

run "$probe" close >/dev/null || fail "viewer closes"

run "$programs/uninstall.exe" /S
wait_gone "$programs/uninstall.exe" "uninstaller gone"
if [ -e "$programs" ]; then fail "Program Files\\Kuvro removed"; else pass "Program Files\\Kuvro removed"; fi
absent "no Kuvro class left" "$(query "$classes_lm\\Kuvro.TIM")" 'Kuvro'
absent "no .tim default left" "$(query "$classes_lm\\.tim" /s)" 'Kuvro'
absent "no entry left" "$(query "HKLM\\$entry")" 'Kuvro'
expect "machine's PATH as it was" "$(query "$system_env" /v Path)" "^$(printf '%s' "$system_path" | sed 's/[][\\.^$*+?(){}|]/\\&/g')\$"
if [ -e "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Kuvro.lnk" ]; then
  fail "all users' Start menu entry removed"
else
  pass "all users' Start menu entry removed"
fi

echo "== 3. an older version, then this one over it"
long=$(for i in $(seq 1 60); do printf 'C:\\a-folder-with-a-long-name-%02d;' "$i"; done)
run reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$long" /f >/dev/null
run "$old" /S /AddToPath
run "$new" /S /AddToPath
here="$user_dir/AppData/Local/Programs/Kuvro"
if [ -f "$here/kuvro.exe" ]; then pass "installed under LOCALAPPDATA\\Programs"; else fail "installed under LOCALAPPDATA\\Programs"; fi
entries=$(query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s | grep -Ec 'DisplayName +REG_SZ +Kuvro$' || true)
if [ "$entries" -eq 1 ]; then pass "one entry"; else fail "one entry ($entries)"; fi
expect "the newer version's" "$(query "HKCU\\$entry" /v DisplayVersion)" "DisplayVersion +REG_SZ +$version\$"
path_now=$(query 'HKCU\Environment' /v Path)
if printf '%s\n' "$path_now" | grep -Fq -- "$long" && ! printf '%s\n' "$path_now" | grep -q 'Programs\\Kuvro'; then
  pass "a PATH too long to hold is left as it was"
else
  fail "a PATH too long to hold is left as it was"
fi
run "$here/uninstall.exe" /S
wait_gone "$here/uninstall.exe" "uninstaller gone"
if [ -e "$here" ]; then fail "LOCALAPPDATA\\Programs\\Kuvro removed"; else pass "LOCALAPPDATA\\Programs\\Kuvro removed"; fi
absent "no entry left" "$(query "HKCU\\$entry")" 'Kuvro'
if query 'HKCU\Environment' /v Path | grep -Fq -- "$long"; then pass "the long PATH still whole"; else fail "the long PATH still whole"; fi

echo "== 4. an entry the user had on PATH before"
run reg add 'HKCU\Environment' /v Path /t REG_SZ /d "$programs_win;C:\tools" /f >/dev/null
run "$new" /S /AddToPath
expect "PATH unchanged: the entry was there" "$(query 'HKCU\Environment' /v Path)" \
  "Path +REG_SZ +$(printf '%s' "$programs_win" | sed 's/[\\.]/\\&/g');C:\\\\tools\$"
run "$here/uninstall.exe" /S
wait_gone "$here/uninstall.exe" "uninstaller gone"
expect "the user's entry stays" "$(query 'HKCU\Environment' /v Path)" \
  "Path +REG_SZ +$(printf '%s' "$programs_win" | sed 's/[\\.]/\\&/g');C:\\\\tools\$"

echo "== $failures failures, $(($(date +%s) - started)) seconds"
[ "$failures" -eq 0 ]
