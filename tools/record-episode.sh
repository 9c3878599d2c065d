#!/usr/bin/env bash
# Records the first episode's events by playing it: the story bot plays the
# episode from a fresh start on a copy of the content with recording on, and
# the events each checkpoint raised are written back to
# content/story/E01/CheckPoints.json (recording off again).
#
#   tools/record-episode.sh [build dir]     (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
asset=story/E01/CheckPoints.json
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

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
python3 - "$work/report.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1])).get("story") or {}
if not s.get("episode_done"):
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
