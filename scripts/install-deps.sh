#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test.
# Safe to run again: it asks apt only for packages that are missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev sqlite3 libgmp-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev
  libepoxy-dev libglm-dev libbullet-dev libtinygltf-dev
  libgl1-mesa-dri libegl-mesa0
  fonts-liberation2 fonts-wqy-microhei fonts-dejavu-core
  libvorbis-dev
  libgtest-dev libbenchmark-dev clang-format
  sox
  xvfb xauth
  # The web build: the compiler, the library sources it builds from, a browser for its test,
  # the font subsetter.
  emscripten dpkg-dev tcl chromium python3-fonttools
)
# npm for the browser test's driver; some machines carry node and npm in one package of their own.
command -v npm >/dev/null || PACKAGES+=(npm)

# The web build compiles its libraries from Debian's source packages.
SRC_LIST=/etc/apt/sources.list.d/skidlot-deb-src.sources

need_update=""
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  # From the same archive, release and keyring as the machine's own Debian entry (a mirror stays
  # the mirror).
  entry=$(bash "$(dirname "$0")/deb-src-entry.sh")
  printf '%s\n' "$entry" | $SUDO tee "$SRC_LIST" >/dev/null
  need_update=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  [ -z "$need_update" ] || $SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
  exit 0
fi

echo "Installing: ${missing[*]}"
$SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
