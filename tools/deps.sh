#!/usr/bin/env bash
# Installs the Debian packages of the sets named on the command line (all
# three when none is named). A quick no-op when they are all present.
#   play   what the built game needs to run (its libraries, the fallback font)
#   build  what building the game, its tools and the back-end needs
#   dev    tests, benchmarks, sanitizers, fuzzing, a PostgreSQL server, Xvfb,
#          the desktop-file checkers, the tools that make the films, and the
#          web build with its browser test (Emscripten, Chromium, npm)
# ./run installs play and build; ./test all three.
set -euo pipefail
PLAY=(
  libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0
  libsqlite3-0 libcurl4 libnotify4 fonts-dejavu-core python3
  libavformat59 libavcodec59 libswscale6 libavutil57 libswresample4
)
BUILD=(
  build-essential cmake ninja-build pkg-config dpkg-dev
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libpq-dev libssl-dev openssl
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfreetype-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libswresample-dev
  libnotify-dev
)
DEV=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfribidi-dev myspell-fa
  postgresql ffmpeg
  xvfb xauth
  desktop-file-utils appstream
  lld ccache
  emscripten tcl chromium
)
sets=("$@")
((${#sets[@]})) || sets=(play build dev)
PKGS=()
for s in "${sets[@]}"; do
  case "$s" in
    play) PKGS+=("${PLAY[@]}") ;;
    build) PKGS+=("${BUILD[@]}") ;;
    dev) PKGS+=("${DEV[@]}") ;;
    *) echo "tools/deps.sh: unknown set '$s' (play, build, dev)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# npm comes with Node.js from some sources and as its own package from Debian's.
if [[ " ${sets[*]} " == *" dev "* ]] && ! command -v npm >/dev/null; then missing+=(npm); fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
