#!/bin/sh
# What a race costs while it rests: the game in a real window (Xvfb when there is no display) on
# the software driver, held on each state where only a few things move, and the processor time
# it uses there printed as a share of one core:
#   - revive offer: the car crashed mid-race, the video offer counts down, the coins spin on;
#   - paused race:  the car left the road at the first bend, "Off the road!" froze the race
#                   (time scale 0) and only the coins spin;
#   - results:      a race won by the autopilot, the results screen up.
# A player past the first steps plays (two cars bought and merged and a first race won, played
# headless first). A script walks the game there and waits, drawing 30 frames a second as the
# game's own loop does while only small areas change (the script's steps and checks cost a
# little more than that loop would). Each window is marked by a stats line; the processor time
# is read from /proc, and the wall clock, when the line shows.
#
#   bench/idle_race.sh BUILD_DIR [SECONDS] [SIZE]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
seconds=${2:-8}
size=${3:-540x960}
if [ -z "${DISPLAY:-}" ] && [ -z "${SKIDLOT_IDLE_XVFB:-}" ]; then
  SKIDLOT_IDLE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x2048x24" "$0" "$build" "$seconds" "$size"
fi
data=$(mktemp -d)
game=
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; wait 2>/dev/null; rm -rf "$data"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/app/skidlot" --headless --data-dir "$data" \
  --script "$here/first_steps.script" > "$data/first-steps.log" 2>&1
marks="$data/marks.csv"
settle=2
# Walks from the menu into a Level race; the autopilot drives for $1 seconds (0: not at all).
race() {
  echo "seed 3"
  echo "video available"
  echo "waitfor MainRootCanvas/MainMenu/btnStart 30"
  echo "wait 2"
  echo "tap MainRootCanvas/MainMenu/btnStart"
  echo "waitfor BtnStartRace 10"
  if [ "$1" != 0 ]; then echo "autopilot on"; fi
  echo "tap BtnStartRace"
  if [ "$1" != 0 ] && [ "$1" != win ]; then echo "wait $1"; echo "autopilot off"; fi
}
# Holds the state `$1` shows ($2) for the measured window.
hold() {
  echo "waitfor $2 300"
  echo "wait $settle"
  echo "draw 30"
  echo "stats $marks $1-start"
  echo "wait $3"
  echo "stats $marks $1-end"
  echo "quit"
}
# The offer counts down for a few seconds only: its window is short.
{ race 12; hold revive Canvas/RecoverAd 2; } > "$data/revive.script"
# No one steers: the car leaves the road at the first bend, and no offer is made so early.
{ race 0; hold paused Canvas/GameOver "$seconds"; } > "$data/paused.script"
{ race win; hold results BtnHome "$seconds"; } > "$data/results.script"
# utime + stime, in clock ticks (fields 14 and 15 once the name in brackets is cut off).
ticks() { sed 's/.*) //' "/proc/$game/stat" | awk '{ print $12 + $13 }'; }
hz=$(getconf CLK_TCK)
run() {
  rm -f "$marks"
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$build/app/skidlot" --data-dir "$data" --size "$size" \
    --script "$1" >> "$data/game.log" 2>&1 &
  game=$!
  seen=1  # the header line
  while kill -0 "$game" 2>/dev/null; do
    lines=$(cat "$marks" 2>/dev/null | wc -l)
    if [ "$lines" -gt "$seen" ]; then
      seen=$lines
      t=$(ticks 2>/dev/null || echo "")
      label=$(tail -n 1 "$marks" | cut -d, -f2)
      game_s=$(date +%s.%N)
      echo "$label $t $game_s" >> "$data/ticks.txt"
    fi
    sleep 0.02
  done
  wait "$game" || { echo "the game failed on $1:"; tail -2 "$data/game.log"; }
  game=
}
: > "$data/ticks.txt"
run "$data/paused.script"
run "$data/revive.script"
run "$data/results.script"
awk -v hz="$hz" -v size="$size" '
  { split($1, part, "-"); if (part[2] == "start") { t0[part[1]] = $2; s0[part[1]] = $3 } else { t1[part[1]] = $2; s1[part[1]] = $3 } }
  END {
    n = split("revive paused results", order, " ")
    for (i = 1; i <= n; i++) {
      k = order[i]
      if (!(k in t0) || !(k in t1) || s1[k] <= s0[k]) { printf "%s: not reached\n", k; continue }
      printf "%s at %s: %.3f of a core over %.1f s\n", k, size, (t1[k] - t0[k]) / hz / (s1[k] - s0[k]), s1[k] - s0[k]
    }
  }' "$data/ticks.txt"
