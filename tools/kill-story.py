#!/usr/bin/env python3
"""Kills the story bot's run at random moments and checks what a player would lose.

The bot plays the story from the menu on one data folder; the run is
killed (SIGKILL) at a random moment, started again on the same folder, killed
again, and so on; then the last run is left to finish the episode. After every
kill and at every restart it checks, from the store and the run's log:

  - the restart plays the checkpoint the store holds (or, at the end of an
    episode, the next one's start), with exactly the events the records hold
    before it;
  - the coins in the store are the balance the run last showed;
  - companion stages and paid purchases, once in the store, stay there;
  - nothing is charged or rewarded twice over all the runs: the bread once, each
    companion stage at most once (and only if it is owned at the end), the
    episodes' rewards once each;
  - the last run finishes the episode and exits 0.

  tools/kill-story.py [--build build] [--kills 20] [--seed 7] [--window 1280x720]
Exits 1 and names the problem when a check fails.
"""
import argparse
import json
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

PLAY = re.compile(r"story: playing episode (\d+) checkpoint (\d+) with (\d+) events \[(.*)\]")
WALLET = re.compile(r"wallet: coins ([+-]\d+) = (-?\d+)")
PAID = re.compile(r"story: paid for '([^']+)' \((\d+) coins\)")
STAGE = re.compile(r"story: bought (\w+) stage (\d+) for (\d+) coins")
REWARD = re.compile(r"story: reward of (\d+) coins for '([^']+)'")


def recorded_events(content):
    """The events a street at (episode, checkpoint) starts with: every event the
    episodes before it recorded, then its own record before the checkpoint."""
    with open(os.path.join(content, "story/Story_City.json"), encoding="utf-8") as f:
        episodes = json.load(f)["Episodes"]
    assets = []
    for e in episodes:
        with open(os.path.join(content, e["Data"] + ".json"), encoding="utf-8") as f:
            assets.append(json.load(f)["Datas"])
    counts = [len(e["CheckPoints"]) for e in episodes]

    def before(pair):
        episode, c = pair
        out = []
        for i, datas in enumerate(assets[:episode + 1]):
            for d in datas:
                if i < episode or d["CheckPointIndex"] < c:
                    out.extend(d["Events"])
        return out

    def goes_on(stored, played):
        """A street opened at the last checkpoint of an episode goes on with the next one."""
        e, c = stored
        return played == (e + 1, 0) and e + 1 < len(counts) and c == counts[e] - 1

    before.goes_on = goes_on
    return before


def dump(build, data):
    out = subprocess.run([os.path.join(build, "bin/game"), "--dump-prefs", "--data-dir", data], capture_output=True, text=True)
    if out.returncode != 0:
        raise SystemExit(f"kill-story: the store could not be read: {out.stderr.strip()}")
    return json.loads(out.stdout or "{}")


