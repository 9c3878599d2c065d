#!/usr/bin/env bash
# The web build and its browser test (./test runs it): builds build-web/ (its
# libraries from the cache when present), gets playwright-core from npm when it
# is missing, and drives the system's Chromium through web/tests/browser-test.js.
# Fails, saying why, when anything it needs cannot run: it never skips.
#   tools/web-test.sh [--no-build] [size] [autoplay] [touch] [offline] [backend] [pictures]   (default: all)
# --no-build tests build-web/ as it is (./test builds it as a step of its own).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" = "--no-build" ]; then shift; else "$ROOT/tools/web-build.sh"; fi
command -v node >/dev/null || { echo "web-test: FAILED: node is missing (tools/deps.sh)" >&2; exit 1; }
if [ ! -d "$ROOT/web/tests/node_modules/playwright-core" ]; then
  command -v npm >/dev/null || { echo "web-test: FAILED: npm is missing (tools/deps.sh)" >&2; exit 1; }
  # The package alone: it never downloads a browser (the system's Chromium is used).
  (cd "$ROOT/web/tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
exec node "$ROOT/web/tests/browser-test.js" --build "$ROOT/build-web" --pictures "$ROOT/docs" "$@"
