#!/usr/bin/env python3
"""Kills the story bot's run at random moments and checks what a player would lose.

The bot plays the story from the menu on one data folder; the run is
killed (SIGKILL) at a random moment, started again on the same folder, killed
again, and so on; then the last run is left to finish the episode. After every
kill and at every restart it checks, from the store and the run's log:

  - the restart plays the checkpoint the store holds (or, at the end of an
    episode, the next one's start), with exactly the events the records hold
    before it, then the optional events (a talk the story does not need,
    recorded at no checkpoint) the store holds as had;
  - the coins in the store are the balance the run last showed;
  - companion stages and paid purchases, once in the store, stay there;
  - nothing is charged or rewarded twice over all the runs: the bread once, each
    companion stage at most once (and only if it is owned at the end), the
    episodes' rewards once each;
  - the last run finishes the episode and exits 0.

  tools/kill-story.py [--build build] [--kills 20] [--seed 7] [--window 1280x720]

With --each-commit, it kills instead right after each commit the store makes
in a whole run (GAME_KILL_AFTER_COMMIT=k, for k = 1, 2, ... until a run ends
by itself), each from a fresh folder, and resumes that folder to the end:

  - the file passes PRAGMA integrity_check after the kill;
  - the coins are never negative, and the store's coins are the balance the
    killed run last showed, or that balance changed by the one commit it made
    unseen, which then stored its item (or reward, or worked day) with it;
  - the stored pair is the last one the killed run reached or the next one,
    and the resumed run starts from it;
  - every payment and reward applied once over both runs; the episode ends.

With --stride n only every n-th commit is killed (from an offset the seed picks).

With --replay-each-commit, it plays the whole story once, then replays its first
episode from the menu's chapter page (--autoplay-replay 1) on copies of that
folder, killed right after each commit the replay run makes, and resumes each
with a normal run:

  - the store outside the replay's own keys is exactly the finished story's,
    after the kill, after the resumed run and after a replay left to its end;
  - the resumed run starts the street at the real position, and leaves the
    store as the same run leaves it on the finished folder without a replay
    (the replay's keys gone once it has passed the menu).

Exits 1 and names the problem when a check fails.
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import signal
import sqlite3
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
    optional = []
    for e in episodes:
        with open(os.path.join(content, e["Data"] + ".json"), encoding="utf-8") as f:
            asset = json.load(f)
        assets.append(asset["Datas"])
        optional.append(asset.get("Optional", []))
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

    def started_right(pair, events, store):
        """The record before the checkpoint, then optional events (which belong to no
        checkpoint) the player had: each one the store holds as had, in the list's order.
        The store is read after the run, so it may hold some had after the start too."""
        recorded = before(pair)
        if events[:len(recorded)] != recorded:
            return False
        had = [o for opts in optional[:pair[0] + 1] for o in opts if store.get(f"-City_Story_Had_{o.strip().lower()}") == 1]
        extra = events[len(recorded):]
        return extra == [o for o in had if o in extra]

    before.goes_on = goes_on
    before.started_right = started_right
    return before


def dump(build, data):
    out = subprocess.run([os.path.join(build, "bin/bazarcheh"), "--dump-prefs", "--data-dir", data], capture_output=True, text=True)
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
    ap.add_argument("--each-commit", action="store_true", help="kill right after each commit of a whole run instead")
    ap.add_argument("--replay-each-commit", action="store_true",
                    help="kill a replay of the first episode right after each of its commits instead")
    ap.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    ap.add_argument("--stride", type=int, default=1, help="with --each-commit: kill after every n-th commit only")
    a = ap.parse_args()
    if a.each_commit:
        return each_commit(a)
    if a.replay_each_commit:
        return replay_each_commit(a)

    rng = random.Random(a.seed)
    before = recorded_events(a.content)
    problems = []
    started = time.time()
    if a.longest <= 0:
        # As long as the whole episode takes on this machine (and this build): kills fall all over it.
        data = tempfile.mkdtemp(prefix="kill-story-")
        t0 = time.time()
        subprocess.run([os.path.join(a.build, "bin/bazarcheh"), "--headless", "--autoplay", "--seed", str(a.seed), "--data-dir", data,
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
    game = os.path.join(a.build, "bin/bazarcheh")
    owned = set()          # store keys of stages and purchases seen owned
    charges = {}           # what was charged, over all runs: name -> count
    rewards = {}
    expected_pair = (0, 0)
    coins_before = None
    day_before = None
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
            if not before.started_right(pair, events, store):
                problems.append(f"{label}: checkpoint {pair} started with {events}, the record holds {before(pair)} "
                                "and the optional events the store holds")
        # The coins in the store are the balance the run last showed, or, for a run killed between a
        # commit and its log line, that balance moved by the one commit it made unseen, which stored
        # what the coins paid for (a purchase, a stage, a reward or the worked day) with them.
        balances = [WALLET.search(l) for l in log]
        balances = [m for m in balances if m]
        coins = store.get("-Coin")
        if balances:
            shown = int(balances[-1].group(2))
            if coins != shown and not (p.returncode == -signal.SIGKILL and one_unseen_commit(store, log, owned,
                                                                                             day_before, coins - shown)):
                problems.append(f"{label}: the run last showed {shown} coins, the store holds {coins}")
        elif coins_before is not None and coins != coins_before:
            problems.append(f"{label}: no change was shown, yet the coins went from {coins_before} to {coins}")
        coins_before = coins
        day_before = store.get(DAY_KEY)
        for line in log:
            for rx, name in ((PAID, lambda m: "buy " + m.group(1)), (STAGE, lambda m: f"stage {m.group(1)} {m.group(2)}")):
                m = rx.search(line)
                if m:
                    charges[name(m)] = charges.get(name(m), 0) + 1
            m = REWARD.search(line)
            if m:
                rewards[m.group(2)] = rewards.get(m.group(2), 0) + 1
        # What is owned stays owned.
        now_owned = {k for k, v in store.items() if v == 1 and re.search(r"^-\w+BuyDone\d+$|-Paid$|-Rewarded$", k)}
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
            key = f"-{who}BuyDone{stage}"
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



def one_unseen_commit(store, log, owned, day_before, delta):
    """Whether a move of `delta` coins the run never logged is one commit that stored what it moved for."""
    said = set(priced(log))
    new = [k for k, v in store.items() if v == 1 and k not in owned and k not in said
           and re.search(r"^-\w+BuyDone\d+$|-Paid$|-Rewarded$", k)]
    day = store.get(DAY_KEY) == 1 and day_before != 1
    if len(new) + (1 if day else 0) != 1:
        return False
    if day:
        return delta > 0
    return delta > 0 if new[0].endswith("-Rewarded") else delta < 0

REACH = re.compile(r"story: playing episode (\d+) checkpoint (\d+)|StoryData: reached episode (\d+) checkpoint (\d+)")
DAY_KEY = "-StoryShopDayWorked"


def run_game(a, data, seed, kill_after=None, timeout=300, extra=()):
    env = dict(os.environ)
    env.pop("GAME_KILL_AFTER_COMMIT", None)
    if kill_after is not None:
        env["GAME_KILL_AFTER_COMMIT"] = str(kill_after)
    log = os.path.join(data, "game.log")
    if os.path.exists(log):
        os.remove(log)
    report = os.path.join(data, "report.json")
    if os.path.exists(report):
        os.remove(report)
    cmd = [os.path.join(a.build, "bin/bazarcheh"), "--headless", "--autoplay", "--seed", str(seed), "--data-dir", data,
           "--window", a.window, "--report", report, *extra]
    try:
        p = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, timeout=timeout)
        rc = p.returncode
    except subprocess.TimeoutExpired:
        rc = None
    done = False
    if rc == 0 and os.path.exists(report):
        with open(report, encoding="utf-8") as f:
            done = bool((json.load(f).get("story") or {}).get("episode_done"))
    return rc, read_log(data), done


def priced(log):
    """What a clean run pays and is paid: store key -> coins it moves."""
    out = {}
    for line in log:
        m = PAID.search(line)
        if m:
            out[f"-Buy_{m.group(1)}-Paid"] = -int(m.group(2))
        m = STAGE.search(line)
        if m:
            out[f"-{m.group(1)}BuyDone{m.group(2)}"] = -int(m.group(3))
        m = REWARD.search(line)
        if m:
            out[f"-{m.group(2)}-Rewarded"] = int(m.group(1))
    return out


def pairs_reached(log):
    out = []
    for line in log:
        m = REACH.search(line)
        if m:
            g = m.groups()
            out.append((int(g[0] or g[2]), int(g[1] or g[3])))
    return out


def one_kill(a, k, prices, order, goes_on):
    """Kills a fresh run right after its k-th commit and resumes it; (ended by itself, problems)."""
    data = tempfile.mkdtemp(prefix=f"kill-commit-{k}-")
    problems = []
    try:
        rc, log, _ = run_game(a, data, a.seed, kill_after=k)
        if rc == 0:
            return True, []
        label = f"kill after commit {k}"
        if rc != -signal.SIGKILL:
            return False, [f"{label}: the run ended with {rc}, not by the kill"]
        db = os.path.join(data, "prefs.sqlite")
        con = sqlite3.connect(db)
        try:
            check = [r[0] for r in con.execute("PRAGMA integrity_check")]
        finally:
            con.close()
        if check != ["ok"]:
            problems.append(f"{label}: integrity_check says {check}")
        store = dump(a.build, data)
        coins = store.get("-Coin", 1000)
        if coins < 0:
            problems.append(f"{label}: the store holds {coins} coins")
        shown = [WALLET.search(l) for l in log]
        shown = [m for m in shown if m]
        last = int(shown[-1].group(2)) if shown else 1000
        logged = set(priced(log)) & set(prices)
        unseen = [key for key in prices if store.get(key) == 1 and key not in logged]
        if len(unseen) > 1:
            problems.append(f"{label}: {unseen} are stored but the run never said so: more than the one commit in flight")
        if coins != last:
            # The one commit the run made unseen moved the coins: it must have stored what they paid for.
            delta = coins - last
            if unseen and prices[unseen[0]] != delta:
                problems.append(f"{label}: the coins moved by {delta} with '{unseen[0]}', which moves {prices[unseen[0]]}")
            elif not unseen and not (delta > 0 and store.get(DAY_KEY) == 1):
                problems.append(f"{label}: the coins went from {last} to {coins} with nothing stored for it")
        elif unseen:
            problems.append(f"{label}: '{unseen[0]}' is stored, yet the coins did not move")
        pair = (store.get("-City_Story_CurrentEpisode", 0), store.get("-City_Story_CurrentCheckPoint", 0))
        reached = pairs_reached(log)
        if reached:
            at = reached[-1]
            nxt = order[order.index(at) + 1] if at in order and order.index(at) + 1 < len(order) else at
            if pair not in (at, nxt):
                problems.append(f"{label}: the store holds {pair}; the run was at {at}")

        rc2, log2, done = run_game(a, data, a.seed + 1)
        plays = [PLAY.search(l) for l in log2]
        plays = [m for m in plays if m]
        started = (int(plays[0].group(1)), int(plays[0].group(2))) if plays else pair
        if started != pair and not goes_on(pair, started):
            problems.append(f"{label}: the resumed run started at {plays[0].group(1)},{plays[0].group(2)}, the store held {pair}")
        if rc2 != 0 or not done:
            problems.append(f"{label}: the resumed run did not finish the episode (exit {rc2})")
        end = dump(a.build, data)
        for key, move in prices.items():
            times = sum(1 for l in log + log2 for key2 in [key]
                        if (PAID.search(l) and f"-Buy_{PAID.search(l).group(1)}-Paid" == key2)
                        or (STAGE.search(l) and f"-{STAGE.search(l).group(1)}BuyDone{STAGE.search(l).group(2)}" == key2)
                        or (REWARD.search(l) and f"-{REWARD.search(l).group(2)}-Rewarded" == key2))
            times += 1 if key in unseen else 0
            if times != 1 or end.get(key) != 1:
                problems.append(f"{label}: '{key}' ({move:+d} coins) applied {times} times, stored {end.get(key)}")
        if problems:
            problems.append(f"{label}: data folder kept: {data}")
        return False, problems
    finally:
        if not problems:
            shutil.rmtree(data, ignore_errors=True)


def each_commit(a):
    started = time.time()
    data = tempfile.mkdtemp(prefix="kill-commit-clean-")
    rc, log, done = run_game(a, data, a.seed)
    shutil.rmtree(data, ignore_errors=True)
    if rc != 0 or not done:
        print(f"PROBLEM: a run without kills did not finish the episode (exit {rc})")
        return 1
    prices = priced(log)
    goes_on = recorded_events(a.content).goes_on
    order = []
    for p in pairs_reached(log):
        if p not in order:
            order.append(p)
    problems = []
    kills = 0
    k = 1
    ended = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        while not ended:
            # With a stride, every stride-th commit (from an offset the seed picks): a shorter run.
            batch = [kk for kk in range(k, k + 4 * max(1, a.jobs) * a.stride) if kk % a.stride == a.seed % a.stride]
            for kk, (by_itself, p) in zip(batch, pool.map(lambda kk: one_kill(a, kk, prices, order, goes_on), batch)):
                if by_itself:
                    ended = True
                    continue
                kills += 1
                problems += p
            k += 4 * max(1, a.jobs) * a.stride
            if k > 5000:
                problems.append("the runs never end by themselves: the commit counter does not work")
                break
    print(f"kill-story --each-commit: {kills} kills, after every {a.stride} commit(s) of a whole run, each resumed to the end; "
          f"payments {prices}; {time.time() - started:.1f} s")
    for p in problems:
        print("PROBLEM:", p)
    if problems:
        return 1
    print("kill-story: every payment applied once and stored with what it pays for; no checkpoint back or skipped")
    return 0


REPLAY_KEY = re.compile(r"^-(City_Replay_|Replay_)")
# Rescheduled from the clock at every start: not part of the game's progress.
CLOCK_KEYS = {"Notifications-Schedule"}


def real_part(store):
    """The store without the replay's own keys and what the clock sets."""
    return {k: v for k, v in store.items() if not REPLAY_KEY.match(k) and k not in CLOCK_KEYS}


