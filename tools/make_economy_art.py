#!/usr/bin/env python3
"""Draws the wallet's pictures and synthesises its two sounds.

Pictures are painted from signed-distance shapes with one pixel of
anti-aliasing and written as RGBA PNGs with zlib + struct; sounds are short
synthesised chimes. Standard library only, so rebuilding needs nothing but
Python 3:

    python3 tools/make_economy_art.py     # writes content/economy/*.png, *.wav
"""
import math
import os
import random
import struct
import wave
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "economy")


# ---------------------------------------------------------------- PNG

def write_png(name, width, height, pixels):
    """pixels: rows of (r, g, b, a) floats 0..1, straight alpha."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter: none
        for r, g, b, a in row:
            raw += bytes(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in (r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    path = os.path.join(OUT, name)
    with open(path, "wb") as f:
        f.write(png)
    print(f"{path}: {width}x{height}")


# ---------------------------------------------------------------- shapes (signed distances, pixels)

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width


def rounded_box(cx, cy, hw, hh, rad):
    def d(x, y):
        qx = abs(x - cx) - hw + rad
        qy = abs(y - cy) - hh + rad
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - rad
    return d


def segment(ax, ay, bx, by, half_width):
    def d(x, y):
        px, py = x - ax, y - ay
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - half_width
    return d


def polygon(points):
    def d(x, y):
        inside = False
        best = float("inf")
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(x - ax - vx * t, y - ay - vy * t))
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def vertical(top, bottom, y0, y1):
    """A colour that runs from `top` at y0 to `bottom` at y1."""
    def c(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return c


def solid(colour):
    return lambda x, y: colour


def paint(size, layers):
    """layers: (shape, colour function, opacity), painted in order."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            x, y = px + 0.5, py + 0.5
            r = g = b = a = 0.0
            for shape, colour, opacity in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(x, y))) * opacity
                if cover <= 0.0:
                    continue
                cr, cg, cb = colour(x, y)[:3]
                out_a = cover + a * (1.0 - cover)
                r = (cr * cover + r * a * (1.0 - cover)) / out_a
                g = (cg * cover + g * a * (1.0 - cover)) / out_a
                b = (cb * cover + b * a * (1.0 - cover)) / out_a
                a = out_a
            row.append((r, g, b, a))
        rows.append(row)
    return rows