def read_log(data):
    try:
        with open(os.path.join(data, "game.log"), encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(HERE, "build"))
    ap.add_argument("--content", default=os.path.join(HERE, "content"))
    ap.add_argument("--kills", type=int, default=20)
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--window", default="1280x720")
    ap.add_argument("--longest", type=float, default=0.0,
                    help="latest kill, in seconds of wall time after a start (default: as long as a whole run takes)")
    a = ap.parse_args()

    rng = random.Random(a.seed)
    before = recorded_events(a.content)
    problems = []
    started = time.time()
    if a.longest <= 0:
        # As long as the whole episode takes on this machine (and this build): kills fall all over it.
        data = tempfile.mkdtemp(prefix="kill-story-")
        t0 = time.time()
        subprocess.run([os.path.join(a.build, "bin/game"), "--headless", "--autoplay", "--seed", str(a.seed), "--data-dir", data,
                        "--window", a.window], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        a.longest = max(0.3, time.time() - t0)
        subprocess.run(["rm", "-rf", data])
        print(f"a whole run takes {a.longest:.2f} s: kills fall in its first {a.longest:.2f} s", flush=True)
    kills = 0
    runs = 0
    campaigns = 0
    # Each campaign plays the episode from a fresh folder, killed at random moments until the kills
    # are spent; the episode may end before (it is short headless): then a new campaign begins.
    while kills < a.kills or campaigns == 0:
        campaigns += 1
        k, r, p = campaign(a, rng, before, a.kills - kills)
        kills += k
        runs += r
        problems += [f"campaign {campaigns}: {x}" for x in p]
        if p:
            break
    print(f"{kills} kills over {runs} runs in {campaigns} campaigns, {time.time() - started:.1f} s")
    for p in problems:
        print("PROBLEM:", p)
    if problems:
        return 1
    print("kill-story: every restart resumed where the store stood; nothing lost or paid twice; every episode finished")
    return 0


def campaign(a, rng, before, kills_left):
    """One episode from a fresh folder; returns (kills, runs, problems)."""
    problems = []
    data = tempfile.mkdtemp(prefix="kill-story-")
    game = os.path.join(a.build, "bin/game")
    owned = set()          # store keys of stages and purchases seen owned
    charges = {}           # what was charged, over all runs: name -> count
    rewards = {}
    expected_pair = (0, 0)
    coins_before = None
    report = os.path.join(data, "report.json")
    runs = 0
    kills = 0
    finished = False
    while True:
        if runs > 20 * max(1, kills_left):
            problems.append(f"no end after {runs} runs: the runs make no progress between kills")
            break
        kill = kills < kills_left
        cmd = [game, "--headless", "--autoplay", "--seed", str(a.seed + runs), "--data-dir", data, "--window", a.window,
               "--report", report]
        # Only this run's log is read: a run killed before it opens its log must not be judged by the last one's.
        for f in (report, os.path.join(data, "game.log")):
            if os.path.exists(f):
                os.remove(f)
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        runs += 1
        if kill:
            try:
                p.wait(timeout=rng.uniform(0.05, a.longest))
            except subprocess.TimeoutExpired:
                p.send_signal(signal.SIGKILL)
                p.wait()
                kills += 1
        else:
            try:
                p.wait(timeout=300)
            except subprocess.TimeoutExpired:
                p.kill()
                problems.append("the last run did not finish in 300 s")
        log = read_log(data)
        store = dump(a.build, data)
        label = f"run {runs}" + (" (killed)" if p.returncode == -signal.SIGKILL else f" (exit {p.returncode})")

        # The restart played the checkpoint the store held, with the recorded events.
        plays = [PLAY.search(l) for l in log]
        plays = [m for m in plays if m]
        if plays:
            m = plays[0]
            pair = (int(m.group(1)), int(m.group(2)))
            events = [e for e in m.group(4).split(",") if e]
            if pair != expected_pair and not before.goes_on(expected_pair, pair):
                problems.append(f"{label}: the street started at {pair}, the store held {expected_pair}")
            if events != before(pair):
                problems.append(f"{label}: checkpoint {pair} started with {events}, the record holds {before(pair)}")
        # The coins in the store are the balance the run last showed.
        balances = [WALLET.search(l) for l in log]
        balances = [m for m in balances if m]
        coins = store.get("-Coin")
        if balances:
            shown = int(balances[-1].group(2))
            if coins != shown:
                problems.append(f"{label}: the run last showed {shown} coins, the store holds {coins}")
        elif coins_before is not None and coins != coins_before:
            problems.append(f"{label}: no change was shown, yet the coins went from {coins_before} to {coins}")
        coins_before = coins
        for line in log:
            for rx, name in ((PAID, lambda m: "buy " + m.group(1)), (STAGE, lambda m: f"stage {m.group(1)} {m.group(2)}")):
                m = rx.search(line)
                if m:
                    charges[name(m)] = charges.get(name(m), 0) + 1
            m = REWARD.search(line)
            if m:
                rewards[m.group(2)] = rewards.get(m.group(2), 0) + 1
        # What is owned stays owned.
        now_owned = {k for k, v in store.items() if v == 1 and re.search(r"(JavadBuyDone|FaridBuyDone)\d$|-Paid$|-Rewarded$", k)}
        for k in owned - now_owned:
            problems.append(f"{label}: '{k}' was owned and is gone")
        owned |= now_owned
        expected_pair = (store.get("-City_Story_CurrentEpisode", 0), store.get("-City_Story_CurrentCheckPoint", 0))
        print(f"{label:>24}: checkpoint {expected_pair}, coins {coins}, owned {sorted(k.lstrip('-') for k in now_owned)}",
              flush=True)
        if p.returncode == 0 or not kill:
            if p.returncode == 0 and os.path.exists(report):
                with open(report, encoding="utf-8") as f:
                    story = json.load(f).get("story") or {}
                finished = bool(story.get("episode_done"))
            elif p.returncode != 0:
                problems.append(f"{label}: the run failed")
            break

    for name, n in sorted(charges.items()):
        if n != 1:
            problems.append(f"'{name}' was charged {n} times")
        if name.startswith("stage "):
            who, stage = name.split()[1:3]
            key = f"-{'JavadBuyDone' if who == 'Javad' else 'FaridBuyDone'}{stage}"
            if key not in owned:
                problems.append(f"'{name}' was charged but is not owned")
    if charges.get("buy Bread", 0) != 1:
        problems.append(f"the bread was charged {charges.get('buy Bread', 0)} times, not once")
    for name, n in rewards.items():
        if n != 1:
            problems.append(f"the reward for '{name}' was paid {n} times")
    if not finished:
        problems.append("the episode was not finished")
    print(f"  campaign: {kills} kills over {runs} runs; charged {charges}; rewards {rewards}", flush=True)
    if problems:
        print(f"  data folder kept: {data}")
    else:
        subprocess.run(["rm", "-rf", data])
    return kills, runs, problems


if __name__ == "__main__":
    sys.exit(main())
