#!/usr/bin/env python3
"""Paints the photo mini-game's large pictures and cuts the three photos out
of each: the old street by day with three clear targets (a pigeon on a roof
ledge, the clock tower, the pomegranate cart), and the alley on its festival
night (the string of lanterns, the tray of sweets, the drummer).

Pure Python (a small rasteriser and a PNG writer), so the art is ours:

    python3 tools/make_photo_art.py            # content/story/art/photo_*.png (the day)
    python3 tools/make_photo_art.py festival   # content/story/art/photo_festival*.png

The target centres printed at the end are the positions in the photo tables
(content/story/TakePhoto_E00.json for the day, TakePhoto_E02.json for the night) (50 pixels to a world unit, origin at the
picture's centre, y up).
"""
import math
import os
import struct
import zlib

W, H = 1600, 640
PPU = 50.0
ART = os.path.join(os.path.dirname(__file__), "..", "content", "story", "art")


def hexc(h):
    return ((h >> 16) & 255, (h >> 8) & 255, h & 255)


class Canvas:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [bytearray(bytes(fill) * w) for _ in range(h)]

    def put(self, x, y, c, a=1.0):
        if 0 <= x < self.w and 0 <= y < self.h:
            row = self.px[y]
            i = x * 3
            if a >= 1.0:
                row[i:i + 3] = bytes(c)
            else:
                for k in range(3):
                    row[i + k] = int(row[i + k] * (1 - a) + c[k] * a)

    def rect(self, x0, y0, x1, y1, c, a=1.0):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.put(x, y, c, a)

    def ellipse(self, cx, cy, rx, ry, c, a=1.0):
        for y in range(max(0, int(cy - ry)), min(self.h, int(cy + ry) + 1)):
            dy = (y - cy) / ry
            if abs(dy) > 1:
                continue
            half = rx * math.sqrt(1 - dy * dy)
            for x in range(max(0, int(cx - half)), min(self.w, int(cx + half) + 1)):
                self.put(x, y, c, a)

    def poly(self, pts, c, a=1.0):
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            xs = []
            n = len(pts)
            for i in range(n):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(max(0, int(xs[i])), min(self.w, int(xs[i + 1]) + 1)):
                    self.put(x, y, c, a)

    def crop(self, cx, cy, w, h):
        out = Canvas(w, h, (0, 0, 0))
        for y in range(h):
            sy = min(self.h - 1, max(0, int(cy - h / 2 + y)))
            sx0 = int(cx - w / 2)
            for x in range(w):
                sx = min(self.w - 1, max(0, sx0 + x))
                out.px[y][x * 3:x * 3 + 3] = self.px[sy][sx * 3:sx * 3 + 3]
        return out

    def save(self, name, border=None):
        if border:
            for y in range(self.h):
                for x in range(self.w):
                    if x < 6 or y < 6 or x >= self.w - 6 or y >= self.h - 6:
                        self.put(x, y, border)
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            raw += row
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        os.makedirs(ART, exist_ok=True)
        path = os.path.join(ART, name)
        with open(path, "wb") as f:
            f.write(png)
        print(path, self.w, "x", self.h)


