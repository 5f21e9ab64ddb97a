#!/usr/bin/env bash
# Installs what Nightfall needs from Debian's archive and builds it. Safe to run again.
#   ./setup.sh            install, build
#   ./setup.sh play ...   install, build, then start the game with the given arguments
#   ./setup.sh test       install, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev sqlite3 libcurl4-openssl-dev libglm-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=${BUILD_DIR:-build}
BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}
extra=()
if [ "${SANITIZE:-0}" = "1" ]; then extra+=(-DNF_SANITIZE=ON); BUILD_DIR=${BUILD_DIR}-asan; fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${extra[@]}"
cmake --build "$BUILD_DIR"

case "${1:-}" in
  play)
    shift
    exec "$BUILD_DIR/nightfall" "$@"
    ;;
  test)
    cd "$BUILD_DIR"
    if [ "${SANITIZE:-0}" = "1" ]; then
      # GCC 12's AddressSanitizer can trip over a kernel's high address randomisation: run without it.
      exec setarch "$(uname -m)" -R ctest --output-on-failure -j "$(nproc)"
    fi
    exec ctest --output-on-failure -j "$(nproc)"
    ;;
esac
