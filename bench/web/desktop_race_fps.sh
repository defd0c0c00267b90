#!/usr/bin/env bash
# The desktop build's race frame rate under Xvfb, to set beside the browser's: the same script
# (bench/web/race.script) in a window of the browser's canvas pixels, the frame gaps it writes
# while the race runs, as frames per second. The window draws at most 60 frames per game second
# (the script's "draw 60"), the browser's display rate.
#
#   bench/web/desktop_race_fps.sh BUILD_DIR [WIDTHxHEIGHT]   (an optimised build; default 720x1280)
set -euo pipefail
BUILD="$(cd "${1:?usage: $0 BUILD_DIR [WIDTHxHEIGHT]}" && pwd)"
SIZE="${2:-720x1280}"
HERE="$(cd "$(dirname "$0")" && pwd)"
cmake --build "$BUILD" --target skidlot -j"${JOBS:-6}" >/dev/null
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 $((${SIZE%x*} + 40))x$((${SIZE#*x} + 40))x24" \
  "$BUILD/app/skidlot" --size "$SIZE" --data-dir "$WORK/data" --script "$HERE/race.script" >/dev/null
# The world's drawing scale at the end of the timed driving (race-stats.csv, label "race").
SCALE="$(awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "world_scale_pct") c = i }
                  NR > 1 && $2 == "race" { print $c }' race-stats.csv)"
awk -F, -v size="$SIZE" -v scale="$SCALE" '$1 == "race" { n++; ms += $2 }
  END { if (!n) { print "desktop_race_fps: no race frames" > "/dev/stderr"; exit 1 }
        printf "desktop_race_fps %.1f (Xvfb, %s window, %d frames in %.2f s, world scale %s%%)\n", n / (ms / 1000), size, n, ms / 1000, scale }' \
  race-frames.csv
