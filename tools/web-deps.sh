#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer,
# FreeType, SQLite) for WebAssembly from Debian's own source packages, with Debian's
# Emscripten. Emscripten's ports would download sources from elsewhere; these come
# from the same archive as the rest of the machine.
#
# The result is a prefix outside the clone, named by the Emscripten version, the
# source package versions and this script's own text, so a fresh clone on the same
# machine finds it again and a changed recipe builds anew:
#   ~/.cache/bazarcheh/web-deps/<key>/{include,lib,...}
# The script prints that prefix as its last line. Private apt configuration: the
# machine's sources stay as they are; the deb-src lists live in the cache too.
#
#   tools/web-deps.sh            build what is missing, print the prefix
#   tools/web-deps.sh --refresh  read the archive's source lists again first
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
CACHE="${BAZARCHEH_CACHE:-$HOME/.cache/bazarcheh}"
APT_DIR="$CACHE/apt"
JOBS="${WEB_JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"   # Debian's emcc imports Debian's acorn

PACKAGES=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3)

say() { echo "web-deps: $*" >&2; }
die() { echo "web-deps: $*" >&2; exit 1; }

command -v emcc >/dev/null || die "emcc is missing (tools/deps.sh installs Debian's emscripten package)"
command -v dpkg-source >/dev/null || die "dpkg-source is missing (tools/deps.sh installs dpkg-dev)"

# --- private apt configuration with the deb-src entries --------------------------
mkdir -p "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
cat > "$APT_DIR/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $codename-security main
EOF
APT_OPTS=(-o "Dir::Etc::SourceList=$APT_DIR/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
          -o "Dir::State::Lists=$APT_DIR/lists" -o "Dir::Cache=$APT_DIR/cache" -o "APT::Sandbox::User=root")
if [ "${1:-}" = "--refresh" ] || ! ls "$APT_DIR"/lists/*Sources* >/dev/null 2>&1; then
  say "reading Debian's source lists"
  apt-get "${APT_OPTS[@]}" update >&2 || die "apt-get update with the private deb-src configuration failed"
fi

# The newest version of each source package the lists know.
declare -A VERSION
for p in "${PACKAGES[@]}"; do
  v="$(apt-cache "${APT_OPTS[@]}" showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)"
  [ -n "$v" ] || die "Debian's source lists know no package $p"
  VERSION[$p]="$v"
done

emver="$(emcc --version | sed -n '1s/.*) \([0-9.]*\).*/\1/p')"
[ -n "$emver" ] || emver="$(emcc -dumpversion)"
recipe="$( { for p in "${PACKAGES[@]}"; do echo "$p=${VERSION[$p]}"; done; cat "$0"; } | sha256sum | cut -c1-12)"
PREFIX="$CACHE/web-deps/emcc-$emver-$recipe"
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

say "building into $PREFIX"
WORK="$CACHE/web-deps/src-$recipe"
rm -rf "$PREFIX" "$WORK"
mkdir -p "$PREFIX" "$WORK"
for p in "${PACKAGES[@]}"; do echo "$p ${VERSION[$p]}" >> "$PREFIX/versions.txt"; done

fetch() { # package -> prints the unpacked source folder
  local p="$1" v="${VERSION[$1]}"
  (cd "$WORK" && apt-get "${APT_OPTS[@]}" source --only-source "$p=$v" >&2) ||
    die "apt-get source $p=$v failed"
  local upstream="${v#*:}"; upstream="${upstream%-*}"
  local d
  d="$(find "$WORK" -maxdepth 1 -mindepth 1 -type d -name "$p-${upstream}*" | head -1)"
  [ -n "$d" ] || d="$(find "$WORK" -maxdepth 1 -mindepth 1 -type d -newer "$PREFIX/versions.txt" | head -1)"
  [ -n "$d" ] || die "cannot find the unpacked source of $p"
  echo "$d"
}

CFLAGS_WEB="-O2"
cmake_build() { # source folder, then options
  local src="$1"; shift
  local b="$src/build-web"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_C_FLAGS="$CFLAGS_WEB" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$b" -j "$JOBS" >&2
  cmake --install "$b" >&2
}

# SDL2: no threads (no SharedArrayBuffer without cross-origin isolation).
src="$(fetch libsdl2)"
cmake_build "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF

# FreeType with nothing optional: the game draws one TrueType font.
src="$(fetch freetype)"
cmake_build "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# SDL2_ttf without HarfBuzz: our own shaper hands it Persian in display order.
src="$(fetch libsdl2-ttf)"
cmake_build "$src" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_INSTALL=ON \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -Dfreetype_DIR="$PREFIX/lib/cmake/freetype"

# SDL2_image, PNG only, decoded by its built-in stb_image (no libpng or zlib needed).
src="$(fetch libsdl2-image)"
cmake_build "$src" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_BMP=ON \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_INSTALL=ON \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"

# SDL2_mixer: WAVE (the game's sounds) and Ogg Vorbis through its built-in stb_vorbis.
src="$(fetch libsdl2-mixer)"
cmake_build "$src" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_INSTALL=ON \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"

# SQLite: the amalgamation made by the host's tools from Debian's full source tree,
# then compiled for the web without threads or memory-mapped files.
src="$(fetch sqlite3)"
if [ ! -f "$src/sqlite3.c" ]; then
  command -v tclsh >/dev/null || die "tclsh is missing (tools/deps.sh installs tcl): SQLite's amalgamation needs it"
  mkdir -p "$src/build-host"
  (cd "$src/build-host" && ../configure --disable-tcl >&2 && make -j "$JOBS" sqlite3.c >&2)
  amal="$src/build-host"
else
  amal="$src"
fi
mkdir -p "$PREFIX/include" "$PREFIX/lib"
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -DSQLITE_OMIT_DEPRECATED -c "$amal/sqlite3.c" -o "$WORK/sqlite3.o" >&2
emar rcs "$PREFIX/lib/libsqlite3.a" "$WORK/sqlite3.o"
cp "$amal/sqlite3.h" "$PREFIX/include/"

# nlohmann-json is headers only: Debian's copy, installed by tools/deps.sh.
[ -d /usr/include/nlohmann ] || die "/usr/include/nlohmann is missing (tools/deps.sh installs nlohmann-json3-dev)"
cp -r /usr/include/nlohmann "$PREFIX/include/"

rm -rf "$WORK"
touch "$PREFIX/.complete"
say "done"
echo "$PREFIX"
