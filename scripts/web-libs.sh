#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2 with its mixer, image and ttf parts, FreeType,
# Bullet, SQLite, GMP) with emscripten from Debian's source packages, once, into a cache folder
# outside the checkout. The folder's name is a hash of the compiler's version, the packages'
# versions and this script, so a change to any of them builds a fresh set and every later build
# (and CI run) reuses it. Prints the prefix (include/, lib/) as its last line.
#
#   scripts/web-libs.sh            build what is missing, print the prefix
#   scripts/web-libs.sh --key      print the cache key only
set -euo pipefail

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emcc's optimiser needs Debian's acorn
JOBS="${JOBS:-$(nproc)}"  # as many jobs as this machine (or its CPU set) has cores
SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer bullet sqlite3 gmp)
# Header-only libraries the game compiles against, copied from the host's packages.
HEADER_PACKAGES=(libglm-dev nlohmann-json3-dev libtinygltf-dev)

command -v emcc >/dev/null || { echo "web-libs: emcc not found (scripts/install-deps.sh installs emscripten)" >&2; exit 1; }

source_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1
}

describe() {
  emcc --version | head -1
  for p in "${SOURCES[@]}"; do
    local v
    v="$(source_version "$p")"
    [ -n "$v" ] || { echo "web-libs: no source package $p (a deb-src entry is needed: scripts/install-deps.sh adds it)" >&2; exit 1; }
    echo "$p $v"
  done
  for p in "${HEADER_PACKAGES[@]}"; do dpkg-query -W -f='${Package} ${Version}\n' "$p"; done
  sha256sum "$0" | cut -d' ' -f1
}

DESCRIPTION="$(describe)"
KEY="$(printf '%s\n' "$DESCRIPTION" | sha256sum | cut -c1-16)"
if [ "${1:-}" = "--key" ]; then echo "$KEY"; exit 0; fi

CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/skidlot-web/$KEY"
PREFIX="$CACHE/prefix"
mkdir -p "$CACHE"
exec 9>"$CACHE/.lock"
flock 9  # two builds at once wait for one set of libraries
if [ -f "$CACHE/complete" ]; then echo "$PREFIX"; exit 0; fi

rm -rf "$PREFIX" "$CACHE/src" "$CACHE/build" "$CACHE/logs"
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$CACHE/src" "$CACHE/build" "$CACHE/logs"
printf '%s\n' "$DESCRIPTION" >"$CACHE/versions.txt"

# step NAME COMMAND...: runs a step with its output in logs/NAME.log, shown when it fails.
step() {
  local name="$1"; shift
  local start=$SECONDS
  if ! "$@" >"$CACHE/logs/$name.log" 2>&1; then
    tail -40 "$CACHE/logs/$name.log" >&2
    echo "web-libs: $name failed (log: $CACHE/logs/$name.log)" >&2
    exit 1
  fi
  echo "web-libs: $name done in $((SECONDS - start)) s" >&2
}

source_dir() {  # the unpacked folder whose name starts with the pattern
  find "$CACHE/src" -mindepth 1 -maxdepth 1 -type d -name "$1" | head -1
}

for p in "${SOURCES[@]}"; do
  (cd "$CACHE/src" && apt-get source -qq "$p" >"$CACHE/logs/source-$p.log" 2>&1) || {
    cat "$CACHE/logs/source-$p.log" >&2; echo "web-libs: apt-get source $p failed" >&2; exit 1; }
done

CMAKE_COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX")

cmake_lib() {  # NAME SOURCE_DIR [cmake options...]
  local name="$1" src="$2"; shift 2
  emcmake cmake -S "$src" -B "$CACHE/build/$name" "${CMAKE_COMMON[@]}" "$@" &&
    cmake --build "$CACHE/build/$name" -j"$JOBS" && cmake --install "$CACHE/build/$name"
}

step SDL2 cmake_lib SDL2 "$(source_dir 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
step freetype cmake_lib freetype "$(source_dir 'freetype-*')" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
step SDL2_ttf cmake_lib SDL2_ttf "$(source_dir 'libsdl2-ttf-*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF
step SDL2_image cmake_lib SDL2_image "$(source_dir 'libsdl2-image-*')" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_SAMPLES=OFF
step SDL2_mixer cmake_lib SDL2_mixer "$(source_dir 'libsdl2-mixer-*')" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SAMPLES=OFF
step bullet cmake_lib bullet "$(source_dir 'bullet-*')" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF

sqlite() {  # the amalgamation, made by the host's configure and tclsh, compiled without threads
  local src
  src="$(source_dir 'sqlite3-*')"
  cd "$src" && ./configure >/dev/null && make sqlite3.c &&
    emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION &&
    emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$PREFIX/include/"
}
step sqlite sqlite

gmp() {  # with its C++ class; Debian's source has no doc/, which configure still lists
  local src
  src="$(source_dir 'gmp-*')"
  mkdir -p "$src/doc"
  [ -f "$src/doc/Makefile.in" ] || printf 'all:\ninstall:\ncheck:\nclean:\ndistclean:\n\trm -f Makefile\n' >"$src/doc/Makefile.in"
  cd "$src" && emconfigure ./configure --host=none --disable-assembly --enable-cxx --disable-shared \
    --enable-static --prefix="$PREFIX" CFLAGS=-O2 CXXFLAGS=-O2 && emmake make -j"$JOBS" && emmake make install
}
step gmp gmp

headers() {
  cp -r /usr/include/glm /usr/include/nlohmann /usr/include/tiny_gltf.h "$PREFIX/include/"
}
step headers headers

rm -rf "$CACHE/src" "$CACHE/build"
touch "$CACHE/complete"
echo "$PREFIX"
