#!/usr/bin/env python3
"""Window figures of the game, read from its run report: the frame interval's
p50 and p99, the frame's work (p50 and p99), what a frame sends to the
renderer (draw calls, blend-mode and texture switches between consecutive
calls, screens of pixels covered: these do not move with the machine's load),
first interactive with a touch at the first frame, and peak RSS; each run
several times, printed as min / median / max. Needs a display (Xvfb works) and xdotool for --touch.

  bench/window/window_figures.py --scene Story_City --window 1280x720 --seconds 20 --runs 3
  bench/window/window_figures.py --start --runs 3            # first interactive after a touch
  SDL_RENDER_DRIVER=software bench/window/window_figures.py ...  # the software renderer

The machine's other load shows in these figures: compare runs made side by side.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time


def touch_when_shown(stop):
    # The player's first touch, as soon as the window is there: clicked every
    # 20 ms for a second and a half, since a click that comes before the window
    # takes input is lost.
    ids = []
    while not stop.is_set() and not ids:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Bazarcheh"], capture_output=True, text=True)
        ids = r.stdout.split()
        if not ids:
            time.sleep(0.005)
    until = time.time() + 1.5
    while ids and not stop.is_set() and time.time() < until:
        subprocess.run(["xdotool", "mousemove", "--window", ids[0], "200", "200", "click", "1"], capture_output=True)
        time.sleep(0.02)


def one_run(args, data):
    report = os.path.join(data, "report.json")
    cmd = ["/usr/bin/time", "-f", "%M", args.game, "--seed", "7", "--window", args.window, "--data-dir", data,
           "--report", report, "--seconds", str(args.seconds)]
    if args.content_dir:
        cmd += ["--content-dir", args.content_dir]
    if args.scene and not args.start:
        cmd += ["--scene", args.scene]
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    stop = threading.Event()
    toucher = threading.Thread(target=touch_when_shown, args=(stop,)) if args.start else None
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if toucher:
        toucher.start()
    _, err = p.communicate()
    stop.set()
    if toucher:
        toucher.join()
    rss_kb = int(err.strip().splitlines()[-1])
    with open(report) as f:
        r = json.load(f)
    return {
        "interval_p99_ms": r["frame_interval_ms"]["p99"],
        "frame_p50_ms": r["frame_ms"]["p50"],
        "first_interactive_ms": r["first_interactive_ms"],
        "peak_rss_mb": rss_kb / 1024.0,
        "renderer": r["renderer"],
        "frame_p99_ms": r["frame_ms"]["p99"],
        "interval_p50_ms": r["frame_interval_ms"]["p50"],
        **{"draw_" + k: v for k, v in r.get("draw_per_frame", {}).items()},
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default="build/bin/game")
    ap.add_argument("--content-dir")
    ap.add_argument("--scene", default="Story_City")
    ap.add_argument("--window", default="1280x720")
    ap.add_argument("--seconds", type=float, default=20.0)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--start", action="store_true", help="from the splash, touched at once")
    args = ap.parse_args()
    if args.start:
        args.seconds = min(args.seconds, 6.0)
    runs = []
    for _ in range(args.runs):
        with tempfile.TemporaryDirectory(prefix="window-figures-") as data:
            runs.append(one_run(args, data))
    print(f"{args.game} {'start' if args.start else args.scene} {args.window} on {runs[0]['renderer']}, {args.runs} runs of {args.seconds:g} s")
    for key in ("first_interactive_ms", "interval_p99_ms", "frame_p50_ms", "peak_rss_mb") if args.start else (
            "interval_p50_ms", "interval_p99_ms", "frame_p50_ms", "frame_p99_ms", "peak_rss_mb", "draw_calls",
            "draw_blend_switches", "draw_texture_switches", "draw_screens"):
        v = [r[key] for r in runs if key in r]
        if not v:
            continue
        print(f"  {key:22} min {min(v):8.1f}  median {statistics.median(v):8.1f}  max {max(v):8.1f}")


if __name__ == "__main__":
    sys.exit(main())
