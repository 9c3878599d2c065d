#!/usr/bin/env python3
"""Fails when an #include crosses the layers the wrong way.

The tree: app -> scenes -> game -> engine, and backends -> engine. Inside
engine/ and game/ the folders are ordered bottom-up by engine/layers.txt and
game/layers.txt; a folder may include its own headers and those of folders
listed above it. Tests, benchmarks and fuzz targets may include anything.

Usage: tools/check_layers.py [ROOT]    (ROOT defaults to the repository)
       tools/check_layers.py --self-test
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".hpp", ".cpp", ".cc")
# Which top-level folders each top-level folder may include.
MAY_INCLUDE = {
    "engine": {"engine"},
    "backends": {"engine", "backends"},
    "game": {"engine", "game"},
    "scenes": {"engine", "game", "scenes"},
    "app": {"engine", "backends", "game", "scenes", "app"},
}
ORDERED = ("engine", "game")  # folders whose subfolders are layered by <folder>/layers.txt
PEERS_APART = ("backends", "app")  # their subfolders are separate: one may not include another


def read_order(root, top):
    path = os.path.join(root, top, "layers.txt")
    with open(path, encoding="utf-8") as f:
        names = [ln.strip() for ln in f if ln.strip() and not ln.lstrip().startswith("#")]
    return {name: i for i, name in enumerate(names)}


def problems(root):
    orders = {top: read_order(root, top) for top in ORDERED}
    found = []
    for top in MAY_INCLUDE:
        base = os.path.join(root, top)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                parts = rel.split("/")
                sub = parts[1] if len(parts) > 2 else None
                if top in orders and sub is not None and sub not in orders[top]:
                    found.append(f"{rel}: {top}/{sub} is not listed in {top}/layers.txt")
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    for lineno, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m or "/" not in m.group(1):
                            continue  # a header of the same folder
                        target = m.group(1)
                        tparts = target.split("/")
                        ttop = tparts[0]
                        where = f"{rel}:{lineno}: {target}"
                        if ttop not in MAY_INCLUDE:
                            continue  # a third-party header
                        if ttop not in MAY_INCLUDE[top]:
                            found.append(f"{where}: {top} may not include {ttop} (allowed: {', '.join(sorted(MAY_INCLUDE[top]))})")
                            continue
                        if ttop != top or sub is None or len(tparts) < 3:
                            continue
                        tsub = tparts[1]
                        if top in orders:
                            order = orders[top]
                            if tsub not in order:
                                found.append(f"{where}: {top}/{tsub} is not listed in {top}/layers.txt")
                            elif order[tsub] > order[sub]:
                                found.append(f"{where}: {top}/{sub} may not include {top}/{tsub}, a layer above it ({top}/layers.txt)")
                        elif top in PEERS_APART and tsub != sub:
                            found.append(f"{where}: {top}/{sub} may not include {top}/{tsub}")
    return found


def self_test():
    # One wrong include per rule, and a right one that must pass.
    cases = {
        "engine/core/A.h": ('#include "game/ui/X.h"', "engine may not include game"),
        "engine/core/B.h": ('#include "engine/render/Y.h"', "engine/core may not include engine/render"),
        "backends/sdl/C.h": ('#include "scenes/Content.h"', "backends may not include scenes"),
        "backends/sdl/D.h": ('#include "backends/sqlite/Z.h"', "backends/sdl may not include backends/sqlite"),
        "game/services/E.h": ('#include "game/economy/W.h"', "game/services may not include game/economy"),
        "game/ui/F.h": ('#include "app/game/V.h"', "game may not include app"),
        "game/nowhere/G.h": ('#include "engine/core/Log.h"', "game/nowhere is not listed"),
        "scenes/story/H.h": ('#include "app/game/Options.h"', "scenes may not include app"),
        "game/market/Fine.h": ('#include "game/economy/W.h"\n#include "engine/ui/Text.h"\n#include <vector>', None),
    }
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "engine"))
        os.makedirs(os.path.join(root, "game"))
        with open(os.path.join(root, "engine", "layers.txt"), "w") as f:
            f.write("# bottom first\ncore\nrender\nui\n")
        with open(os.path.join(root, "game", "layers.txt"), "w") as f:
            f.write("ui\nservices\neconomy\nmarket\n")
        for rel, (text, _) in cases.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w") as f:
                f.write(text + "\n")
        found = problems(root)
    failed = False
    for rel, (_, expected) in cases.items():
        hits = [p for p in found if p.startswith(rel + ":")]
        if expected is None and hits:
            print(f"self-test: {rel} was reported: {hits}")
            failed = True
        if expected is not None and not any(expected in h for h in hits):
            print(f"self-test: {rel} should report '{expected}', got {hits}")
            failed = True
    print("layering check self-test: " + ("FAILED" if failed else "ok"))
    return 1 if failed else 0


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = problems(root)
    for p in found:
        print(p)
    if found:
        print(f"layering check: {len(found)} include(s) cross the layers the wrong way")
        return 1
    print("layering check: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
