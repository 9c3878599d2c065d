#!/usr/bin/env bash
# The first episode's gallery: the story bot plays the episode headless from a
# fresh start, a picture is taken at every checkpoint (its task on the board,
# and the first thing that happens at it), and docs/episode-01-gallery.md is
# written with them (pictures in docs/gallery/, halved).
#
#   tools/make-gallery.sh [build dir]     (default: build; needs ImageMagick's convert)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bin/bazarcheh" --headless --autoplay --seed 7 --window 1280x720 --data-dir "$work/data" --shots "$work/shots" \
    --report "$work/report.json"
out="$here/docs/gallery"
rm -rf "$out"
mkdir -p "$out"
for f in "$work"/shots/*.png; do convert "$f" -resize 50% -strip "$out/$(basename "$f")"; done
python3 - "$work/shots/shots.json" "$here/content/story/Story_City.json" "$work/report.json" "$here/docs/episode-01-gallery.md" <<'PY'
import json, sys
shots = json.load(open(sys.argv[1]))
names = [c["Name"] for c in json.load(open(sys.argv[2]))["Episodes"][0]["CheckPoints"]]
story = json.load(open(sys.argv[3]))["story"]
by = {}
for s in shots:
    by.setdefault(s["checkpoint"], {})[s["kind"]] = s
lines = ["# Episode 1 in pictures", "",
         "Made by `tools/make-gallery.sh` from the story bot's run (`--seed 7`, 1280x720, headless): for each checkpoint,",
         "the street once its task is on the board, its first conversation, and the scene played over the street",
         "(the photo game, the memory) or the shop day when it has one. The story is told in `docs/episode-01.md`.", "",
         f"The run: {story['checkpoints_reached']} checkpoints reached, {story['conversations_played']} conversations, "
         f"{story['questions_answered']} topics asked, {story['market_days']} shop day, {story['coins']} coins at the end.", ""]
for c in sorted(by):
    k = by[c]
    task = next(iter(k.values()))["task"]
    name = names[c] if c < len(names) else str(c)
    lines += [f"## {c}. {name}", "", f"Task: {task}", ""]
    row = [f"![{name}: {kind}](gallery/{k[kind]['file']})" for kind in ("task", "talk", "scene", "shop") if kind in k]
    lines += [" ".join(row), ""]
open(sys.argv[4], "w").write("\n".join(lines))
PY
echo "docs/episode-01-gallery.md: $(ls "$out" | wc -l) pictures"
