#!/usr/bin/env python3
"""Paints the main menu's room and its telephone.

The room: plastered walls over a wooden wainscot, a floor of boards, an arched
window looking out on the street (sky, the shops across the road, a tree), a
curtain, a shelf with jars and books, a rug and a low table the telephone
stands on. The telephone is its own picture, since it is a button. Drawn with
the street's painter (signed-distance shapes, one pixel of anti-aliasing),
standard library only:

    python3 tools/make_menu_art.py   # writes content/menu/art/*.png
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_story_art as art  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "menu", "art")
hexc = art.hexc


def write(name, cv):
    art.ART = OUT
    art.write_png(name, cv.w, cv.h, cv.px)


def room():
    # 800x360 drawn at 1600x720 canvas units: wider than any screen shape the game opens in.
    w, h = 800, 360
    cv = art.Canvas(w, h)
    floor_top = 268
    cv.rect(0, 0, w, floor_top, hexc("#E9D3AE"))                    # plaster
    for x in range(0, w, 40):                                        # a faint pattern in the plaster
        for y in range(14, floor_top - 70, 40):
            cv.circle(x + (20 if (y // 40) % 2 else 0), y, 2.2, hexc("#D9BE94", 0.8))
    cv.rect(0, floor_top - 62, w, floor_top, hexc("#9A6A3F"))      # wainscot
    cv.rect(0, floor_top - 66, w, floor_top - 60, hexc("#6E4526"))
    for x in range(10, w, 46):
        cv.rect(x, floor_top - 54, x + 36, floor_top - 8, hexc("#8A5C35"), 3)
    cv.rect(0, floor_top, w, h, hexc("#7A4E2D"))                     # floor boards
    for y in range(floor_top + 12, h, 18):
        cv.rect(0, y, w, y + 2, hexc("#633E22"))
    rnd = random.Random(7)
    for y in range(floor_top, h, 18):
        x = rnd.randint(0, 80)
        while x < w:
            cv.rect(x, y, x + 2, y + 12, hexc("#633E22"))
            x += rnd.randint(90, 160)
    cv.rect(0, floor_top, w, floor_top + 4, hexc("#4E2F17"))

    # The window to the street, centre right: an arch with the view behind its bars.
    wx0, wx1, wtop, wbot = 430, 590, 40, 196
    half = (wx1 - wx0) / 2
    cx, spring = wx0 + half, wtop + half
    cv.circle(cx, spring, half + 10, hexc("#6E4526"))
    cv.rect(wx0 - 10, spring, wx1 + 10, wbot + 8, hexc("#6E4526"))
    cv.circle(cx, spring, half, hexc("#9FD3EA"))
    cv.rect(wx0, spring, wx1, wbot, hexc("#9FD3EA"))
    for i, col in enumerate(["#B5DDEC", "#CDE7EC", "#E6EDE0"]):
        y0 = spring + 10 + i * 22
        cv.rect(wx0 + 4, y0, wx1 - 4, min(wbot, y0 + 24), hexc(col))
    cv.circle(wx0 + 40, wtop + 60, 10, hexc("#FFE9A0"))
    # the shops across the road
    cv.rect(wx0 + 4, wbot - 60, wx0 + 70, wbot, hexc("#D6B48C"))
    cv.arch(wx0 + 16, wx0 + 58, wbot - 50, wbot, hexc("#23507A"))
    cv.rect(wx0 + 74, wbot - 74, wx1 - 4, wbot, hexc("#E3C7A0"))
    cv.rect(wx0 + 74, wbot - 80, wx1 - 4, wbot - 72, hexc("#C7373F"))
    cv.arch(wx0 + 92, wx0 + 128, wbot - 62, wbot - 6, hexc("#1F9E96"))
    cv.circle(wx1 - 22, wbot - 70, 16, hexc("#3C8D5A"))
    cv.rect(wx1 - 24, wbot - 56, wx1 - 20, wbot, hexc("#6B4A2B"))
    cv.rect(wx0 + 4, wbot - 8, wx1 - 4, wbot, hexc("#8E8578"))
    # bars and sill
    for x in range(wx0 + 32, wx1, 32):
        cv.rect(x - 1.5, spring - 60 if abs(x - cx) < 40 else spring - 30, x + 1.5, wbot, hexc("#3A2A1E"))
    cv.rect(wx0, wtop + 104, wx1, wtop + 107, hexc("#3A2A1E"))
    cv.rect(wx0 - 18, wbot + 6, wx1 + 18, wbot + 16, hexc("#8A4B2A"), 3)
    cv.circle(wx0 + 26, wbot - 2, 9, hexc("#C7373F"))                # a flower pot on the sill
    cv.rect(wx0 + 18, wbot - 2, wx0 + 34, wbot + 7, hexc("#8A4B2A"), 2)
    # a curtain gathered on the left of the window
    cv.rect(wx0 - 30, wtop - 24, wx1 + 30, wtop - 18, hexc("#6E4526"), 3)
    for k in range(4):
        cv.rect(wx0 - 30 + k * 9, wtop - 18, wx0 - 18 + k * 9, wbot + 30, hexc("#B83A40" if k % 2 else "#C7474C"), 4)

    # The shelf, left: books and jars of the shop.
    sx0, sx1 = 150, 330
    for sy in (92, 150):
        cv.rect(sx0, sy, sx1, sy + 7, hexc("#6E4526"), 2)
        cv.rect(sx0 + 10, sy + 7, sx0 + 16, sy + 20, hexc("#6E4526"))
        cv.rect(sx1 - 16, sy + 7, sx1 - 10, sy + 20, hexc("#6E4526"))
    x = sx0 + 8
    for colr, bw, bh in [("#23507A", 10, 34), ("#C7373F", 12, 40), ("#1F9E96", 9, 30), ("#F2A93B", 11, 38), ("#8A4B2A", 10, 32)]:
        cv.rect(x, 92 - bh, x + bw, 92, hexc(colr), 1.5)
        cv.rect(x + 2, 92 - bh + 6, x + bw - 2, 92 - bh + 9, hexc("#FFF4DC", 0.7))
        x += bw + 2
    for jx, colr in [(238, "#F2A93B"), (268, "#C7373F"), (298, "#3C8D5A")]:
        cv.rect(jx - 11, 62, jx + 11, 92, hexc("#DDEBF5", 0.85), 6)
        cv.rect(jx - 9, 70, jx + 9, 90, hexc(colr), 4)
        cv.rect(jx - 12, 58, jx + 12, 64, hexc("#8A4B2A"), 2)
    for k, colr in enumerate(["#E8D2B0", "#F2A93B", "#C9822E"]):           # a pot, a bowl and a teapot
        cv.circle(180 + k * 40, 136, 12, hexc(colr))
        cv.rect(168 + k * 40, 136, 192 + k * 40, 150, hexc(colr))
    cv.rect(292, 124, 318, 150, hexc("#1F9E96"), 8)
    cv.rect(316, 132, 326, 136, hexc("#1F9E96"), 2)
    # a framed picture of a dome
    cv.rect(40, 70, 110, 150, hexc("#8A4B2A"), 3)
    cv.rect(47, 77, 103, 143, hexc("#BFE0E8"))
    cv.dome(75, 128, 20, hexc("#1F9E96"))
    cv.rect(55, 128, 95, 143, hexc("#E3C7A0"))

    # The rug and the low table the telephone stands on (centre left).
    cv.rect(120, 292, 470, 344, hexc("#A8323A"), 8)
    cv.rect(130, 298, 460, 338, hexc("#C7473C"), 6)
    cv.rect(150, 306, 440, 330, hexc("#23507A"), 4)
    for x in range(170, 440, 30):
        cv.circle(x, 318, 5, hexc("#F2A93B"))
    tx0, tx1, ttop = 200, 360, 232
    cv.rect(tx0 - 8, ttop, tx1 + 8, ttop + 10, hexc("#6E4526"), 3)
    cv.rect(tx0, ttop + 10, tx1, ttop + 18, hexc("#8A5C35"))
    for lx in (tx0 + 6, tx1 - 14):
        cv.rect(lx, ttop + 18, lx + 8, 300, hexc("#6E4526"), 2)
    cv.rect(tx0 + 10, ttop - 2, tx1 - 10, ttop + 2, hexc("#FFF4DC", 0.9))   # a doily
    # A lamp on the floor on the right, and a cushion.
    cv.rect(700, 150, 704, 262, hexc("#3A2A1E"))
    cv.rect(684, 262, 720, 268, hexc("#3A2A1E"), 2)
    cv.arch(676, 728, 110, 156, hexc("#F2C16B"))
    cv.circle(702, 162, 30, hexc("#FFE9A0", 0.25))
    cv.rect(600, 262, 680, 290, hexc("#1F9E96"), 12)
    cv.rect(612, 268, 668, 284, hexc("#F2A93B", 0.6), 8)
    write("room.png", cv)


def phone():
    # An old desk telephone, 160x120.
    cv = art.Canvas(160, 120)
    body, dark = hexc("#C7373F"), hexc("#7D1F25")
    cv.rect(22, 50, 138, 112, dark, 14)
    cv.rect(26, 46, 134, 106, body, 14)
    cv.circle(80, 78, 24, hexc("#FFF4DC"))
    for k in range(10):
        import math
        a = math.pi * 2 * k / 10 - math.pi / 2
        cv.circle(80 + 16 * math.cos(a), 78 + 16 * math.sin(a), 3.4, dark)
    cv.circle(80, 78, 7, hexc("#F2A93B"))
    cv.rect(14, 22, 146, 40, dark, 9)                 # the handset
    cv.rect(16, 18, 144, 36, body, 9)
    cv.rect(10, 12, 44, 44, body, 10)
    cv.rect(116, 12, 150, 44, body, 10)
    cv.rect(60, 40, 100, 50, dark, 3)
    write("phone.png", cv)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    room()
    phone()
