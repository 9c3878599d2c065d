#!/usr/bin/env python3
"""Paints the street's scenery and synthesises its footsteps.

Far skyline (domes, minarets, wind-catchers), the middle row of houses, four
shop fronts with tiled arches, and the pavement; four footsteps on stone.
The same street thirty years earlier: three shop fronts as they were (plaster,
wooden frames, canvas awnings, sacks at the door), an old car, a gas-style
lamp post, and an old photograph's vignette and grain.
Signed-distance shapes with one pixel of anti-aliasing, written as RGBA PNGs
with zlib + struct; standard library only:

    python3 tools/make_story_art.py   # writes content/story/art/*.png, content/audio/story/*.wav
"""
import math
import os
import random
import struct
import wave
import zlib

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
ART = os.path.join(ROOT, "story", "art")
SND = os.path.join(ROOT, "audio", "story")


def hexc(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


def write_png(name, w, h, px):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        row = px[y]
        for x in range(w):
            r, g, b, a = row[x]
            raw += bytes(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in (r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(ART, name), "wb") as f:
        f.write(png)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0.0, 0.0, 0.0, 0.0) for _ in range(w)] for _ in range(h)]

    def blend(self, x, y, c, cov):
        if cov <= 0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        r, g, b, a = c
        a *= min(1.0, cov)
        dr, dg, db, da = self.px[y][x]
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        self.px[y][x] = ((r * a + dr * da * (1 - a)) / oa, (g * a + dg * da * (1 - a)) / oa,
                         (b * a + db * da * (1 - a)) / oa, oa)

    def shape(self, sdf, c, box):
        x0, y0, x1, y1 = (max(0, int(box[0]) - 1), max(0, int(box[1]) - 1), min(self.w, int(box[2]) + 2), min(self.h, int(box[3]) + 2))
        for y in range(y0, y1):
            for x in range(x0, x1):
                d = sdf(x + 0.5, y + 0.5)
                if d < 0.5:
                    self.blend(x, y, c, 0.5 - d)

    def rect(self, x0, y0, x1, y1, c, r=0.0):
        cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

        def sdf(x, y):
            qx, qy = abs(x - cx) - hx + r, abs(y - cy) - hy + r
            return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
        self.shape(sdf, c, (x0, y0, x1, y1))

    def circle(self, cx, cy, rad, c):
        self.shape(lambda x, y: math.hypot(x - cx, y - cy) - rad, c, (cx - rad, cy - rad, cx + rad, cy + rad))

    def arch(self, x0, x1, top, bottom, c):
        """A pointed Persian arch: two circles' intersection over a rectangle."""
        w = x1 - x0
        cx = (x0 + x1) / 2
        spring = top + w * 0.55
        rad = w * 0.8

        def sdf(x, y):
            if y >= spring:
                return max(abs(x - cx) - w / 2, y - bottom, spring - y - 0.0) if False else max(abs(x - cx) - w / 2, y - bottom)
            d1 = math.hypot(x - (x0 + rad), y - spring) - rad
            d2 = math.hypot(x - (x1 - rad), y - spring) - rad
            return max(d1, d2, spring - y - (spring - top) * 2, abs(x - cx) - w / 2)
        self.shape(sdf, c, (x0, top, x1, bottom))

    def dome(self, cx, base, rad, c):
        def sdf(x, y):
            d = math.hypot((x - cx), (y - base) * 0.85) - rad
            return max(d, y - base)
        self.shape(sdf, c, (cx - rad, base - rad * 1.3, cx + rad, base))


