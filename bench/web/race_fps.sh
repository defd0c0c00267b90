#!/usr/bin/env bash
# The browser's race frame rate at pixel ratios 1, 2 and 3 (bench/web/race_fps.mjs): serves a
# built site and plays the same Level race in headless Chromium on a 390 x 844 phone viewport at
# each ratio; prints the frame rate at the median and the 95th percentile frame gap, the canvas
# drawn and the world scale the game chose.
#
#   bench/web/race_fps.sh [SITE_DIR] [RATIO...]    (default build-web/site, ratios 1 2 3)
#
# Build the site first (scripts/web.sh --build-only) and install the browser driver
# (npm ci in tests/web; scripts/web-test.sh does both).
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
SITE="${1:-$HERE/../../build-web/site}"
[ $# -gt 0 ] && shift
[ -f "$SITE/index.html" ] || { echo "race_fps: no site in $SITE (scripts/web.sh --build-only builds it)" >&2; exit 1; }
[ -d "$HERE/../../tests/web/node_modules/puppeteer-core" ] ||
  { echo "race_fps: the browser driver is missing (npm ci in tests/web)" >&2; exit 1; }
exec node "$HERE/race_fps.mjs" "$SITE" "$@"
