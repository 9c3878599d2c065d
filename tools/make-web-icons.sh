#!/usr/bin/env bash
# The web page's icons (web/shell/icons) from the street's picture of our shop:
# its front on the game's dark ground, with room around it for a round mask.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
for size in 192 512; do
  inner=$((size * 3 / 4))
  convert "$ROOT/content/story/art/front_ourshop.png" -resize "${inner}x${inner}" -background '#1b1410' \
    -gravity center -extent "${size}x${size}" -strip "$ROOT/web/shell/icons/icon-$size.png"
done