def paint():
    c = Canvas(W, H, hexc(0x8FC9E3))
    # Sky: cool at the top, warm at the horizon.
    top, low = hexc(0x7FBFE0), hexc(0xF4E6C8)
    for y in range(0, 420):
        t = y / 420
        col = tuple(int(top[k] * (1 - t) + low[k] * t) for k in range(3))
        c.px[y] = bytearray(bytes(col) * W)
    c.ellipse(1420, 90, 46, 46, hexc(0xFFE9A0))
    # Mountains far away.
    c.poly([(0, 330), (180, 210), (330, 300), (520, 180), (760, 320), (980, 200), (1200, 300), (1400, 190), (1600, 290), (1600, 420), (0, 420)], hexc(0xA9B8C9))
    c.poly([(1000, 220), (980, 200), (960, 222)], hexc(0xFFFFFF))
    c.poly([(540, 196), (520, 180), (500, 198)], hexc(0xFFFFFF))
    # The row of houses.
    walls = [0xE3C7A0, 0xD6B48C, 0xE8D2B0, 0xCFA982, 0xDDBB90]
    x = 0
    i = 0
    while x < W:
        w = 150 + (i * 37) % 70
        top_y = 230 + (i * 53) % 80
        if 720 <= x + w // 2 <= 920:
            x += w
            i += 1
            continue
        col = hexc(walls[i % len(walls)])
        c.rect(x, top_y, x + w, 500, col)
        c.rect(x - 4, top_y - 12, x + w + 4, top_y, hexc(0x8A4B2A))
        for wy in range(top_y + 30, 440, 70):
            for wx in range(x + 24, x + w - 40, 55):
                c.rect(wx, wy, wx + 30, wy + 42, hexc(0x23507A))
                c.ellipse(wx + 15, wy, 15, 10, hexc(0x23507A))
        x += w
        i += 1
    # The clock tower in the middle, its dome and its clock.
    c.rect(760, 120, 880, 500, hexc(0xC99A6B))
    c.rect(750, 110, 890, 124, hexc(0x8A4B2A))
    c.ellipse(820, 110, 60, 48, hexc(0x1F9E96))
    c.rect(816, 40, 824, 70, hexc(0xF2A93B))
    c.ellipse(820, 38, 9, 9, hexc(0xF2A93B))
    c.ellipse(820, 190, 44, 44, hexc(0x8A4B2A))
    c.ellipse(820, 190, 38, 38, hexc(0xFFF4DC))
    for k in range(12):
        a = k * math.pi / 6
        c.ellipse(820 + 31 * math.cos(a), 190 + 31 * math.sin(a), 3, 3, hexc(0x2B1D14))
    c.poly([(818, 190), (822, 190), (822, 162), (818, 162)], hexc(0x2B1D14))
    c.poly([(820, 188), (820, 192), (842, 202), (844, 198)], hexc(0x2B1D14))
    c.rect(800, 420, 840, 500, hexc(0x5A3A22))
    # A pigeon on the ledge of the house at the left.
    ledge_y = 262
    c.rect(250, ledge_y, 420, ledge_y + 10, hexc(0x8A4B2A))
    px, py = 330, ledge_y - 22
    c.ellipse(px, py, 26, 17, hexc(0x8C95A3))
    c.poly([(px - 22, py - 4), (px - 46, py + 6), (px - 22, py + 8)], hexc(0x6F7886))
    c.ellipse(px + 20, py - 18, 11, 11, hexc(0x9BA4B2))
    c.ellipse(px + 20, py - 8, 9, 6, hexc(0x5F9E8F))
    c.ellipse(px + 24, py - 20, 2.5, 2.5, hexc(0x111111))
    c.poly([(px + 30, py - 18), (px + 40, py - 15), (px + 30, py - 13)], hexc(0xF2A93B))
    c.rect(px - 4, py + 15, px - 2, py + 22, hexc(0xC7373F))
    c.rect(px + 4, py + 15, px + 6, py + 22, hexc(0xC7373F))
    # Pavement and road.
    c.rect(0, 500, W, 560, hexc(0xB9AE9C))
    for sx in range(0, W, 64):
        c.rect(sx, 500, sx + 2, 560, hexc(0x9E9382))
    c.rect(0, 560, W, 570, hexc(0x8E8578))
    c.rect(0, 570, W, H, hexc(0x5B5F66))
    for sx in range(0, W, 150):
        c.rect(sx, 604, sx + 70, 610, hexc(0xE8E2D0))
    # The pomegranate cart on the pavement at the right.
    cx, cy = 1300, 470
    c.rect(cx - 90, cy, cx + 90, cy + 40, hexc(0x7A4A2A))
    c.rect(cx - 96, cy - 6, cx + 96, cy + 4, hexc(0x5A3A22))
    c.rect(cx + 90, cy + 8, cx + 150, cy + 14, hexc(0x5A3A22))
    for wx in (cx - 55, cx + 55):
        c.ellipse(wx, cy + 52, 24, 24, hexc(0x2E3440))
        c.ellipse(wx, cy + 52, 9, 9, hexc(0xB8BEC6))
    c.ellipse(cx, cy - 6, 86, 14, hexc(0x3C8D5A))
    for k in range(15):
        fx = cx - 70 + (k % 8) * 20 + (10 if k >= 8 else 0)
        fy = cy - 16 - (18 if k >= 8 else 0)
        c.ellipse(fx, fy, 11, 11, hexc(0xC7373F))
        c.poly([(fx - 3, fy - 11), (fx, fy - 16), (fx + 3, fy - 11)], hexc(0x8A2530))
    c.rect(cx - 84, cy - 90, cx - 78, cy, hexc(0x5A3A22))
    c.rect(cx + 78, cy - 90, cx + 84, cy, hexc(0x5A3A22))
    c.poly([(cx - 110, cy - 88), (cx + 110, cy - 88), (cx + 90, cy - 110), (cx - 90, cy - 110)], hexc(0xF2A93B))
    return c


