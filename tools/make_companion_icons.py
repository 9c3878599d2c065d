#!/usr/bin/env python3
"""Paints the icons of the companions' stages, shown on the street's purchase page.

Javad's sandwich board and his balloons with the hat; Farid's bicycle and his
motorbike with its delivery box. Drawn with the street art's shapes (standard
library only):

    python3 tools/make_companion_icons.py   # writes content/story/art/companion_*.png
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_story_art import Canvas, hexc, write_png  # noqa: E402

S = 192
INK = hexc("#2B2230")
SAFFRON = hexc("#F2A93B")
POMEGRANATE = hexc("#C8373F")
TURQUOISE = hexc("#1F9E96")
PAPER = hexc("#FFF4DC")
WOOD = hexc("#8A5A34")
STEEL = hexc("#CFD5DC")
TYRE = hexc("#1E2228")


def line(cv, x0, y0, x1, y1, width, c):
    """A straight bar with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1.0

    def sdf(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - width / 2
    cv.shape(sdf, c, (min(x0, x1) - width, min(y0, y1) - width, max(x0, x1) + width, max(y0, y1) + width))


def wheel(cv, cx, cy, r):
    cv.circle(cx, cy, r, TYRE)
    cv.circle(cx, cy, r * 0.72, STEEL)
    for k in range(6):
        a = k * math.pi / 3
        line(cv, cx, cy, cx + math.cos(a) * r * 0.7, cy + math.sin(a) * r * 0.7, 3, hexc("#8E959E"))
    cv.circle(cx, cy, r * 0.16, INK)


def board():
    cv = Canvas(S, S)
    line(cv, 60, 40, 36, 176, 10, WOOD)     # the legs of the A-frame
    line(cv, 132, 40, 156, 176, 10, WOOD)
    cv.rect(44, 34, 148, 150, hexc("#6B4A2B"), 10)
    cv.rect(52, 42, 140, 142, PAPER, 8)
    cv.circle(96, 80, 22, TURQUOISE)          # a sign of the shop: a pomegranate on a disc
    cv.circle(96, 84, 12, POMEGRANATE)
    cv.rect(92, 66, 100, 74, hexc("#3C8D5A"), 2)
    cv.rect(64, 112, 128, 120, POMEGRANATE, 4)
    cv.rect(72, 126, 120, 132, SAFFRON, 3)
    return cv


def balloons():
    cv = Canvas(S, S)
    colours = [POMEGRANATE, TURQUOISE, SAFFRON, hexc("#8E5BB0")]
    spots = [(62, 52), (104, 40), (138, 64), (92, 84)]
    for (x, y), c in zip(spots, colours):
        line(cv, x, y + 26, 96, 170, 2, hexc("#EEEEEE"))
    for (x, y), c in zip(spots, colours):
        cv.shape(lambda px, py, x=x, y=y: math.hypot((px - x) / 0.86, py - y) - 26, c, (x - 26, y - 30, x + 26, y + 30))
        cv.circle(x - 8, y - 10, 6, hexc("#FFFFFF", 0.55))
    cv.rect(64, 160, 128, 176, POMEGRANATE, 6)   # the hat's brim and crown
    cv.rect(78, 138, 114, 164, POMEGRANATE, 8)
    cv.circle(96, 136, 8, PAPER)
    return cv


def bicycle():
    cv = Canvas(S, S)
    wheel(cv, 46, 132, 32)
    wheel(cv, 146, 132, 32)
    for a, b in [((46, 132), (84, 80)), ((84, 80), (132, 80)), ((132, 80), (146, 132)), ((84, 80), (96, 132)),
                 ((96, 132), (46, 132)), ((96, 132), (132, 80))]:
        line(cv, *a, *b, 7, TURQUOISE)
    line(cv, 132, 80, 126, 56, 6, INK)
    line(cv, 116, 54, 140, 54, 7, INK)
    cv.rect(70, 66, 100, 74, INK, 4)            # the saddle
    cv.rect(142, 60, 178, 84, hexc("#A97F4C"), 4)  # the basket, with a loaf
    cv.rect(150, 48, 160, 66, hexc("#C9822E"), 4)
    return cv


def motorbike():
    cv = Canvas(S, S)
    wheel(cv, 44, 140, 28)
    wheel(cv, 150, 140, 28)
    cv.rect(40, 100, 160, 134, POMEGRANATE, 16)
    cv.rect(60, 88, 118, 102, INK, 6)          # the seat
    cv.rect(16, 46, 76, 98, SAFFRON, 6)         # the delivery box
    cv.rect(24, 64, 68, 70, POMEGRANATE, 3)
    line(cv, 140, 104, 150, 62, 7, INK)
    line(cv, 140, 60, 164, 60, 7, INK)
    cv.circle(166, 104, 9, hexc("#FFE27A"))
    return cv


if __name__ == "__main__":
    for name, paint in [("companion_javad_board.png", board), ("companion_javad_balloons.png", balloons),
                        ("companion_farid_bicycle.png", bicycle), ("companion_farid_motorbike.png", motorbike)]:
        cv = paint()
        write_png(name, S, S, cv.px)
        print(name)
