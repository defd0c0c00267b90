#!/usr/bin/env bash
# Builds the game and starts it. Without a display it plays the built-in demo headless
# and writes screenshots instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

BUILD=${SKIDLOT_BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD" -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: playing the built-in demo headless."
  exec "$BUILD/app/skidlot" --headless --demo "$@"
fi
exec "$BUILD/app/skidlot" "$@"
