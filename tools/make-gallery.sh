#!/usr/bin/env bash
# The episodes' galleries: the story bot plays the story headless from a fresh
# start through every episode, a picture is taken at every checkpoint (its task
# on the board, and the first thing that happens at it), and
# docs/episode-NN-gallery.md is written for each episode (pictures in
# docs/gallery/, halved).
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
python3 - "$work/shots/shots.json" "$here/content/story/Story_City.json" "$work/report.json" "$here/docs" <<'PY'
import json, os, sys
shots = json.load(open(sys.argv[1]))
episodes = json.load(open(sys.argv[2]))["Episodes"]
story = json.load(open(sys.argv[3]))["story"]
for e, episode in enumerate(episodes):
    names = [c["Name"] for c in episode["CheckPoints"]]
    by = {}
    for s in shots:
        if s.get("episode", 0) == e:
            by.setdefault(s["checkpoint"], {})[s["kind"]] = s
    n = f"{e + 1:02d}"
    lines = [f"# Episode {e + 1} in pictures", "",
             "Made by `tools/make-gallery.sh` from the story bot's run from a fresh start through every episode",
             "(`--seed 7`, 1280x720, headless): for each checkpoint, the street once its task is on the board, its first",
             "conversation, and the scene played over the street (the photo game, a custom scene) or the shop day when it",
             f"has one. The story is told in `docs/episode-{n}.md`.", "",
             f"The whole run: {story['episodes_done']} episodes, {story['checkpoints_reached']} checkpoints reached, "
             f"{story['conversations_played']} conversations, {story['questions_answered']} topics asked, "
             f"{story['market_days']} shop days, {story['coins']} coins at the end.", ""]
    for c in sorted(by):
        k = by[c]
        task = next(iter(k.values()))["task"]
        name = names[c] if c < len(names) else str(c)
        lines += [f"## {c}. {name}", "", f"Task: {task}", ""]
        row = [f"![{name}: {kind}](gallery/{k[kind]['file']})" for kind in ("task", "talk", "scene", "shop") if kind in k]
        lines += [" ".join(row), ""]
    path = os.path.join(sys.argv[4], f"episode-{n}-gallery.md")
    open(path, "w").write("\n".join(lines))
    print(f"{path}: {sum(len(k) for k in by.values())} pictures")
PY
