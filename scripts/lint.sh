#!/bin/sh
# lint.sh BUILD [WIN_BUILD]
# Runs clang-tidy (the checks in .clang-tidy) and cppcheck (the checks
# below, less scripts/cppcheck-suppressions.txt) over Kuvro's production
# code and fails on any finding. The files are those the builds compile
# from the source tree, less the tests, benchmarks, fuzzers and build
# helpers: BUILD's compile database (the Linux build) and, when given,
# WIN_BUILD's (the MinGW build) for the files only Windows compiles.
set -eu
build=${1:-build}
win=${2:-}
jobs=$(nproc)
lint="$build/lint"
mkdir -p "$lint/linux" "$lint/windows"

# The production entries of the compile databases, each in a database of
# its own. A file both builds compile is checked once, as Linux builds it.
python3 - "$(pwd)" "$build/compile_commands.json" "$lint/linux" "$win" "$lint/windows" <<'EOF'
import json, os, sys

root, linux_db, linux_out, win_build, win_out = sys.argv[1:]
not_production = {"tests", "bench", "fuzz", "cmake"}

def production(db):
    kept = {}
    for entry in json.load(open(db)):
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        relative = os.path.relpath(path, root)
        top = relative.split(os.sep)[0]
        if relative.startswith("..") or top in not_production or top.startswith("build"):
            continue
        if relative.endswith(".cpp"):
            kept[path] = entry
    return kept

def write(folder, entries):
    with open(os.path.join(folder, "compile_commands.json"), "w") as out:
        json.dump(list(entries), out, indent=1)

linux = production(linux_db)
write(linux_out, linux.values())
windows = {}
if win_build:
    windows = production(os.path.join(win_build, "compile_commands.json"))
write(win_out, [entry for path, entry in windows.items() if path not in linux])
EOF

# clang parses the MinGW build's files as that compiler would: for its
# target, with its C++ library (clang does not find MinGW's GCC).
win_args=""
if [ -n "$win" ]; then
  # The compiler is the toolchain file's, not a cached setting: take it
  # from the first command of the build's database.
  mingw_cxx=$(python3 -c 'import json, shlex, sys; e = json.load(open(sys.argv[1]))[0]; print(shlex.split(e["command"])[0] if "command" in e else e["arguments"][0])' \
    "$win/compile_commands.json")
  win_args="-extra-arg=--target=x86_64-w64-mingw32 -extra-arg=-nostdinc++"
  for dir in $("$mingw_cxx" -E -v -x c++ /dev/null 2>&1 | sed -n '/<\.\.\.> search starts/,/End of/p' | grep '/c++'); do
    win_args="$win_args -extra-arg=-isystem$dir"
  done
  case "$win_args" in
    *-isystem*) ;;
    *) echo "lint: no C++ headers of $mingw_cxx found" >&2; exit 1 ;;
  esac
fi

# Prints a failed tool's log and stops.
failed() {
  cat "$2"
  echo "lint: $1 found faults (above)" >&2
  exit 1
}

start=$(date +%s)
for os in linux windows; do
  grep -q '"file"' "$lint/$os/compile_commands.json" || continue
  args=""
  [ "$os" = windows ] && args=$win_args
  # shellcheck disable=SC2086
  run-clang-tidy -quiet -j "$jobs" -p "$lint/$os" $args >"$lint/clang-tidy-$os.log" 2>&1 \
    || failed "clang-tidy ($os)" "$lint/clang-tidy-$os.log"
done
echo "clang-tidy: no findings ($(($(date +%s) - start)) s)"

# cppcheck: what it finds besides the compiler and clang-tidy; its style
# group is taste. The system headers are left out: cppcheck knows the
# libraries by its configurations.
start=$(date +%s)
for os in linux windows; do
  grep -q '"file"' "$lint/$os/compile_commands.json" || continue
  if [ "$os" = windows ]; then
    set -- --platform=win64 --library=windows
  else
    set -- --platform=unix64 --library=posix --library=qt
  fi
  cppcheck --quiet -j "$jobs" --project="$lint/$os/compile_commands.json" "$@" \
    --std=c++17 --enable=warning,performance,portability --inline-suppr \
    --suppressions-list=scripts/cppcheck-suppressions.txt --error-exitcode=1 \
    --cppcheck-build-dir="$lint/$os" >"$lint/cppcheck-$os.log" 2>&1 \
    || failed "cppcheck ($os)" "$lint/cppcheck-$os.log"
done
echo "cppcheck: no findings ($(($(date +%s) - start)) s)"
