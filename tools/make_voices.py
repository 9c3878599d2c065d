#!/usr/bin/env python3
"""Makes the shop's own pictures and voice clips (Python 3 standard library only).

Goods and customers' faces: small RGBA PNGs drawn from signed-distance shapes.
Voices: formant-ish blips, a short "babble" per speaker and situation, with a
pitch contour that tells the mood (rising for a greeting, falling and rough
for anger). Run from the repository root; writes below content/.
"""
import math
import os
import random
import struct
import wave
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
RATE = 22050


def write_png(path, size, shade):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw += bytes(shade((x + 0.5) / size, (y + 0.5) / size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def cover(d, px=0.02):
    return max(0.0, min(1.0, 0.5 - d / px))


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, rad=0.03):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + rad, abs(y - cy) - hh + rad
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - rad
    return d


def layers(parts):
    """parts: list of (distance fn, (r, g, b)) back to front; a dark outline around the union."""
    def shade(x, y):
        out = [0.0, 0.0, 0.0, 0.0]
        dmin = min(p[0](x, y) for p in parts)
        edge = cover(dmin - 0.025)
        out = [40 * edge, 28 * edge, 20 * edge, edge]
        for fn, col in parts:
            a = cover(fn(x, y))
            for i in range(3):
                out[i] = out[i] * (1 - a) + col[i] * a
            out[3] = max(out[3], a)
        return tuple(int(max(0, min(255, v * (255 if i == 3 else 1)))) for i, v in enumerate(out))
    return shade


GOODS = {
    "apple": [(circle(.5, .56, .3), (214, 40, 48)), (box(.5, .2, .03, .08), (90, 60, 30)), (circle(.62, .2, .07), (60, 160, 60))],
    "bread": [(box(.5, .55, .38, .2, .15), (214, 150, 70)), (box(.5, .5, .3, .02), (170, 100, 40))],
    "milk": [(box(.5, .58, .22, .32, .04), (245, 245, 250)), (box(.5, .5, .22, .08, .0), (40, 120, 220)), (box(.5, .2, .14, .06), (40, 120, 220))],
    "eggs": [(box(.5, .65, .4, .15, .05), (190, 160, 120)), (circle(.32, .45, .12), (250, 240, 215)), (circle(.68, .45, .12), (250, 240, 215)), (circle(.5, .42, .12), (250, 240, 215))],
    "cheese": [(box(.5, .58, .36, .22, .03), (250, 205, 60)), (circle(.38, .55, .06), (215, 160, 30)), (circle(.62, .65, .05), (215, 160, 30))],
    "tomato": [(circle(.5, .58, .3), (235, 80, 40)), (box(.5, .28, .14, .04), (40, 150, 50))],
    "soda": [(box(.5, .6, .16, .3, .06), (40, 170, 90)), (box(.5, .22, .07, .1), (40, 170, 90)), (box(.5, .55, .16, .07, 0), (240, 240, 240))],
    "tea": [(box(.5, .55, .3, .3, .03), (170, 30, 50)), (circle(.5, .5, .13), (250, 210, 80))],
    "rice": [(box(.5, .58, .3, .32, .12), (235, 225, 200)), (box(.5, .55, .2, .06), (60, 130, 190))],
    "carrot": [(lambda x, y: max(abs(x - .5) - (.16 * (y - .12) / .75), (abs(y - .55) - .38)), (240, 130, 30)), (box(.5, .12, .1, .08), (60, 160, 60))],
    "fish": [(box(.45, .55, .3, .15, .14), (110, 150, 190)), (lambda x, y: max(abs(y - .55) - (x - .72) * 1.2, x - .9), (110, 150, 190)), (circle(.3, .5, .04), (20, 20, 30))],
    "melon": [(circle(.5, .55, .33), (40, 140, 60)), (box(.5, .55, .33, .035, 0), (110, 200, 90))],
    "honey": [(box(.5, .6, .24, .27, .08), (240, 170, 30)), (box(.5, .27, .26, .06), (150, 90, 40))],
    "cookies": [(circle(.5, .55, .3), (200, 140, 80)), (circle(.4, .48, .05), (90, 50, 30)), (circle(.6, .6, .05), (90, 50, 30)), (circle(.52, .7, .04), (90, 50, 30))],
}

FACES = {
    "maryam": ((230, 190, 160), (50, 60, 140)),
    "hassan": ((200, 150, 110), (70, 50, 40)),
    "zahra": ((240, 200, 170), (150, 40, 70)),
    "agha": ((210, 170, 140), (200, 200, 200)),
    "farid": ((220, 175, 135), (40, 120, 80)),
}


def face(skin, hair):
    return layers([(circle(.5, .42, .38), hair), (circle(.5, .55, .3), skin),
                   (circle(.4, .52, .035), (30, 20, 20)), (circle(.6, .52, .035), (30, 20, 20)),
                   (box(.5, .68, .08, .02), (160, 60, 60))])


# Khanom Ahmadi as her avatar draws her (dialogue/avatars/Customer01.json):
# a navy headscarf around the face and under the chin, plum shoulders, brown
# eyes and her lip colour.
AHMADI = {"skin": (237, 193, 154), "scarf": (36, 52, 90), "dress": (122, 62, 107), "eyes": (74, 48, 32), "lips": (168, 69, 79)}


def ahmadi_face():
    c = AHMADI
    return layers([(box(.5, .93, .34, .12, .1), c["dress"]),
                   (circle(.5, .46, .4), c["scarf"]), (box(.5, .72, .22, .16, .12), c["scarf"]),
                   (circle(.5, .52, .26), c["skin"]),
                   (circle(.41, .5, .035), c["eyes"]), (circle(.59, .5, .035), c["eyes"]),
                   (box(.5, .64, .07, .02), c["lips"])])


def tone(freq, dur, formants, rough=0.0, seed=0):
    rnd = random.Random(seed)
    n = int(dur * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.01) * min(1.0, (dur - t) / 0.03)
        f = freq(t / dur)
        phase += 2 * math.pi * f / RATE
        s = 0.0
        for k in range(1, 12):
            amp = sum(math.exp(-((k * f - fc) / 180.0) ** 2) for fc in formants) / k ** 0.5
            s += amp * math.sin(k * phase)
        s += rough * (rnd.random() * 2 - 1)
        out.append(0.28 * env * s)
    return out


def babble(base, contour, syllables, rough, seed):
    rnd = random.Random(seed)
    vowels = [(700, 1200), (300, 2300), (400, 800), (500, 1700)]
    samples = []
    for s in range(syllables):
        lo = contour[0] + (contour[1] - contour[0]) * s / max(1, syllables - 1)
        hi = contour[0] + (contour[1] - contour[0]) * (s + 1) / max(1, syllables)
        dur = rnd.uniform(0.09, 0.15)
        samples += tone(lambda p, lo=lo, hi=hi: base * (lo + (hi - lo) * p), dur, rnd.choice(vowels), rough, seed + s)
        samples += [0.0] * int(RATE * rnd.uniform(0.015, 0.04))
    return samples


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))
    return len(samples) / RATE


