#!/usr/bin/env bash
# Serves build-web/ on loopback and prints the address.
#   tools/web-serve.sh [port]     (default 8000)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
PORT="${1:-8000}"
[ -f "$ROOT/build-web/index.html" ] || { echo "web-serve: no build-web/index.html (run tools/web-build.sh)" >&2; exit 1; }
echo "http://127.0.0.1:$PORT/index.html"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$ROOT/build-web"
