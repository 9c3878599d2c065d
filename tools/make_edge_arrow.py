#!/usr/bin/env python3
"""Draws the street's edge arrow (content/story/art/edge_arrow.png): a white
disc with a dark arrow head pointing along +x; the game tints and turns it."""
import math
import struct
import sys
import zlib

N = 96
out = sys.argv[1] if len(sys.argv) > 1 else "content/story/art/edge_arrow.png"


def pixel(x, y):
    cx = cy = (N - 1) / 2
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    a = max(0.0, min(1.0, (N / 2 - 1 - r)))  # anti-aliased disc edge
    if a <= 0:
        return (0, 0, 0, 0)
    # The head: a triangle from (-14, -24), (-14, 24) to (26, 0) around the centre.
    inside = dx >= -14 and dx <= 26 and abs(dy) <= 24 * (26 - dx) / 40
    if inside:
        return (43, 29, 20, int(255 * a))
    return (255, 255, 255, int(255 * a))


rows = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *pixel(x, y)) for x in range(N)) for y in range(N))


def chunk(kind, data):
    c = struct.pack(">I", len(data)) + kind + data
    return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
open(out, "wb").write(png)
