#!/bin/sh
# Opens the viewer on the bundled samples. Without a display it runs the
# viewer on a virtual one (Xvfb), saves a screenshot of its window in the
# build folder, prints its path and stops.
set -eu
build=${1:-build}
viewer="$build/viewer/kuvro"
if [ ! -x "$viewer" ]; then
  echo "run.sh: $viewer is missing: configure $build with -DKUVRO_VIEWER=ON" >&2
  exit 1
fi

if [ -n "${DISPLAY:-}" ]; then
  exec "$viewer" samples/*.tim
fi

shot="$build/screenshot.png"
rm -f "$shot"
# Inside the virtual display: start the viewer, give it time to show its
# first picture, photograph its window, then close it.
xvfb-run -a -s "-screen 0 640x480x24" sh -c '
  "$1" samples/*.tim &
  pid=$!
  sleep 3
  # No window manager runs here, so the window sits at the top-left corner.
  import -window root -crop 480x320+0+0 +repage "$2"
  if ! kill "$pid" 2>/dev/null; then
    echo "run.sh: the viewer stopped before its screenshot was taken" >&2
    exit 1
  fi
  wait "$pid" 2>/dev/null || true
' run "$viewer" "$shot"
echo "Screenshot of the viewer: $shot"