def replay_kill(a, base, finished, control, k):
    """A copy of the finished folder, its replay killed after commit k, then resumed; (ended by itself, problems)."""
    data = tempfile.mkdtemp(prefix=f"kill-replay-{k}-")
    problems = []
    label = f"replay killed after commit {k}"
    try:
        shutil.copytree(base, data, dirs_exist_ok=True)
        rc, _, _ = run_game(a, data, a.seed + 1, kill_after=k, extra=("--autoplay-replay", "1"))
        if rc == 0:
            label = "replay left to its end"
        elif rc != -signal.SIGKILL:
            return False, [f"{label}: the run ended with {rc}, not by the kill"]
        store = real_part(dump(a.build, data))
        for key in sorted(set(real_part(finished)) | set(store)):
            if store.get(key) != finished.get(key):
                problems.append(f"{label}: '{key}' is {store.get(key)}, the finished story had {finished.get(key)}")
        if rc == 0:
            return True, problems
        rc2, log2, done = run_game(a, data, a.seed + 2)
        plays = [m for m in (PLAY.search(l) for l in log2) if m]
        real = (finished.get("-City_Story_CurrentEpisode", 0), finished.get("-City_Story_CurrentCheckPoint", 0))
        if plays and (int(plays[0].group(1)), int(plays[0].group(2))) != real:
            problems.append(f"{label}: the resumed run started at {plays[0].group(1)},{plays[0].group(2)}, the real position is {real}")
        if rc2 != 0 or not done:
            problems.append(f"{label}: the resumed run did not end at the finished story (exit {rc2})")
        # As if no replay had been: the same run on the finished folder as it was.
        end = {k2: v for k2, v in dump(a.build, data).items() if k2 not in CLOCK_KEYS}
        if end != control:
            diff = sorted(k2 for k2 in set(end) | set(control) if end.get(k2) != control.get(k2))
            problems.append(f"{label}: after the resumed run the store differs from a run without the replay in {diff}")
        return False, problems
    finally:
        if problems:
            problems.append(f"{label}: data folder kept: {data}")
        else:
            shutil.rmtree(data, ignore_errors=True)