# situation -> (pitch contour start/end, syllables, roughness)
NPC = {
    "GetPocket_Wrong": ((1.0, 0.8), 3, 0.05), "GetPocket_Mix": ((1.0, 1.0), 3, 0.0),
    "GetPocket_Correct": ((1.0, 1.3), 2, 0.0), "GetPocket_Empty": ((1.2, 0.8), 2, 0.03),
    "Leave_Angry": ((0.9, 0.7), 4, 0.12), "GettingAngry": ((1.0, 0.85), 3, 0.08), "Enter": ((0.9, 1.25), 2, 0.0),
}
PLAYER = {
    "Ashghal": ((1.0, 0.8), 2, 0.04), "DadanKharidbeMoshtari": ((1.0, 1.1), 3, 0.0),
    "MoshtariAsabaniMire": ((1.0, 0.75), 3, 0.02), "MoshtariAsabaniMishe": ((1.1, 0.9), 3, 0.02),
    "MoshtariRaziMire": ((1.0, 1.3), 3, 0.0), "UpgradeMarket": ((1.0, 1.4), 4, 0.0), "VorodMoshtari": ((0.95, 1.2), 2, 0.0),
}


def main():
    for name, parts in GOODS.items():
        write_png(os.path.join(ROOT, "market", "goods", name + ".png"), 64, layers(parts))
    for name, (skin, hair) in FACES.items():
        write_png(os.path.join(ROOT, "market", "faces", name + ".png"), 64, face(skin, hair))
    write_png(os.path.join(ROOT, "market", "faces", "ahmadi.png"), 64, ahmadi_face())
    lengths = {}
    speakers = [("npc_high", 260.0, NPC), ("npc_low", 150.0, NPC), ("seller", 120.0, PLAYER)]
    for speaker, base, table in speakers:
        for i, (situation, (contour, syl, rough)) in enumerate(table.items()):
            for alt in range(2):
                rel = os.path.join("audio", "voices", "%s_%s_%d.wav" % (speaker, situation, alt))
                seed = (sum(map(ord, speaker + situation)) * 31 + alt) & 0xFFFF
                lengths[rel] = write_wav(os.path.join(ROOT, rel), babble(base * (1 + 0.06 * alt), contour, syl + alt, rough, seed))
    print("wrote %d goods, %d faces, %d voice clips" % (len(GOODS), len(FACES) + 1, len(lengths)))


if __name__ == "__main__":
    main()
