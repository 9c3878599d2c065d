#!/usr/bin/env python3
"""Where a run's memory goes: the game is started with the given options, its
/proc/<pid>/smaps is read every 50 ms, and at the sample with the most resident
memory the resident kilobytes are summed by what they belong to (the
executable, the shared libraries, the heap and other anonymous memory) and by
file. Prints the peak (VmHWM), the split and the biggest
holders. Runs with a window need a display (Xvfb works).

  bench/memory/memory_figures.py -- --headless --autoplay --seed 7
  bench/memory/memory_figures.py -- --scene Story_City --seconds 20 --window 1280x720
  bench/memory/memory_figures.py --top 40 -- --headless --seconds 600

A data folder of its own is made for each run (--data-dir), so the player's
store is never touched. Library pages a run shares with other processes count
in its resident memory too, as they do in its peak.
"""
import argparse
import collections
import os
import subprocess
import sys
import tempfile
import time


def sample(pid):
    """Resident kB by mapping name, and VmHWM in kB; None once the process is gone."""
    by_name = collections.Counter()
    name = ""
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                head = line.split(None, 1)[0]
                if "-" in head and not head.endswith(":"):
                    parts = line.split(None, 5)
                    name = parts[5].strip() if len(parts) > 5 else "[anonymous]"
                elif head == "Rss:":
                    by_name[name] += int(line.split()[1])
        with open(f"/proc/{pid}/status") as f:
            hwm = next(int(l.split()[1]) for l in f if l.startswith("VmHWM:"))
    except (FileNotFoundError, ProcessLookupError, StopIteration):
        return None
    return by_name, hwm


def kind(name, exe):
    if name == exe:
        return "executable"
    if name in ("[heap]", "[anonymous]") or name.startswith("[anon"):
        return "heap and anonymous"
    if name.startswith("["):
        return "stack and kernel"
    if ".so" in os.path.basename(name):
        return "shared libraries"
    return "other files"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default="build/bin/bazarcheh")
    ap.add_argument("--top", type=int, default=25, help="how many holders to list")
    ap.add_argument("game_args", nargs=argparse.REMAINDER, help="after --: the game's options")
    args = ap.parse_args()
    game_args = [a for a in args.game_args if a != "--"] if args.game_args[:1] == ["--"] else args.game_args
    exe = os.path.realpath(args.game)
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    with tempfile.TemporaryDirectory(prefix="memory-figures-") as data:
        p = subprocess.Popen([exe, "--data-dir", data, *game_args], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        peak, peak_total, hwm, samples = collections.Counter(), 0, 0, 0
        while p.poll() is None:
            s = sample(p.pid)
            if s is not None:
                by_name, hwm = s
                samples += 1
                total = sum(by_name.values())
                if total > peak_total:
                    peak, peak_total = by_name, total
            time.sleep(0.05)
    if samples == 0:
        print("memory-figures: the game ended before it could be read", file=sys.stderr)
        return 1
    print(f"{args.game} {' '.join(game_args)}: exit {p.returncode}, {samples} samples")
    print(f"  peak resident (VmHWM)  {hwm / 1024:7.1f} MB")
    print(f"  at the largest sample  {peak_total / 1024:7.1f} MB")
    kinds = collections.Counter()
    for name, kb in peak.items():
        kinds[kind(name, exe)] += kb
    for k, kb in kinds.most_common():
        print(f"    {k:22} {kb / 1024:7.1f} MB")
    print(f"  the {args.top} biggest holders at that sample:")
    for name, kb in peak.most_common(args.top):
        print(f"    {kb / 1024:7.2f} MB  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