def replay_each_commit(a):
    started = time.time()
    base = tempfile.mkdtemp(prefix="kill-replay-base-")
    try:
        rc, _, done = run_game(a, base, a.seed)
        if rc != 0 or not done:
            print(f"PROBLEM: the story played without kills did not finish (exit {rc})")
            return 1
        finished = dump(a.build, base)
        # The resumed runs are judged against the same run on the finished folder with no replay before it.
        control_dir = tempfile.mkdtemp(prefix="kill-replay-control-")
        shutil.copytree(base, control_dir, dirs_exist_ok=True)
        rc, _, done = run_game(a, control_dir, a.seed + 2)
        control = {k2: v for k2, v in dump(a.build, control_dir).items() if k2 not in CLOCK_KEYS}
        shutil.rmtree(control_dir, ignore_errors=True)
        if rc != 0 or not done:
            print(f"PROBLEM: a run on the finished story did not end as done (exit {rc})")
            return 1
        problems = []
        kills = 0
        k = 1
        ended = False
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
            while not ended:
                batch = list(range(k, k + 4 * max(1, a.jobs)))
                for by_itself, p in pool.map(lambda kk: replay_kill(a, base, finished, control, kk), batch):
                    ended = ended or by_itself
                    kills += 0 if by_itself else 1
                    problems += p
                k += len(batch)
                if k > 2000:
                    problems.append("the replay runs never end by themselves")
                    break
    finally:
        shutil.rmtree(base, ignore_errors=True)
    print(f"kill-story --replay-each-commit: {kills} kills of a replay, each resumed; {time.time() - started:.1f} s")
    for p in problems:
        print("PROBLEM:", p)
    if problems:
        return 1
    print("kill-story: no replay, killed or finished, changed the real game")
    return 0


if __name__ == "__main__":
    sys.exit(main())
