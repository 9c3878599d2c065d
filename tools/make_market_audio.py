#!/usr/bin/env python3
"""Synthesises the shop day's sound effects: taking a bag, a good going in, the hand-over,
the paying coin, a wrong bag, an angry customer, a customer leaving, the ticking of the last
ten seconds, the closing bell, a purchase, too few coins, and the shelf's and the bin's wobble.

Pure synthesis (sines, filtered noise, a plucked string), standard library only:

    python3 tools/make_market_audio.py   # writes content/market/audio/*.wav
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_audio  # noqa: E402  (shares the writer and the plucked string)

RATE = make_audio.RATE
OUT = os.path.join(os.path.dirname(__file__), "..", "content", "market", "audio")


def silence(dur):
    return [0.0] * int(dur * RATE)


def tone(freq, dur, decay=8.0, attack=0.005, glide=0.0, harmonics=((1, 1.0),)):
    out = []
    phase = 0.0
    for i in range(int(dur * RATE)):
        t = i / RATE
        f = freq * (1.0 + glide * t)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / attack) * math.exp(-t * decay)
        out.append(env * sum(a * math.sin(phase * k) for k, a in harmonics))
    return out


def noise(dur, seed, low=0.2, decay=20.0, attack=0.003):
    """Noise through a one-pole low-pass (`low` near 0 is dark, near 1 bright)."""
    rng = random.Random(seed)
    out = []
    y = 0.0
    for i in range(int(dur * RATE)):
        t = i / RATE
        y += low * (rng.uniform(-1, 1) - y)
        out.append(y * min(1.0, t / attack) * math.exp(-t * decay))
    return out


def mix(*parts):
    """Mixes (start seconds, samples, gain) triples into one track."""
    length = max(int(start * RATE) + len(s) for start, s, _ in parts)
    track = [0.0] * length
    for start, s, gain in parts:
        make_audio.mix_into(track, s, start, gain)
    return track


def bag_take():
    # paper: two bright rustles
    return mix((0.0, noise(0.18, 1, 0.7, 28), 1.0), (0.07, noise(0.16, 2, 0.5, 30), 0.7))


def item_in():
    # a soft wooden pop falling into paper
    return mix((0.0, tone(520, 0.16, 30, glide=-1.5, harmonics=((1, 1), (2, 0.3))), 1.0), (0.02, noise(0.08, 3, 0.4, 50), 0.4))


def give():
    # a swish up, then a short paper tap
    sw = []
    rng = random.Random(4)
    y = 0.0
    n = int(0.28 * RATE)
    for i in range(n):
        t = i / RATE
        k = 0.05 + 0.6 * (t / 0.28)
        y += k * (rng.uniform(-1, 1) - y)
        sw.append(y * math.sin(math.pi * t / 0.28))
    return mix((0.0, sw, 0.9), (0.26, noise(0.1, 5, 0.6, 40), 0.6))


def coin():
    # two metal partials that ring apart
    h = ((1, 1.0), (2.76, 0.5), (5.4, 0.25))
    return mix((0.0, tone(1900, 0.35, 11, harmonics=h), 0.8), (0.06, tone(2500, 0.3, 13, harmonics=h), 0.6))


def wrong():
    # a low double buzz
    h = ((1, 1.0), (3, 0.35), (5, 0.2))
    return mix((0.0, tone(150, 0.16, 6, harmonics=h), 1.0), (0.2, tone(140, 0.2, 6, harmonics=h), 1.0))


def angry():
    # a falling growl with a rough edge
    h = ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.2))
    return mix((0.0, tone(220, 0.5, 3.5, glide=-0.9, harmonics=h), 1.0), (0.0, noise(0.5, 6, 0.15, 4), 0.3))


def leave():
    # the door's little bell: two plucks
    return mix((0.0, make_audio.pluck(1318.5, 0.6, 0.7, 7), 0.7), (0.12, make_audio.pluck(1760.0, 0.6, 0.7, 8), 0.6))


def tick():
    # one second of a clock: tick at 0, tock at 0.5 (it loops)
    track = silence(1.0)
    make_audio.mix_into(track, tone(2400, 0.05, 90, harmonics=((1, 1), (2.3, 0.4))), 0.0, 1.0)
    make_audio.mix_into(track, tone(1700, 0.05, 90, harmonics=((1, 1), (2.3, 0.4))), 0.5, 0.8)
    return track


def bell():
    # the closing bell: an inharmonic strike that rings out, twice
    h = ((1, 1.0), (2.0, 0.6), (2.4, 0.4), (3.0, 0.3), (4.5, 0.2))
    return mix((0.0, tone(660, 1.6, 2.6, harmonics=h), 1.0), (0.45, tone(660, 1.3, 2.8, harmonics=h), 0.8))


def purchase():
    # a bright rising arpeggio with a register chime
    parts = [(0.09 * i, make_audio.pluck(make_audio.note(12 + s), 0.7, 0.6, 20 + i), 0.6) for i, s in enumerate((0, 4, 7, 12))]
    parts.append((0.36, coin(), 0.5))
    return mix(*parts)


def not_enough():
    # two falling notes, muted
    h = ((1, 1.0), (2, 0.2))
    return mix((0.0, tone(440, 0.22, 9, harmonics=h), 1.0), (0.2, tone(330, 0.34, 7, harmonics=h), 1.0))


def wobble():
    # wood knocking a few times: the shelf or the bin dancing
    parts = [(0.07 * i, tone(300 - 30 * i, 0.08, 45, harmonics=((1, 1), (2.2, 0.3))), 1.0 - 0.2 * i) for i in range(4)]
    return mix(*parts)


SOUNDS = {
    "bag_take.wav": bag_take,
    "item_in.wav": item_in,
    "give.wav": give,
    "coin.wav": coin,
    "wrong.wav": wrong,
    "angry.wav": angry,
    "leave.wav": leave,
    "tick.wav": tick,
    "bell.wav": bell,
    "purchase.wav": purchase,
    "not_enough.wav": not_enough,
    "wobble.wav": wobble,
}


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    make_audio.OUT = OUT
    for name, make in SOUNDS.items():
        make_audio.write_wav(name, make())
