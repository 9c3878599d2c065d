#!/usr/bin/env bash
# Renders the episodes' films with the game's own renderer and encodes them
# into content/story/films/ (VP8 in WebM), each with its own sound track
# (tools/make_film_scores.py) as Vorbis.
#
# Each stage set is a pure function of time, so every picture is one short
# headless run of the game that stops at that picture's moment and writes it
# as a PNG; ffmpeg then joins them. The first episode's stage sets are built
# in scenes/story/StoryFilmStages.cpp; a later episode's film names a stage
# set written as data ("Stage" in content/story/Story_City.json).
#
#   tools/make_films.sh [build dir, default build] [episode: only its films]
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

ONLY="${2:-}"
if [ -z "$ONLY" ] || [ "$ONLY" = E01 ]; then
  film FilmStage_E01_Start 9 E01_Start
  film FilmStage_E01_End_1 5 E01_End_1
  film FilmStage_E01_End_2 5 E01_End_2
fi
# The films whose stage sets are data: stage, whole seconds, name (the file's name without .webm).
python3 - "$ROOT/content/story/Story_City.json" "$ONLY" <<'PY' | while read -r stage seconds name; do film "$stage" "$seconds" "$name"; done
import json, math, os, sys
only = sys.argv[2]
for e in json.load(open(sys.argv[1]))["Episodes"]:
    if only and e.get("Name") != only:
        continue
    for f in ([e["StartFilm"]] if "StartFilm" in e else []) + e.get("EndFilms", []):
        if f.get("Stage"):
            print(f["Stage"], math.ceil(f["Seconds"]), os.path.splitext(os.path.basename(f["File"]))[0])
PY