def skyline(name, w, h, seed, base, tall, col, windows=None):
    rnd = random.Random(seed)
    cv = Canvas(w, h)
    x = 0
    while x < w:
        kind = rnd.random()
        bw = rnd.randint(50, 120)
        bh = rnd.randint(int(tall * 0.45), tall)
        top = h - bh
        cv.rect(x, top, x + bw, h, col)
        if kind < 0.22:
            cv.dome(x + bw / 2, top + 2, bw * 0.42, col)
            cv.rect(x + bw / 2 - 2, top - bw * 0.62, x + bw / 2 + 2, top - bw * 0.3, col)
        elif kind < 0.36:
            mx = x + bw * 0.8
            cv.rect(mx - 7, top - tall * 0.55, mx + 7, top + 2, col)
            cv.rect(mx - 11, top - tall * 0.45, mx + 11, top - tall * 0.41, col)
            cv.dome(mx, top - tall * 0.55 + 1, 8, col)
        elif kind < 0.55:
            cv.rect(x + bw * 0.25, top - 26, x + bw * 0.6, top + 2, col)  # a wind-catcher
            for k in range(3):
                sx = x + bw * 0.28 + k * bw * 0.1
                cv.rect(sx, top - 22, sx + bw * 0.05, top - 6, (0, 0, 0, 0.0))
        if windows:
            for wy in range(top + 18, h - 20, 34):
                for wx in range(int(x + 10), int(x + bw - 16), 26):
                    if rnd.random() < 0.6:
                        cv.arch(wx, wx + 12, wy, wy + 20, windows)
        x += bw + rnd.randint(-8, 14)
    write_png(name, w, h, cv.px)


