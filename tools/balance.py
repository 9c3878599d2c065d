#!/usr/bin/env python3
"""The shop's balance report: the bot plays many days at each skill level,
headless, in parallel processes, and the distribution of the day results and
of the customers lost per day is drawn into a PNG.

    tools/balance.py [--game build/bin/bazarcheh] [--days 1000] [--jobs 6]
                     [--out docs/balance.png] [--json /tmp/balance.json]

Each process plays a fresh save (the guided day marked as played) for
--days-per-run days, so the days sampled are the first days of a player's
shop, as they come; the first day of every process is the shop's day 1 (the
first after the guided day), and the report gives its served share apart. Standard library only: the PNG is written by hand.
"""
import argparse
import concurrent.futures
import json
import os
import sqlite3
import struct
import subprocess
import sys
import tempfile
import zlib

SKILLS = ["perfect", "average", "newcomer", "careless"]
COLOURS = {"perfect": (46, 139, 87), "average": (230, 160, 40), "newcomer": (70, 110, 200), "careless": (200, 60, 60)}


def play(game, skill, seed, days, content):
    """One process: `days` days from a fresh save; the per-day figures."""
    with tempfile.TemporaryDirectory() as data:
        # A store made by the game itself, then the guided day marked as played.
        subprocess.run([game, "--headless", "--frames", "1", "--data-dir", data], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)
        db = sqlite3.connect(os.path.join(data, "prefs.sqlite"))
        db.execute("INSERT OR REPLACE INTO prefs VALUES ('TutorialPlayed', 1)")
        # As the guided day's end leaves it: the next day is the shop's day 1.
        db.execute("INSERT OR REPLACE INTO prefs VALUES ('MarketPlayingCount', 1)")
        db.commit()
        db.close()
        report = os.path.join(data, "report.json")
        cmd = [game, "--headless", "--seed", str(seed), "--scene", "Story_Market", "--autoplay-days", str(days),
               "--autoplay-skill", skill, "--data-dir", data, "--report", report]
        if content:
            cmd += ["--content-dir", content]
        rc = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False).returncode
        with open(report, encoding="utf-8") as f:
            r = json.load(f)
        m = r.get("market", {})
        return {"rc": rc, "results": m.get("day_results", []), "lost": m.get("day_customers_lost", []),
                "served": m.get("day_customers_served", []), "blocked": r.get("bot", {}).get("blocked_taps", 0)}


# ------------------------------------------------------------------ drawing

FONT = {  # 3x5 digits and a few letters, rows top to bottom
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111", "-": "000000111000000", " ": "000000000000000",
    "%": "101001010100101", ".": "000000000000010", ",": "000000000010100",
    "A": "010101111101101", "C": "111100100100111", "D": "110101101101110", "E": "111100111100111",
    "G": "111100101101111", "L": "100100100100111", "O": "111101101101111", "P": "111101111100100",
    "R": "110101110101101", "S": "111100111001111", "T": "111010010010010", "U": "101101101101111",
    "V": "101101101101010", "Y": "101101010010010", "F": "111100111100100", "I": "111010010010111",
    "N": "101111111111101", "M": "101111111101101", "K": "101101110101101", "W": "101101111111101",
    "H": "101101111101101", "B": "110101110101110", "X": "101101010101101", ":": "000010000010000",
}


