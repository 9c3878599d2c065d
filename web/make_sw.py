#!/usr/bin/env python3
"""Writes the service worker of a web build: the list of the page's files and
a cache name taken from their contents, so a new build replaces the old cache."""
import hashlib
import json
import os
import sys


def main() -> int:
    template, out = sys.argv[1], sys.argv[2]
    files = []
    digest = hashlib.sha256()
    for base, dirs, names in os.walk(out):
        dirs[:] = sorted(d for d in dirs if d != "obj")
        for name in sorted(names):
            path = os.path.join(base, name)
            rel = os.path.relpath(path, out)
            if rel == "sw.js":
                continue
            files.append("./" + rel.replace(os.sep, "/"))
            with open(path, "rb") as f:
                digest.update(rel.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    files.sort()
    files.insert(0, "./")
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("__BUILD_ID__", digest.hexdigest()[:16]).replace("__FILES__", json.dumps(files, indent=1))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
