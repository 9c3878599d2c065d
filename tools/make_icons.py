#!/usr/bin/env python3
"""Paints the game's icon at every size the desktop asks for.

A little grocery under a pointed arch on turquoise tiles, a striped awning
and a gold coin: the shop of the story. Each size is painted on its own grid
(not scaled down from the largest), so the small ones keep clean edges; below
32 px the tiles and the goods are left out. Drawn with the street's painter,
standard library only:

    python3 tools/make_icons.py   # writes packaging/icons/hicolor/*/apps/*.png and content/icons/window.png
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_story_art as art  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
APP_ID = "org.bazarcheh.Bazarcheh"
SIZES = (16, 32, 48, 64, 128, 256)
hexc = art.hexc


def paint(size):
    cv = art.Canvas(size, size)
    u = size / 256.0  # the drawing is laid out on a 256 grid
    detail = size >= 32

    def R(x0, y0, x1, y1, c, r=0.0):
        cv.rect(x0 * u, y0 * u, x1 * u, y1 * u, c, r * u)

    # The tile: a rounded square of turquoise, darker at its rim.
    R(8, 8, 248, 248, hexc("#0F5E63"), 44)
    R(16, 16, 240, 240, hexc("#1B8A8F"), 38)
    if detail:
        for ty in range(40, 240, 48):
            for tx in range(40, 240, 48):
                x = tx + (24 if (ty // 48) % 2 else 0)
                if x < 224:  # inside the rim
                    cv.circle(x * u, ty * u, 5 * u, hexc("#7FD0CC", 0.55))
    # The shop's wall and its pointed arch.
    R(44, 92, 212, 226, hexc("#E9D3AE"), 6)
    cv.arch(70 * u, 186 * u, 96 * u, 226 * u, hexc("#5A3A22"))
    cv.arch(80 * u, 176 * u, 112 * u, 226 * u, hexc("#2B1B10"))
    # The awning: red and cream stripes with a scalloped edge.
    stripes = 6
    for i in range(stripes):
        x0 = 36 + i * (184 / stripes)
        R(x0, 70, x0 + 184 / stripes + 0.5, 112, hexc("#C8412F" if i % 2 == 0 else "#F4E6C8"))
        cv.circle((x0 + 92 / stripes) * u, 112 * u, (92 / stripes) * u, hexc("#C8412F" if i % 2 == 0 else "#F4E6C8"))
    R(30, 62, 226, 74, hexc("#7A2A1E"), 4)
    if detail:
        # Goods on the counter inside the door: a crate of apples and a jar.
        R(96, 182, 160, 226, hexc("#A8743F"), 3)
        for ax, ay in ((108, 178), (124, 174), (140, 178), (116, 168), (132, 168)):
            cv.circle(ax * u, ay * u, 9 * u, hexc("#D6452E"))
        R(92, 150, 106, 182, hexc("#9BC7C0", 0.9), 3)
    # The coin, over the wall's corner.
    cv.circle(196 * u, 196 * u, 38 * u, hexc("#8C6414"))
    cv.circle(196 * u, 196 * u, 32 * u, hexc("#F2C14E"))
    if detail:
        cv.circle(196 * u, 196 * u, 22 * u, hexc("#E0A92F"))
        R(190, 180, 202, 212, hexc("#FFE08A"), 4)
    return cv


def main():
    for size in SIZES:
        out = os.path.join(ROOT, "packaging", "icons", "hicolor", f"{size}x{size}", "apps")
        os.makedirs(out, exist_ok=True)
        art.ART = out
        cv = paint(size)
        art.write_png(APP_ID + ".png", cv.w, cv.h, cv.px)
    # The window's own icon comes from the data folder, so a moved installation keeps it.
    window = os.path.join(ROOT, "content", "icons")
    os.makedirs(window, exist_ok=True)
    shutil.copyfile(os.path.join(ROOT, "packaging", "icons", "hicolor", "128x128", "apps", APP_ID + ".png"),
                    os.path.join(window, "window.png"))


if __name__ == "__main__":
    main()
