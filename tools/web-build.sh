#!/usr/bin/env bash
# The game for the browser: build-web/index.html with bazarcheh.js, .wasm and
# .data (the content), the films beside them, the manifest, icons and the
# service worker. Serve the folder from any static file server
# (tools/web-serve.sh); no cross-origin isolation is needed.
#
#   tools/web-build.sh            libraries from the cache (tools/web-deps.sh), then the game
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$ROOT/build-web"
OBJ="$OUT/obj"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"   # Debian's emcc imports Debian's acorn
command -v emcc >/dev/null || { echo "web-build: emcc is missing (tools/deps.sh installs Debian's emscripten)" >&2; exit 1; }

PREFIX="$("$ROOT/tools/web-deps.sh" | tail -1)"
[ -f "$PREFIX/.complete" ] || { echo "web-build: tools/web-deps.sh made no prefix" >&2; exit 1; }

if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}" CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
fi
emcmake cmake -S "$ROOT" -B "$OBJ" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWEB_DEPS_PREFIX="$PREFIX" \
  -DGAME_BENCH=OFF >/dev/null
cmake --build "$OBJ" -j "${WEB_JOBS:-$(nproc)}"

# The page.
mkdir -p "$OUT/icons"
cp "$OBJ/bin/bazarcheh.js" "$OBJ/bin/bazarcheh.wasm" "$OBJ/bin/bazarcheh.data" "$OUT/"
cp "$ROOT"/web/shell/index.html "$ROOT"/web/shell/page.js "$ROOT"/web/shell/manifest.webmanifest "$OUT/"
cp "$ROOT"/web/shell/icons/*.png "$OUT/icons/"
# Films are played by the page's own decoder, fetched by their path under content/.
(cd "$ROOT" && find content -name '*.webm' -print0 | xargs -0 -I{} install -D -m 644 {} "$OUT/{}")
# The service worker caches this version's files; a new build has a new name.
python3 "$ROOT/web/make_sw.py" "$ROOT/web/shell/sw.js" "$OUT"
echo "web-build: $OUT/index.html ($(du -sh --exclude=obj "$OUT" | cut -f1))"
