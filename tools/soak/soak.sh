#!/bin/sh
# Long play headless: the menu idling with its income tick, then Level races driven by the
# autopilot, over and over; the resident memory of the game is sampled every ten seconds.
# Not part of the tests: run it by hand and read the figures.
#   tools/soak/soak.sh BUILD_DIR [ROUNDS] [OUT.csv]
# Each round is about 2.5 minutes of game time (a race of about 70 s, the way home, a minute
# on the menu); 48 rounds are two hours.
set -eu
build=${1:?build folder}
rounds=${2:-48}
out=${3:-soak.csv}
work=$(mktemp -d)
script="$work/soak.script"
{
  echo "seed 1"
  echo "wait 3.5"
  # The lot's tutorial: buy, buy, merge, collect the new car.
  echo "tap @540,1460"; echo "wait 0.5"; echo "tap @540,1460"; echo "wait 0.5"
  echo "drag @540,520 @270,520 0.4"; echo "wait 2.5"; echo "tap @540,1360"; echo "wait 0.5"
  echo "autopilot on"
  i=0
  while [ "$i" -lt "$rounds" ]; do
    echo "wait 60"
    echo "tap @540,1750"; echo "wait 0.5"; echo "tap @540,1560"; echo "wait 3"
    echo "tap @540,1210"; echo "wait 75"
    echo "tap @400,1400"; echo "wait 1"; echo "tap @540,1190"; echo "wait 3"
    echo "tap @540,756"; echo "wait 1"
    i=$((i + 1))
  done
  echo "quit"
} > "$script"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/app/skidlot" --headless \
  --data-dir "$work/data" --script "$script" > "$work/game.log" 2>&1 &
pid=$!
echo "seconds,rss_kb" > "$out"
start=$(date +%s)
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(( $(date +%s) - start )),$rss" >> "$out"
  sleep 10
done
wait "$pid" || echo "the game ended with status $?; its log is in $work/game.log"
echo "samples in $out"
