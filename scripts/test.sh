#!/usr/bin/env bash
# Builds everything with warnings as errors under AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, then runs each benchmark briefly so that it stays alive.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

BUILD=${SKIDLOT_TEST_BUILD_DIR:-build-test}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DSKIDLOT_WERROR=ON -DSKIDLOT_SANITIZE=ON -DSKIDLOT_BUILD_TESTS=ON -DSKIDLOT_BUILD_BENCH=ON
cmake --build "$BUILD" -j "$(nproc)"

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/cmake/lsan.supp}
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"

# The browser test (scripts/web-test.sh) builds the site and plays it in headless Chromium. Its
# libraries take about 20 minutes to build the first time (scripts/web-libs.sh, cached outside the
# checkout), too long for one run here: it runs once they are built.
if command -v emcc >/dev/null && command -v chromium >/dev/null && command -v node >/dev/null &&
   [ -f "${XDG_CACHE_HOME:-$HOME/.cache}/skidlot-web/$(scripts/web-libs.sh --key)/complete" ]; then
  ./scripts/web-test.sh
else
  echo "test.sh: the browser test was skipped: build the web libraries once with scripts/web-libs.sh" \
       "(or run ./scripts/web-test.sh, which builds them)"
fi
