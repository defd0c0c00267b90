#!/usr/bin/env bash
# The desktop build's race frame rate under Xvfb, to set beside the browser's: the same script
# (bench/web/race.script) in a 720 x 1280 window, the phone viewport's pixels. A windowed script
# draws one frame per 1/120 s logic step and then sleeps off the step, so the rate is at most
# 120; the two screenshots mark 20 s of race time.
#
#   bench/web/desktop_race_fps.sh BUILD_DIR      (an optimised build; its skidlot is built)
set -euo pipefail
BUILD="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
HERE="$(cd "$(dirname "$0")" && pwd)"
cmake --build "$BUILD" --target skidlot -j"${JOBS:-8}" >/dev/null
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 800x1400x24" \
  "$BUILD/app/skidlot" --size 720x1280 --data-dir "$WORK/data" --script "$HERE/race.script" >/dev/null
start=$(stat -c %.Y race_start.png)
end=$(stat -c %.Y race_end.png)
awk -v s="$start" -v e="$end" 'BEGIN { printf "desktop_race_fps %.1f (Xvfb, 720x1280 window, 2400 frames in %.2f s)\n", 2400 / (e - s), e - s }'
