#!/usr/bin/env bash
# Builds everything with warnings as errors twice and runs every test in both:
# - Debug under AddressSanitizer and UndefinedBehaviorSanitizer, then each benchmark briefly so
#   that it stays alive;
# - RelWithDebInfo, the optimised build the player gets, where timing and the optimiser's
#   warnings differ.
# A seeded autopilot race must leave the same fingerprint in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Every C++ file as .clang-format lays it out (scripts/check-format.sh --fix formats them).
bash scripts/check-format.sh

BUILD=${SKIDLOT_TEST_BUILD_DIR:-build-test}
REL_BUILD=${SKIDLOT_REL_BUILD_DIR:-build-rel}
JOBS=${SKIDLOT_TEST_JOBS:-$(nproc)}

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/cmake/lsan.supp}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DSKIDLOT_WERROR=ON -DSKIDLOT_SANITIZE=ON -DSKIDLOT_BUILD_TESTS=ON -DSKIDLOT_BUILD_BENCH=ON
cmake --build "$BUILD" -j "$JOBS"
# The tap-window table plays every track piece at many offsets: minutes of the sanitised build's
# time for a deterministic check the optimised build below runs whole (the fingerprint at the end
# proves both builds play a race the same).
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" -E '^Pools/PlayabilityTest\.'
# ctest gives each case a process of its own; these binaries also pass run whole, as one process,
# so no test leans on a fresh process for state another left behind.
for binary in engine/test_engine ui/test_ui lot/test_lot pages/test_pages daily/test_daily; do
  "$BUILD/tests/$binary" --gtest_brief=1 >/dev/null ||
    { echo "test.sh: tests/$binary fails when run whole" >&2; exit 1; }
done

cmake -S . -B "$REL_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSKIDLOT_WERROR=ON -DSKIDLOT_SANITIZE=OFF -DSKIDLOT_BUILD_TESTS=ON -DSKIDLOT_BUILD_BENCH=OFF
cmake --build "$REL_BUILD" -j "$JOBS"
# The long-play soak runs once, in the sanitised build, where a leak or a climbing count shows.
ctest --test-dir "$REL_BUILD" --output-on-failure -j "$JOBS" -E '^soak_'

# The same seeded race, fingerprinted by each build.
fingerprint() {
  local out="$1/race-fingerprint.txt"
  rm -f "$out"
  SKIDLOT_RACE_HASH_FILE="$out" "$1/tests/race/test_race" \
    --gtest_filter='RaceDeterminismTest.*' >/dev/null
  cat "$out"
}
debug_print=$(fingerprint "$BUILD")
rel_print=$(fingerprint "$REL_BUILD")
if [ "$debug_print" != "$rel_print" ]; then
  echo "the seeded race plays differently: Debug+sanitisers $debug_print, RelWithDebInfo $rel_print" >&2
  exit 1
fi
echo "seeded race fingerprint $debug_print in both builds"

# The browser test (scripts/web-test.sh) builds the site and plays it in headless Chromium. The
# first run also builds the web libraries (scripts/web-libs.sh, about seven minutes, cached outside
# the checkout by their versions); install-deps.sh installs the toolchain. The content comes
# from the optimised build above.
if command -v emcc >/dev/null && command -v chromium >/dev/null && command -v node >/dev/null; then
  SKIDLOT_WEB_HOST_BUILD="$(cd "$REL_BUILD" && pwd)" ./scripts/web-test.sh
else
  echo "test.sh: the browser test was skipped: emscripten, chromium or node is missing" >&2
fi
