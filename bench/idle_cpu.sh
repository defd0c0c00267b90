#!/bin/sh
# What a still menu costs: the game in a real window (Xvfb when there is no display) left alone
# on the menu of a player past the first steps (two cars bought and merged and a first race won
# by the autopilot, played headless first, so no teaching hand moves). After SETTLE seconds the processor time it uses is read
# from /proc over SECONDS seconds and printed as a share of one core.
#
#   bench/idle_cpu.sh BUILD_DIR [SECONDS] [SETTLE]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
seconds=${2:-10}
settle=${3:-12}
if [ -z "${DISPLAY:-}" ] && [ -z "${SKIDLOT_IDLE_XVFB:-}" ]; then
  SKIDLOT_IDLE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$seconds" "$settle"
fi
data=$(mktemp -d)
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/app/skidlot" --headless --data-dir "$data" \
  --script "$here/first_steps.script" > "$data/first-steps.log" 2>&1
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$build/app/skidlot" --data-dir "$data" --size 540x960 > "$data/game.log" 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null; wait "$game" 2>/dev/null; rm -rf "$data"' EXIT
# utime + stime, in clock ticks (fields 14 and 15 once the name in brackets is cut off).
ticks() { sed 's/.*) //' "/proc/$game/stat" | awk '{ print $12 + $13 }'; }
sleep "$settle"
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "idle menu: %.3f of a core over %d s\n", t / hz / s, s }'
