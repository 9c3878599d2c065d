#!/usr/bin/env python3
"""Draws the shop pages' own pictures into content/market/art/:

- page_arrow.png: a white chevron pointing along +x on a clear ground; the
  page tints it and turns it for the other way, so one picture serves both.
- best_day.png: the best-day badge, a saffron rosette with a white star and
  two turquoise ribbons.

Shapes are signed distances with one pixel of anti-aliasing; standard
library only:

    python3 tools/make_market_art.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "market", "art")


def write_png(name, size, pixel):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            raw += bytes(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in (r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png)


def cover(d):
    """Coverage of a pixel at signed distance d (negative inside)."""
    return max(0.0, min(1.0, 0.5 - d))


def seg(px, py, ax, ay, bx, by):
    vx, vy, wx, wy = bx - ax, by - ay, px - ax, py - ay
    t = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy)))
    return math.hypot(wx - t * vx, wy - t * vy)


def over(dst, src):
    sa = src[3]
    a = sa + dst[3] * (1 - sa)
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * sa + dst[i] * dst[3] * (1 - sa)) / a for i in range(3)) + (a,)


# A thick chevron with round ends; the page tints it, so it is white.
def arrow(x, y):
    n = 96
    tip, back, half, thick = (0.70 * n, 0.5 * n), 0.36 * n, 0.28 * n, 0.085 * n
    d = min(seg(x, y, back, 0.5 * n - half, *tip), seg(x, y, back, 0.5 * n + half, *tip)) - thick
    return (1.0, 1.0, 1.0, cover(d))


SAFFRON = (0.949, 0.663, 0.231)
DEEP = (0.78, 0.47, 0.12)
TURQ = (0.16, 0.62, 0.62)
WHITE = (1.0, 1.0, 1.0)


def star(x, y, cx, cy, r_out, r_in, points=5):
    """Signed distance (approximate) to a star polygon, by its edges."""
    verts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = -math.pi / 2 + k * math.pi / points
        verts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = min(seg(x, y, *verts[k], *verts[(k + 1) % len(verts)]) for k in range(len(verts)))
    inside = False
    for k in range(len(verts)):
        (x0, y0), (x1, y1) = verts[k], verts[(k + 1) % len(verts)]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return -d if inside else d


def badge(x, y):
    n = 128
    cx, cy = 0.5 * n, 0.42 * n
    px = (0.0, 0.0, 0.0, 0.0)
    # Two ribbons hanging below, cut in a notch.
    for side in (-1, 1):
        d = seg(x, y, cx + side * 0.1 * n, cy + 0.1 * n, cx + side * 0.22 * n, 0.94 * n) - 0.085 * n
        notch = math.hypot(x - (cx + side * 0.22 * n), y - 0.98 * n) - 0.07 * n
        d = max(d, -notch)
        px = over(px, TURQ + (cover(d),))
    # The rosette: a scalloped disc with a deeper rim.
    a = math.atan2(y - cy, x - cx)
    r = math.hypot(x - cx, y - cy)
    scallop = 0.36 * n + 0.025 * n * math.cos(12 * a)
    px = over(px, DEEP + (cover(r - scallop),))
    px = over(px, SAFFRON + (cover(r - 0.29 * n),))
    px = over(px, WHITE + (cover(star(x, y, cx, cy + 0.01 * n, 0.2 * n, 0.085 * n)),))
    return px


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png("page_arrow.png", 96, arrow)
    write_png("best_day.png", 128, badge)
