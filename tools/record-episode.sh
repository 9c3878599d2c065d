#!/usr/bin/env bash
# Records an episode's events by playing it: the story bot plays the story
# from a fresh start on a copy of the content with recording on for that
# episode, and the events each of its checkpoints raised are written back to
# the asset the episode's "Data" names in content/story/Story_City.json
# (recording off again). The episodes before it play from their own records.
#
#   tools/record-episode.sh [episode, default E01] [build dir, default build]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
episode="${1:-E01}"
build="${2:-$here/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

read -r index asset < <(python3 - "$here/content/story/Story_City.json" "$episode" <<'PY'
import json, sys
eps = json.load(open(sys.argv[1]))["Episodes"]
for i, e in enumerate(eps):
    if e.get("Name") == sys.argv[2] and e.get("Data"):
        print(i, e["Data"] + ".json")
        break
else:
    sys.exit("record-episode: story/Story_City.json has no episode '%s' with a Data asset" % sys.argv[2])
PY
)

cp -r "$here/content" "$work/content"
python3 - "$work/content/$asset" <<'PY'
import json, sys
p = sys.argv[1]
a = json.load(open(p))
a["Recording"] = True
a["Datas"] = []
json.dump(a, open(p, "w"), ensure_ascii=False, indent=2)
PY

"$build/bin/bazarcheh" --headless --autoplay --dev --seed 7 --content-dir "$work/content" --data-dir "$work/data" \
    --report "$work/report.json" || { echo "record-episode: the bot's run failed; the asset is unchanged" >&2; exit 1; }
python3 - "$work/report.json" "$index" <<'PY'
import json, sys
s = json.load(open(sys.argv[1])).get("story") or {}
if s.get("episodes_done", 0) <= int(sys.argv[2]):
    sys.exit("record-episode: the bot did not finish the episode; the asset is unchanged")
PY

python3 - "$work/content/$asset" "$here/content/$asset" <<'PY'
import json, sys
a = json.load(open(sys.argv[1]))
a["Recording"] = False
with open(sys.argv[2] + ".tmp", "w") as f:
    json.dump(a, f, ensure_ascii=False, indent=2)
    f.write("\n")
import os
os.replace(sys.argv[2] + ".tmp", sys.argv[2])
for d in a["Datas"]:
    print(f'{d["CheckPointIndex"]:>3}  {", ".join(d["Events"])}')
PY
