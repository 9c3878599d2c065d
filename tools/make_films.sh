#!/usr/bin/env bash
# Renders the first episode's films with the game's own renderer and encodes
# them into content/story/films/ (VP8 in WebM), each with its own sound track
# (tools/make_film_scores.py) as Vorbis.
#
# Each stage set (scenes/story/StoryFilmStages.cpp) is a pure function of
# time, so every picture is one short headless run of the game that stops at
# that picture's moment and writes it as a PNG; ffmpeg then joins them.
#
#   tools/make_films.sh [build dir, default build]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
GAME="$BUILD/bin/bazarcheh"
OUT="$ROOT/content/story/films"
FPS=20
SIZE=1280x720
command -v ffmpeg >/dev/null || { echo "make_films: ffmpeg is needed (Debian package ffmpeg)" >&2; exit 1; }
[ -x "$GAME" ] || { echo "make_films: build the game first ($GAME is missing)" >&2; exit 1; }
mkdir -p "$OUT"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

film() { # stage scene, seconds, output name
  local stage="$1" seconds="$2" name="$3"
  local frames=$((seconds * FPS))
  mkdir -p "$WORK/$name"
  for ((k = 0; k < frames; k++)); do
    # The headless loop runs at 60 steps a second: picture k is step 1 + 3k.
    "$GAME" --headless --scene "$stage" --frames $((1 + k * 60 / FPS)) --window "$SIZE" --seed 1 \
      --data-dir "$WORK/data" --screenshot "$(printf '%s/%s/%04d.png' "$WORK" "$name" "$k")" >/dev/null
  done
  ffmpeg -loglevel error -y -framerate "$FPS" -i "$WORK/$name/%04d.png" -c:v libvpx -b:v 900k -crf 12 \
    -pix_fmt yuv420p -auto-alt-ref 0 -an "$WORK/$name.pictures.webm"
  python3 "$ROOT/tools/make_film_scores.py" "$WORK" "$name" >/dev/null
  # The pictures are copied as they are; the encoder's priming puts the sound's
  # first packet a few milliseconds before zero, and the pictures must keep
  # starting at zero, so negative times are kept rather than shifted.
  ffmpeg -loglevel error -y -i "$WORK/$name.pictures.webm" -i "$WORK/$name.wav" -map 0:v:0 -map 1:a:0 \
    -c:v copy -c:a libvorbis -q:a 3 -shortest -avoid_negative_ts disabled "$OUT/$name.webm"
  echo "make_films: $OUT/$name.webm ($(stat -c %s "$OUT/$name.webm") bytes, ${seconds} s at ${FPS} fps)"
}

film FilmStage_E01_Start 9 E01_Start
film FilmStage_E01_End_1 5 E01_End_1
film FilmStage_E01_End_2 5 E01_End_2
