#!/usr/bin/env bash
# The web build's browser test: builds the site (./scripts/web.sh --build-only), installs the
# browser driver (puppeteer-core from npm, pointed at Debian's Chromium) and plays the site in
# headless Chromium with a phone's viewport and touch. Screenshots and the page's console go to
# build-web/browser-test/.
#
#   ./scripts/web-test.sh            the browser test
#   ./scripts/web-test.sh --bench    also the web build's figures (bench/web/)
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/web.sh --build-only
# The browser driver from npm, again only when the lock file changed since the last install.
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
   [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error) || {
    echo "web-test: npm could not install puppeteer-core (tests/web/package.json); is the npm registry reachable?" >&2
    exit 1
  }
fi
OUT=build-web/browser-test
rm -rf "$OUT"
node tests/web/browser_test.mjs build-web/site "$OUT"

if [ "${1:-}" = "--bench" ]; then
  node bench/web/web_bench.mjs build-web/site
  bench/web/race_fps.sh build-web/site
  bench/web/desktop_race_fps.sh "${SKIDLOT_WEB_HOST_BUILD:-build-web/host}"
fi
