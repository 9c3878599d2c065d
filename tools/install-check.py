#!/usr/bin/env python3
"""Installs the game from a build folder, moves the installed tree elsewhere and
plays it from there: the moved game finds its own data and nothing else, plays
the whole first episode, and refuses another version's or a partial data
folder without touching the player's store.

    tools/install-check.py --build build
"""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

APP_ID = "org.bazarcheh.Bazarcheh"


def fail(why):
    print("install-check: " + why, file=sys.stderr)
    sys.exit(1)


def run(cmd, env, timeout=600):
    return subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=timeout)


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    a = ap.parse_args()
    env = {k: v for k, v in os.environ.items() if k != "BAZARCHEH_CONTENT_DIR"}
    env["SDL_AUDIODRIVER"] = "dummy"
    work = tempfile.mkdtemp(prefix="bazarcheh-install-")
    try:
        stage = os.path.join(work, "stage")
        r = run(["cmake", "--install", a.build, "--prefix", "/usr", "--component", "game"], dict(env, DESTDIR=stage))
        if r.returncode != 0:
            fail("cmake --install failed:\n" + r.stdout + r.stderr)
        moved = os.path.join(work, "elsewhere")
        os.makedirs(moved)
        os.rename(os.path.join(stage, "usr"), os.path.join(moved, "usr"))
        usr = os.path.join(moved, "usr")
        game = os.path.join(usr, "bin", "bazarcheh")
        data = os.path.join(usr, "share", "bazarcheh")

        # What a desktop needs, where it looks for it.
        wanted = [os.path.join("bin", "validate-content"), os.path.join("lib", "bazarcheh", "bazarcheh-films.so"), os.path.join("share", "applications", APP_ID + ".desktop"),
                  os.path.join("share", "metainfo", APP_ID + ".metainfo.xml"),
                  os.path.join("share", "doc", "bazarcheh", "LICENSE"), os.path.join("share", "doc", "bazarcheh", "Amiri-OFL.txt")]
        wanted += [os.path.join("share", "icons", "hicolor", f"{s}x{s}", "apps", APP_ID + ".png") for s in (16, 32, 48, 64, 128, 256)]
        for w in wanted:
            if not os.path.isfile(os.path.join(usr, w)):
                fail("not installed: " + w)
        code = [os.path.relpath(os.path.join(d, f), data) for d, _, fs in os.walk(data) for f in fs
                if f.endswith((".cpp", ".h", ".txt")) and f != "Amiri-OFL.txt" or f == "CMakeLists.txt"]
        if code:
            fail("the data folder holds code: " + ", ".join(sorted(code)[:5]))

        # The desktop's own checkers (tools/deps.sh dev installs them).
        for checker in (["desktop-file-validate", os.path.join(usr, "share", "applications", APP_ID + ".desktop")],
                        ["appstreamcli", "validate", "--no-net", os.path.join(usr, "share", "metainfo", APP_ID + ".metainfo.xml")]):
            if shutil.which(checker[0]) is None:
                fail(checker[0] + " is not installed (tools/deps.sh dev)")
            r = run(checker, env)
            if r.returncode != 0:
                fail(" ".join(checker) + ":\n" + r.stdout + r.stderr)

        r = run([game, "--print-content-dir"], env)
        if r.returncode != 0 or r.stdout.strip() != data:
            fail(f"--print-content-dir: expected {data}, got rc {r.returncode}: {r.stdout}{r.stderr}")

        saves = os.path.join(work, "saves")
        report = os.path.join(work, "r.json")
        r = run([game, "--headless", "--autoplay", "--seed", "7", "--data-dir", saves, "--report", report], env)
        if r.returncode != 0:
            fail(f"the moved game's episode ended with {r.returncode}:\n{r.stderr[-3000:]}")
        story = json.load(open(report)).get("story", {})
        if not story.get("episode_done"):
            fail("the moved game did not play the episode to its end: " + json.dumps(story)[:500])

        # A window (SDL's dummy driver) plays the opening film through the installed film module.
        windowed = os.path.join(work, "windowed")
        r = run([game, "--autoplay", "--seed", "7", "--seconds", "10", "--data-dir", windowed], dict(env, SDL_VIDEODRIVER="dummy"))
        module = os.path.join(usr, "lib", "bazarcheh", "bazarcheh-films.so")
        log = open(os.path.join(windowed, "game.log"), encoding="utf-8", errors="replace").read()
        if r.returncode != 0 or "films: loaded " + module not in log:
            fail(f"the moved game's window did not load {module} (exit {r.returncode}):\n" + log[-3000:])

        r = run([os.path.join(usr, "bin", "validate-content")], env)
        if r.returncode != 0:
            fail("validate-content on the installed data:\n" + r.stdout[-2000:] + r.stderr[-2000:])

        # Another version's data, then a partial copy: refused before the store is opened.
        stores = sorted(os.listdir(saves))
        before = {f: digest(os.path.join(saves, f)) for f in stores if os.path.isfile(os.path.join(saves, f))}
        with open(os.path.join(data, "VERSION"), "w") as f:
            f.write("0.0.1\n")
        shutil.rmtree(os.path.join(data, "menu"))
        r = run([game, "--headless", "--seconds", "1", "--data-dir", saves], env)
        if r.returncode != 2:
            fail(f"another version's partial data: exit {r.returncode}, expected 2:\n{r.stderr}")
        for fragment in (data + " (beside the executable): the data of version '0.0.1'", "menu missing"):
            if fragment not in r.stderr:
                fail(f"the refusal does not say '{fragment}':\n{r.stderr}")
        after = {f: digest(os.path.join(saves, f)) for f in sorted(os.listdir(saves)) if os.path.isfile(os.path.join(saves, f))}
        if after != before:
            fail("the refused start changed the data folder: " + ", ".join(sorted(set(after.items()) ^ set(before.items()))[:5]))
        print("install-check: the moved installation plays the episode and refuses damaged data; " + str(len(wanted)) + " desktop files in place")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
