#!/bin/sh
# A Level race frame against the floor any SDL2 + OpenGL game pays, in one run on one X display
# (Xvfb when there is none): the minimal program (bench/memory/minimal_gl: a clear and a swap a
# frame) at each size, then the game's race frames at the same size (bench/frame_times.sh), and
# the ratio of their processor time per frame, with the world scale the races were drawn at.
# Goals: at most 8x at 540x960, at most 10x at 1080x1920; the longest race frame under 3x the
# median (frame_times.sh checks it).
#
#   bench/frame_ratio.sh BUILD_DIR [RACES] [SIZES...]
set -eu
build=$(cd "${1:?build folder}" && pwd)
races=${2:-2}
shift 2 2>/dev/null || shift $#
sizes=${*:-540x960 1080x1920}
if [ -z "${DISPLAY:-}" ] && [ -z "${SKIDLOT_RATIO_XVFB:-}" ]; then
  SKIDLOT_RATIO_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x2048x24" "$0" "$build" "$races" $sizes
fi
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
for size in $sizes; do
  w=${size%x*}
  h=${size#*x}
  floor=$(SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$build/bench/memory/minimal_gl" "$w" "$h" 10 2>/dev/null |
    awk '/^minimal frames/ { print $5 }')
  SKIDLOT_FRAMES_XVFB=1 "$here/frame_times.sh" "$build" "$races" "$out/$size" "$size" > "$out/$size.txt" 2>&1 || status=1
  cat "$out/$size.txt"
  # The world scale goes with the figure: a ratio met by drawing the world smaller says so.
  awk -v floor="$floor" -v size="$size" '
    / processor median / { for (i = 1; i <= NF; i++) if ($i == "median" && $(i - 1) == "processor") m = $(i + 1)
      sum += m; n++ }
    / world drawn at / { for (i = 1; i <= NF; i++) if ($i == "at") { p = $(i + 1) + 0; break }
      least = (seen && least < p) ? least : p; most = (seen && most > p) ? most : p; seen = 1 }
    END {
      scale = !seen ? "world scale not reported" : least == most ? sprintf("world at %d%%", least) : sprintf("world at %d%% to %d%%", least, most)
      if (seen && least < 100) scale = scale " of the window, below full size"
      if (n && floor > 0) printf "%s: race frame %.1f ms of processor time (%s), minimal program %.2f ms: %.1fx\n", size, sum / n, scale, floor, sum / n / floor }' "$out/$size.txt"
done
exit $status