def rgb(hexcode):
    return tuple(int(hexcode[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


# ---------------------------------------------------------------- pictures

GOLD_LIGHT, GOLD, GOLD_DARK = rgb("ffe27a"), rgb("f5b824"), rgb("b9770e")


def coin_layers(cx, cy, r):
    """A gold coin: rim, face, an inner ring and a star-like diamond mark."""
    return [
        (circle(cx, cy + r * 0.06, r), solid(GOLD_DARK), 1.0),
        (circle(cx, cy, r), vertical(GOLD_LIGHT, GOLD, cy - r, cy + r), 1.0),
        (ring(cx, cy, r * 0.74, r * 0.06), solid(GOLD_DARK), 0.8),
        (polygon([(cx, cy - r * 0.42), (cx + r * 0.28, cy), (cx, cy + r * 0.42), (cx - r * 0.28, cy)]),
         solid(GOLD_DARK), 0.85),
        (circle(cx - r * 0.38, cy - r * 0.42, r * 0.16), solid((1.0, 1.0, 0.92)), 0.7),
    ]


def coin():
    s = 64
    write_png("coin.png", s, s, paint(s, coin_layers(32, 31, 28)))


def gem():
    s = 64
    top = 8
    girdle = 23
    bottom = 60
    outline = [(4, girdle), (17, top), (47, top), (60, girdle), (32, bottom)]
    dark, mid, light = rgb("0d6fa8"), rgb("27b4e8"), rgb("a8ecff")
    layers = [
        (polygon([(p[0], p[1] + 2) for p in outline]), solid(rgb("074a73")), 1.0),
        (polygon(outline), solid(mid), 1.0),
        (polygon([(4, girdle), (17, top), (24, girdle)]), solid(light), 1.0),
        (polygon([(24, girdle), (32, top), (40, girdle)]), solid(light), 0.8),
        (polygon([(40, girdle), (47, top), (60, girdle)]), solid(rgb("6fd6f7")), 1.0),
        (polygon([(4, girdle), (24, girdle), (32, bottom)]), solid(rgb("1b93cc")), 1.0),
        (polygon([(40, girdle), (60, girdle), (32, bottom)]), solid(dark), 1.0),
        (segment(17, top, 47, top, 0.9), solid((1, 1, 1)), 0.7),
        (circle(19, 14, 3.0), solid((1, 1, 1)), 0.9),
    ]
    write_png("gem.png", s, s, paint(s, layers))


def badge(base_top, base_bottom):
    s = 128
    return [
        (rounded_box(64, 67, 58, 58, 22), solid((0, 0, 0)), 0.25),
        (rounded_box(64, 64, 58, 58, 22), vertical(base_top, base_bottom, 6, 122), 1.0),
        (rounded_box(64, 64, 52, 52, 18), solid((1, 1, 1)), 0.12),
    ], s


def booster_double_coin():
    layers, s = badge(rgb("9b59d0"), rgb("5b2a86"))
    layers += coin_layers(50, 58, 28)
    layers += coin_layers(76, 72, 28)
    # "x2" as strokes in the lower right corner.
    white = solid((1, 1, 1))
    layers += [
        (circle(98, 100, 20), solid(rgb("e74c3c")), 1.0),
        (segment(86, 93, 96, 107, 2.6), white, 1.0),
        (segment(96, 93, 86, 107, 2.6), white, 1.0),
        (union(segment(101, 95, 104, 92, 2.4), segment(104, 92, 109, 93, 2.4), segment(109, 93, 110, 98, 2.4),
               segment(110, 98, 101, 107, 2.4), segment(101, 107, 111, 107, 2.4)), white, 1.0),
    ]
    write_png("booster_double_coin.png", s, s, paint(s, layers))


def booster_extra_patience():
    layers, s = badge(rgb("2ecc71"), rgb("17804a"))
    face = rgb("fdfdf5")
    dark = rgb("1d3b2a")
    layers += [
        (circle(64, 66, 40), solid(rgb("0f5e35")), 1.0),
        (circle(64, 64, 40), solid(face), 1.0),
        (ring(64, 64, 40, 3.5), solid(dark), 1.0),
    ]
    for i in range(12):
        ang = i * math.pi / 6
        r0 = 31 if i % 3 == 0 else 34
        layers.append((segment(64 + math.sin(ang) * r0, 64 - math.cos(ang) * r0, 64 + math.sin(ang) * 36,
                               64 - math.cos(ang) * 36, 1.8 if i % 3 == 0 else 1.1), solid(dark), 1.0))
    layers += [
        (segment(64, 64, 64, 36, 3.2), solid(dark), 1.0),
        (segment(64, 64, 84, 72, 3.2), solid(dark), 1.0),
        (circle(64, 64, 5), solid(rgb("e74c3c")), 1.0),
        # a plus: more time
        (circle(100, 28, 17), solid(rgb("f1c40f")), 1.0),
        (segment(91, 28, 109, 28, 3.0), solid((1, 1, 1)), 1.0),
        (segment(100, 19, 100, 37, 3.0), solid((1, 1, 1)), 1.0),
    ]
    write_png("booster_extra_patience.png", s, s, paint(s, layers))


def booster_show_items():
    layers, s = badge(rgb("f39c12"), rgb("b35a06"))
    # The eye's outline is where two large circles overlap.
    def lens(x, y):
        return max(circle(64, 110, 62)(x, y), circle(64, 18, 62)(x, y))

    def lidded(shape):
        return lambda x, y: max(shape(x, y), lens(x, y))
    layers += [
        (lambda x, y: lens(x, y - 2), solid(rgb("7a3d02")), 0.6),
        (lens, solid((1, 1, 1)), 1.0),
        (lidded(circle(64, 64, 19)), solid(rgb("2e86c1")), 1.0),
        (lidded(circle(64, 64, 9)), solid(rgb("10202e")), 1.0),
        (circle(58, 58, 4), solid((1, 1, 1)), 0.9),
        (lambda x, y: abs(lens(x, y)) - 2.0, solid(rgb("5a2a00")), 1.0),
    ]
    write_png("booster_show_items.png", s, s, paint(s, layers))


# ---------------------------------------------------------------- sounds

RATE = 22050


def write_wav(name, samples):
    path = os.path.join(OUT, name)
    peak = max(1e-9, max(abs(v) for v in samples))
    gain = 0.85 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * gain)) * 32767)) for v in samples))
    print(f"{path}: {len(samples) / RATE:.2f} s")


def chime(freqs, dur, decay, start=0.0, total=None):
    """Inharmonic partials with an exponential decay: a struck metal coin."""
    n = int((total or dur) * RATE)
    out = [0.0] * n
    first = int(start * RATE)
    for i in range(first, min(n, first + int(dur * RATE))):
        t = (i - first) / RATE
        env = math.exp(-t / decay) * min(1.0, t / 0.002)
        out[i] += env * sum(a * math.sin(2 * math.pi * f * t) for f, a in freqs)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def sounds():
    partials = [(2093.0, 1.0), (2637.0, 0.5), (4186.0, 0.3), (5588.0, 0.15)]
    # The wallet's change: two quick coins.
    first = chime(partials, 0.35, 0.08, 0.0, 0.45)
    second = chime([(f * 1.26, a) for f, a in partials], 0.35, 0.09, 0.07, 0.45)
    write_wav("wallet_change.wav", mix(first, second))
    # A coin leaving for the board: one short, bright tick.
    rng = random.Random(3)
    tick = chime([(3136.0, 1.0), (4699.0, 0.4), (6272.0, 0.2)], 0.18, 0.035, 0.0, 0.2)
    noise = [rng.uniform(-1, 1) * math.exp(-i / (RATE * 0.004)) * 0.3 for i in range(len(tick))]
    write_wav("coin_fly.wav", mix(tick, noise))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    coin()
    gem()
    booster_double_coin()
    booster_extra_patience()
    booster_show_items()
    sounds()
