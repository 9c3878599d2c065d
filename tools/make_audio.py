#!/usr/bin/env python3
"""Composes the game's own sounds: the menu music loop, the click and the splash jingle.

Everything is synthesised here (plucked-string and frame-drum models, standard library only),
so the sounds are ours and rebuilding them needs nothing but Python 3:

    python3 tools/make_audio.py          # writes content/audio/*.wav
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "content", "audio")


def write_wav(name, samples):
    path = os.path.join(OUT, name)
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.89 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * gain)) * 32767)) for s in samples))
    print(f"{path}: {len(samples) / RATE:.2f} s")


def pluck(freq, dur, bright=0.5, seed=0):
    """Karplus-Strong string: a hammered-dulcimer-like tone.

    The string runs at four times the output rate and is averaged down, so the
    whole-sample delay line stays in tune on the high notes too."""
    over = 4
    rate = RATE * over
    rng = random.Random(seed)
    n = max(2, int(round(rate / freq)))
    buf = [rng.uniform(-1, 1) * (0.6 + 0.4 * bright) for _ in range(n)]
    out = []
    idx = 0
    decay = 0.996 ** (1.0 / over)
    for _ in range(int(dur * rate)):
        a = buf[idx]
        b = buf[(idx + 1) % n]
        buf[idx] = decay * (bright * a + (1 - bright) * 0.5 * (a + b))
        out.append(a)
        idx = (idx + 1) % n
    return [sum(out[i:i + over]) / over for i in range(0, len(out) - over + 1, over)]


def drum(dur, low=True, seed=1):
    """A frame drum: a pitched body thump plus a short noise skin."""
    rng = random.Random(seed)
    out = []
    f0 = 85.0 if low else 190.0
    for i in range(int(dur * RATE)):
        t = i / RATE
        body = math.sin(2 * math.pi * f0 * t * (1 - 0.3 * t)) * math.exp(-t * (9 if low else 16))
        skin = rng.uniform(-1, 1) * math.exp(-t * (40 if low else 70)) * (0.25 if low else 0.5)
        out.append(body + skin)
    return out


def mix_into(track, sound, start, gain):
    i0 = int(start * RATE)
    for i, s in enumerate(sound):
        j = i0 + i
        if j >= len(track):
            break
        track[j] += s * gain


def note(semitones_from_d):
    return 293.66 * (2 ** (semitones_from_d / 12.0))


def music():
    # A calm loop in a Shur-like mode on D (the second degree a quarter tone flat,
    # approximated here as 1.5 semitones), 96 beats per minute, 16 beats.
    scale = {1: 0.0, 2: 1.5, 3: 3.0, 4: 5.0, 5: 7.0, 6: 8.0, 7: 10.0, 8: 12.0}
    beat = 60.0 / 96.0
    bars = 8
    length = bars * 4 * beat
    track = [0.0] * int(length * RATE + RATE)
    melody = [
        (1, 1), (3, 0.5), (2, 0.5), (1, 1), (4, 1),
        (5, 1.5), (4, 0.5), (3, 1), (2, 1),
        (3, 1), (4, 0.5), (5, 0.5), (6, 1), (5, 1),
        (4, 1), (3, 0.5), (2, 0.5), (1, 2),
        (5, 1), (6, 0.5), (8, 0.5), (6, 1), (5, 1),
        (4, 1.5), (5, 0.5), (3, 1), (2, 1),
        (1, 1), (2, 0.5), (3, 0.5), (4, 1), (3, 1),
        (2, 1), (2, 0.5), (1, 0.5), (1, 2),
    ]
    t = 0.0
    seed = 10
    for degree, beats in melody:
        f = note(scale[degree])
        mix_into(track, pluck(f, beats * beat + 0.8, bright=0.55, seed=seed), t, 0.55)
        # the santur's doubled course: the same note an octave up, softer, a hair later
        mix_into(track, pluck(f * 2, beats * beat + 0.5, bright=0.4, seed=seed + 1), t + 0.012, 0.18)
        t += beats * beat
        seed += 2
    # drone on the tonic and the fifth, every bar
    for b in range(bars):
        mix_into(track, pluck(note(-12), 4 * beat + 0.5, bright=0.3, seed=100 + b), b * 4 * beat, 0.35)
        mix_into(track, pluck(note(-5), 4 * beat, bright=0.3, seed=200 + b), b * 4 * beat + 2 * beat, 0.2)
    # frame drum: dum . tak tak | dum . tak .
    pattern = [(0, True), (1.5, False), (2, False), (3, False)]
    for b in range(bars):
        for off, low in pattern:
            mix_into(track, drum(0.4, low, seed=b * 7 + int(off * 2)), (b * 4 + off) * beat, 0.5 if low else 0.28)
    # loop seamlessly: fold the ringing tail back onto the start
    n = int(length * RATE)
    tail = track[n:]
    track = track[:n]
    for i, s in enumerate(tail):
        track[i] += s
    return track


def click():
    out = []
    for i in range(int(0.06 * RATE)):
        t = i / RATE
        out.append(math.sin(2 * math.pi * 1800 * t) * math.exp(-t * 90) + 0.4 * math.sin(2 * math.pi * 3600 * t) * math.exp(-t * 140))
    return out


def jingle():
    notes = [(0.0, 0.0), (0.18, 3.0), (0.36, 7.0), (0.54, 12.0)]
    track = [0.0] * int(2.2 * RATE)
    for i, (start, semi) in enumerate(notes):
        mix_into(track, pluck(note(semi), 1.6, bright=0.6, seed=300 + i), start, 0.6)
        mix_into(track, pluck(note(semi) * 2, 1.2, bright=0.5, seed=400 + i), start + 0.01, 0.2)
    mix_into(track, drum(0.5, True, seed=5), 0.54, 0.5)
    for i in range(len(track)):
        t = i / RATE
        if t > 1.8:
            track[i] *= max(0.0, 1 - (t - 1.8) / 0.4)
    return track


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_wav("click.wav", click())
    write_wav("splash_jingle.wav", jingle())
    write_wav("music_main.wav", music())