def paint_festival():
    c = Canvas(W, H, hexc(0x141B33))
    top, low = hexc(0x0E1328), hexc(0x3A2F5C)
    for y in range(0, 420):
        t = y / 420
        col = tuple(int(top[k] * (1 - t) + low[k] * t) for k in range(3))
        c.px[y] = bytearray(bytes(col) * W)
    for k in range(90):
        c.ellipse((k * 173) % W, (k * 61) % 260, 1.6, 1.6, hexc(0xFFF4DC), 0.8)
    c.ellipse(1480, 80, 40, 40, hexc(0xFFF1B8))
    c.ellipse(1496, 72, 36, 36, hexc(0x141B33))
    # The houses, their windows lit for the night.
    walls = [0x8C7259, 0x7D644D, 0x957B60, 0x735C47, 0x866B52]
    x, i = 0, 0
    while x < W:
        w = 150 + (i * 37) % 70
        top_y = 220 + (i * 53) % 80
        c.rect(x, top_y, x + w, 500, hexc(walls[i % len(walls)]))
        c.rect(x - 4, top_y - 12, x + w + 4, top_y, hexc(0x4A2A18))
        for wy in range(top_y + 30, 440, 70):
            for wx in range(x + 24, x + w - 40, 55):
                lit = (wx * 7 + wy) % 3 != 0
                c.rect(wx, wy, wx + 30, wy + 42, hexc(0xF6C768 if lit else 0x1C2A40))
        x += w
        i += 1
    # The string of lanterns across the alley, sagging between two roofs.
    for sx in range(120, 700):
        t = (sx - 120) / 580
        sy = 120 + 70 * math.sin(t * math.pi)
        c.rect(sx, sy, sx + 1, sy + 3, hexc(0x2B1D14))
    colours = [0xE94F37, 0xF2A93B, 0x5BE37A, 0x3FA7D6, 0xC94CB0]
    for k in range(9):
        t = (k + 0.5) / 9
        lx = 120 + 580 * t
        ly = 120 + 70 * math.sin(t * math.pi) + 20
        c.ellipse(lx, ly, 26, 44, hexc(colours[k % 5]), 0.35)
        c.ellipse(lx, ly, 15, 22, hexc(colours[k % 5]))
        c.ellipse(lx, ly, 7, 11, hexc(0xFFF4DC))
        c.rect(lx - 8, ly - 26, lx + 8, ly - 20, hexc(0x2B1D14))
    # Pavement and road.
    c.rect(0, 500, W, 560, hexc(0x6E675C))
    for sx in range(0, W, 64):
        c.rect(sx, 500, sx + 2, 560, hexc(0x5A544A))
    c.rect(0, 560, W, 570, hexc(0x4E4840))
    c.rect(0, 570, W, H, hexc(0x33363C))
    # The table in front of the shop and its tray of sweets.
    tx, ty = 800, 440
    c.rect(tx - 130, ty + 20, tx + 130, ty + 34, hexc(0x7A4A2A))
    c.rect(tx - 120, ty + 34, tx - 108, ty + 110, hexc(0x5A3A22))
    c.rect(tx + 108, ty + 34, tx + 120, ty + 110, hexc(0x5A3A22))
    c.ellipse(tx, ty + 14, 110, 20, hexc(0xC9CED6))
    c.ellipse(tx, ty + 10, 100, 15, hexc(0xE3E6EA))
    for k in range(18):
        fx = tx - 80 + (k % 9) * 20
        fy = ty + 6 - (12 if k >= 9 else 0)
        c.ellipse(fx, fy, 9, 7, hexc(0xF0D9A8))
        c.ellipse(fx, fy - 2, 3, 2, hexc(0x6FBF73))
    # The drummer on a stool by the fruit shop, his frame drum raised.
    mx, my = 1280, 420
    c.rect(mx - 36, my + 60, mx + 36, my + 72, hexc(0x5A3A22))
    c.rect(mx - 30, my + 72, mx - 24, my + 136, hexc(0x5A3A22))
    c.rect(mx + 24, my + 72, mx + 30, my + 136, hexc(0x5A3A22))
    c.rect(mx - 30, my - 10, mx + 30, my + 62, hexc(0x3C6E8F))
    c.ellipse(mx, my - 34, 24, 26, hexc(0xE0AC80))
    c.ellipse(mx, my - 52, 25, 12, hexc(0x2B1D14))
    c.ellipse(mx + 52, my - 6, 46, 46, hexc(0x8A4B2A))
    c.ellipse(mx + 52, my - 6, 40, 40, hexc(0xF0D9A8))
    for k in range(10):
        a = k * math.pi / 5
        c.ellipse(mx + 52 + 43 * math.cos(a), my - 6 + 43 * math.sin(a), 4, 4, hexc(0xF2A93B))
    return c


def world(px, py):
    return (px / PPU - W / 2 / PPU, H / 2 / PPU - py / PPU)


if __name__ == "__main__":
    import sys
    if sys.argv[1:] == ["festival"]:
        pic = paint_festival()
        pic.save("photo_festival.png")
        targets = [("photo_festival_0.png", 410, 200), ("photo_festival_1.png", 800, 440), ("photo_festival_2.png", 1300, 410)]
    else:
        pic = paint()
        pic.save("photo_street.png")
        targets = [("photo_0.png", 338, 232), ("photo_1.png", 820, 168), ("photo_2.png", 1300, 450)]
    for name, x, y in targets:
        pic.crop(x, y, 284, 160).save(name, border=(255, 255, 255))
        print("  target at", tuple(round(v, 2) for v in world(x, y)))