class Canvas:
    def __init__(self, w, h, bg=(250, 247, 240)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(bg) * (w * h))

    def rect(self, x, y, w, h, c):
        for yy in range(max(0, int(y)), min(self.h, int(y + h))):
            row = yy * self.w
            for xx in range(max(0, int(x)), min(self.w, int(x + w))):
                i = (row + xx) * 3
                self.px[i:i + 3] = bytes(c)

    def text(self, x, y, s, c=(40, 40, 40), scale=2):
        for ch in s.upper():
            glyph = FONT.get(ch, FONT[" "])
            for i, bit in enumerate(glyph):
                if bit == "1":
                    self.rect(x + (i % 3) * scale, y + (i // 3) * scale, scale, scale, c)
            x += 4 * scale

    def png(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


def histogram(canvas, x0, y0, w, h, title, series, bins, lo, hi, label_every):
    """Overlaid outlines of each skill's share of days per bin."""
    canvas.text(x0, y0 - 26, title, scale=3)
    canvas.rect(x0, y0 + h, w, 2, (60, 60, 60))
    canvas.rect(x0, y0, 2, h, (60, 60, 60))
    shares = {}
    for skill, values in series.items():
        counts = [0] * bins
        for v in values:
            i = int((v - lo) * bins / (hi - lo)) if hi > lo else 0
            counts[min(max(i, 0), bins - 1)] += 1
        shares[skill] = [c / max(1, len(values)) for c in counts]
    top = max(max(s) for s in shares.values()) or 1.0
    bw = w / bins
    for k, (skill, share) in enumerate(shares.items()):
        for i, s in enumerate(share):
            bh = s / top * (h - 10)
            # Side by side within each bin, so none hides another.
            canvas.rect(x0 + 2 + i * bw + k * bw / 3, y0 + h - bh, max(1, bw / 3 - 1), bh, COLOURS[skill])
    for i in range(0, bins + 1, label_every):
        v = lo + (hi - lo) * i / bins
        canvas.rect(x0 + i * bw, y0 + h, 1, 6, (60, 60, 60))
        canvas.text(x0 + i * bw - 8, y0 + h + 10, str(int(round(v))))
    canvas.text(x0 - 2, y0 - 2 + 0, "")


def draw(stats, path):
    c = Canvas(1200, 760)
    c.text(30, 20, "SHOP BALANCE: DAYS PLAYED BY THE BOT AT EACH SKILL", scale=3)
    y = 60
    for skill in SKILLS:
        s = stats[skill]
        c.rect(30, y, 18, 12, COLOURS[skill])
        c.text(56, y, "%s: %d DAYS, RESULT MEAN %d MEDIAN %d, LOST PER DAY %.2f, DAY 1 SERVED %d%%" % (
            skill, s["days"], s["mean"], s["median"], s["lost_mean"], round(100 * s["day1_served_share"])))
        y += 22
    results = {k: stats[k]["results"] for k in SKILLS}
    lost = {k: stats[k]["lost"] for k in SKILLS}
    lo = min(min(v) for v in results.values() if v)
    hi = max(max(v) for v in results.values() if v)
    lo, hi = (lo // 50) * 50, (hi // 50 + 1) * 50
    histogram(c, 60, 230, 1100, 200, "DAY RESULT IN COINS, SHARE OF DAYS", results, 40, lo, hi, 5)
    most = max(max(v) for v in lost.values() if v)
    histogram(c, 60, 510, 1100, 180, "CUSTOMERS LOST PER DAY, SHARE OF DAYS", lost, most + 1, 0, most + 1, 1)
    c.png(path)


def summary(values):
    v = sorted(values)
    return (sum(v) / len(v) if v else 0.0), (v[len(v) // 2] if v else 0)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", default="build/bin/bazarcheh")
    ap.add_argument("--content-dir", default=None)
    ap.add_argument("--days", type=int, default=1000, help="days per skill level")
    ap.add_argument("--days-per-run", type=int, default=20)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--out", default="docs/balance.png")
    ap.add_argument("--json", default=None, help="also write the figures here")
    a = ap.parse_args()

    runs = []
    for skill in SKILLS:
        left, seed = a.days, 1
        while left > 0:
            n = min(a.days_per_run, left)
            runs.append((skill, seed, n))
            left -= n
            seed += 1
    got = {k: {"results": [], "lost": [], "served": [], "failed": 0, "blocked": 0, "day1_served": 0, "day1_lost": 0}
           for k in SKILLS}
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = {pool.submit(play, a.game, s, seed, n, a.content_dir): s for s, seed, n in runs}
        for f in concurrent.futures.as_completed(futures):
            skill = futures[f]
            r = f.result()
            g = got[skill]
            g["results"] += r["results"]
            g["lost"] += r["lost"]
            g["served"] += r["served"]
            g["blocked"] += r["blocked"]
            if r["served"] and r["lost"]:
                g["day1_served"] += r["served"][0]
                g["day1_lost"] += r["lost"][0]
            if r["rc"] != 0:
                g["failed"] += 1
    stats = {}
    for skill in SKILLS:
        g = got[skill]
        mean, median = summary(g["results"])
        lost_mean, _ = summary(g["lost"])
        served_mean, _ = summary(g["served"])
        day1 = g["day1_served"] + g["day1_lost"]
        share = g["day1_served"] / day1 if day1 else 0.0
        stats[skill] = dict(g, days=len(g["results"]), mean=mean, median=median, lost_mean=lost_mean, served_mean=served_mean,
                            day1_served_share=share)
        print("%-9s days %4d  result mean %6.1f median %4d  min %4d max %4d  served/day %.2f  lost/day %.2f"
              "  day 1 served %5.1f%%  failed runs %d blocked taps %d" % (
                  skill, len(g["results"]), mean, median, min(g["results"] or [0]), max(g["results"] or [0]),
                  served_mean, lost_mean, 100 * share, g["failed"], g["blocked"]))
    draw(stats, a.out)
    print("wrote", a.out)
    if a.json:
        with open(a.json, "w", encoding="utf-8") as f:
            json.dump({k: {x: v for x, v in s.items()} for k, s in stats.items()}, f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