def shop_front(name, wall, trim, awning, door, goods, seed):
    w, h = 320, 360
    rnd = random.Random(seed)
    cv = Canvas(w, h)
    cv.rect(8, 20, w - 8, h, wall, 6)
    # A frieze of turquoise and cobalt tiles along the top.
    for i in range(0, w - 24, 24):
        cv.rect(12 + i, 26, 12 + i + 22, 48, trim if (i // 24) % 2 == 0 else hexc("#23507A"), 3)
        cv.circle(12 + i + 11, 37, 5, hexc("#FFF4DC", 0.85))
    # The arched shop window with its goods.
    cv.arch(30, 200, 90, 300, hexc("#2B1D14"))
    cv.arch(38, 192, 100, 292, hexc("#FCE8B2"))
    for row in range(3):
        cv.rect(44, 190 + row * 34, 186, 194 + row * 34, hexc("#8A4B2A"))
        for k in range(6):
            c = goods[rnd.randrange(len(goods))]
            cv.circle(56 + k * 23, 180 + row * 34, 8, c)
    # A striped awning over the window.
    for k in range(8):
        cv.rect(22 + k * 22, 64, 22 + k * 22 + 22, 92, awning if k % 2 == 0 else hexc("#FFF4DC"))
    for k in range(8):
        cv.circle(33 + k * 22, 92, 11, awning if k % 2 == 0 else hexc("#FFF4DC"))
    # The door with its own pointed arch and brass knob.
    cv.arch(222, 296, 130, h, hexc("#2B1D14"))
    cv.arch(228, 290, 138, h, door)
    cv.rect(257, 160, 261, h, hexc("#2B1D14", 0.5))
    cv.circle(250, 260, 4, hexc("#F2A93B"))
    cv.circle(268, 260, 4, hexc("#F2A93B"))
    # A blank sign board (its words are drawn by the game).
    cv.rect(60, 52, 170, 62, hexc("#2B1D14", 0.0))
    write_png(name, w, h, cv.px)


def shop_front_old(name, wall, wood, awning, goods, seed, sacks=True):
    """A shop front as it was: worn plaster, a wooden window frame with a
    little arch, a faded canvas awning with a scalloped edge, a panelled door
    and sacks of rice and beans by the step."""
    w, h = 320, 360
    rnd = random.Random(seed)
    cv = Canvas(w, h)
    cv.rect(8, 20, w - 8, h, wall, 4)
    # Worn patches where the plaster has come away, and a brick lintel.
    for _ in range(14):
        x, y = rnd.uniform(20, w - 40), rnd.uniform(30, h - 40)
        cv.rect(x, y, x + rnd.uniform(10, 28), y + rnd.uniform(5, 12), (wall[0] * 0.88, wall[1] * 0.86, wall[2] * 0.84, 0.55), 3)
    for i in range(0, w - 28, 20):
        cv.rect(14 + i, 26, 14 + i + 18, 40, hexc("#9C5B3B") if (i // 20) % 2 == 0 else hexc("#B06A45"), 1)
    # The window in its wooden frame, goods on plain shelves.
    cv.arch(30, 200, 96, 300, wood)
    cv.arch(42, 188, 108, 290, hexc("#EAD9B0"))
    cv.rect(113, 112, 117, 290, wood)
    for row in range(3):
        cv.rect(46, 196 + row * 30, 184, 200 + row * 30, wood)
        for k in range(5):
            c = goods[rnd.randrange(len(goods))]
            cv.rect(54 + k * 26, 176 + row * 30, 70 + k * 26, 196 + row * 30, c, 3)
    # A canvas awning, one faded colour, on a wooden rail.
    cv.rect(20, 62, 210, 68, wood, 2)
    cv.rect(22, 68, 208, 90, awning, 2)
    for k in range(9):
        cv.circle(32 + k * 21, 90, 10, awning)
    for k in range(9):
        cv.rect(26 + k * 21, 70, 28 + k * 21, 88, (awning[0] * 0.85, awning[1] * 0.85, awning[2] * 0.85, 0.6))
    # A panelled wooden door with an iron ring.
    cv.rect(220, 128, 298, h, hexc("#3A2618"), 4)
    cv.rect(226, 136, 292, h, hexc("#7A5334"), 3)
    for py in (150, 220, 290):
        cv.rect(234, py, 256, py + 56, hexc("#6A4529"), 3)
        cv.rect(262, py, 284, py + 56, hexc("#6A4529"), 3)
    cv.circle(259, 250, 6, hexc("#3A3A3A"))
    cv.circle(259, 250, 3, hexc("#7A5334"))
    if sacks:
        for k, c in enumerate(("#D8C9A3", "#CDB98F", "#D2C29B")):
            x = 36 + k * 56
            cv.rect(x, 312, x + 48, h - 2, hexc(c), 12)
            cv.rect(x + 6, 306, x + 42, 318, hexc(c), 6)
            cv.circle(x + 24, 312, 14, goods[k % len(goods)])
    write_png(name, w, h, cv.px)


def old_car():
    """A boxy saloon of those years from the side: chrome bumpers, round lamps."""
    w, h = 440, 176
    cv = Canvas(w, h)
    body, roof, chrome, tyre = hexc("#C9B98F"), hexc("#B7A57A"), hexc("#D9D4C8"), hexc("#2A2522")
    cv.rect(14, 70, w - 14, 136, body, 18)
    cv.rect(104, 22, 330, 84, roof, 22)
    cv.rect(118, 32, 210, 78, hexc("#7F9AA0"), 8)
    cv.rect(220, 32, 316, 78, hexc("#7F9AA0"), 8)
    cv.rect(212, 30, 218, 84, roof)
    cv.rect(8, 124, 70, 134, chrome, 4)
    cv.rect(w - 70, 124, w - 8, 134, chrome, 4)
    cv.rect(20, 100, w - 20, 104, chrome, 2)
    cv.circle(24, 94, 9, hexc("#FFF1C2"))
    cv.rect(w - 28, 86, w - 16, 100, hexc("#B5432F"), 3)
    cv.rect(196, 92, 214, 96, chrome, 2)
    cv.rect(300, 92, 318, 96, chrome, 2)
    for cx in (96, w - 96):
        cv.circle(cx, 138, 34, tyre)
        cv.circle(cx, 138, 16, chrome)
        cv.circle(cx, 138, 6, hexc("#8A857C"))
    write_png("old_car.png", w, h, cv.px)


def old_lamp():
    """A cast-iron lamp post with a glass lantern on top."""
    w, h = 96, 420
    cv = Canvas(w, h)
    iron = hexc("#2F2A26")
    cv.rect(38, 400, 58, 420, iron, 3)
    cv.rect(30, 392, 66, 404, iron, 3)
    cv.rect(44, 90, 52, 396, iron)
    for y in (150, 300):
        cv.rect(40, y, 56, y + 8, iron, 2)
    cv.rect(34, 82, 62, 92, iron, 2)
    cv.rect(28, 34, 68, 84, hexc("#FFE2A0", 0.95), 4)
    for x in (28, 46, 64):
        cv.rect(x, 34, x + 4, 84, iron)
    cv.rect(22, 26, 74, 36, iron, 3)
    cv.circle(48, 22, 9, iron)
    write_png("lamp_old.png", w, h, cv.px)


def vignette():
    """Darkened, warm edges: clear in the middle, deepest in the corners."""
    w, h = 320, 180
    cv = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            dx, dy = (x + 0.5 - w / 2) / (w / 2), (y + 0.5 - h / 2) / (h / 2)
            d = math.hypot(dx, dy * 0.9)
            a = max(0.0, min(1.0, (d - 0.55) / 0.75)) ** 1.6
            cv.px[y][x] = (0.16, 0.09, 0.04, a)
    write_png("vignette.png", w, h, cv.px)


def grain():
    """Specks of light and dark, stretched over the screen and shifted each frame."""
    w, h = 400, 225
    rnd = random.Random(7)
    cv = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            v = rnd.random()
            if v < 0.06:
                cv.px[y][x] = (0.12, 0.08, 0.05, rnd.uniform(0.25, 0.6))
            elif v > 0.95:
                cv.px[y][x] = (1.0, 0.96, 0.86, rnd.uniform(0.2, 0.5))
    write_png("grain.png", w, h, cv.px)


def pavement():
    w, h = 256, 64
    cv = Canvas(w, h)
    cv.rect(0, 0, w, h, hexc("#B9A58A"))
    rnd = random.Random(4)
    for row in range(2):
        off = 0 if row == 0 else 32
        for k in range(-1, 5):
            x0 = off + k * 64 + 2
            c = hexc(rnd.choice(["#C9B698", "#BFAB8D", "#D2C0A2"]))
            cv.rect(x0, row * 32 + 2, x0 + 60, row * 32 + 30, c, 4)
    write_png("pavement.png", w, h, cv.px)


def write_wav(name, samples, rate=22050):
    with wave.open(os.path.join(SND, name), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def footstep(seed):
    """A heel on stone: a low thump and a short gritty scrape, each fading fast."""
    rnd = random.Random(seed)
    rate = 22050
    n = int(rate * 0.16)
    out, lp = [], 0.0
    f0 = 90 + seed * 9
    for i in range(n):
        t = i / rate
        thump = math.sin(2 * math.pi * f0 * t) * math.exp(-t * 45)
        noise = rnd.uniform(-1, 1)
        lp += (noise - lp) * 0.35
        grit = lp * math.exp(-t * 30) * 0.55
        out.append((thump * 0.7 + grit) * 0.8)
    return out


if __name__ == "__main__":
    os.makedirs(ART, exist_ok=True)
    os.makedirs(SND, exist_ok=True)
    skyline("skyline_far.png", 1024, 256, 1, 256, 150, hexc("#9C8DB3"))
    skyline("skyline_mid.png", 1024, 300, 2, 300, 210, hexc("#C98E6B"), windows=hexc("#7A4E3A"))
    goods = [hexc("#C7373F"), hexc("#F2A93B"), hexc("#3C8D5A"), hexc("#E07A5F"), hexc("#FFE27A")]
    shop_front("front_bakery.png", hexc("#E9C48F"), hexc("#1F9E96"), hexc("#C7373F"), hexc("#8A4B2A"), [hexc("#D9A05B"), hexc("#B97A3A"), hexc("#F0C987")], 1)
    shop_front("front_ourshop.png", hexc("#F3D9A4"), hexc("#1F9E96"), hexc("#1F9E96"), hexc("#2C7DA0"), goods, 2)
    shop_front("front_fruit.png", hexc("#DDB38A"), hexc("#2C7DA0"), hexc("#3C8D5A"), hexc("#6B3A1F"), goods, 3)
    shop_front("front_tailor.png", hexc("#E6CBA8"), hexc("#6A4C93"), hexc("#6A4C93"), hexc("#5B6770"), [hexc("#6A4C93"), hexc("#E07A5F"), hexc("#1F9E96")], 4)
    pavement()
    old_goods = [hexc("#A8553F"), hexc("#C98F45"), hexc("#6E7F4A"), hexc("#B8785A")]
    shop_front_old("front_ourshop_old.png", hexc("#E4CFA4"), hexc("#6B4A2E"), hexc("#7E9C8A"), old_goods, 12)
    shop_front_old("front_bakery_old.png", hexc("#DDBE8E"), hexc("#5E3F27"), hexc("#A8574A"), [hexc("#C9A064"), hexc("#A87B45")], 11, sacks=False)
    shop_front_old("front_fruit_old.png", hexc("#D6B48C"), hexc("#5E3F27"), hexc("#8A8450"), old_goods, 13)
    old_car()
    old_lamp()
    vignette()
    grain()
    for k in range(4):
        write_wav("step_%d.wav" % k, footstep(k))
