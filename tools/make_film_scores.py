#!/usr/bin/env python3
"""Composes the sound tracks of the first episode's films: soft pads under a
slow, plain melody, each exactly as long as its film, so tools/make_films.sh
can lay it under the pictures.

Standard library only, like tools/make_audio.py:

    python3 tools/make_film_scores.py OUT_DIR    # writes OUT_DIR/<film>.wav
"""
import math
import os
import struct
import sys
import wave

RATE = 44100

# Film name -> (seconds, chords as MIDI notes, melody as (beat, MIDI note, beats)).
# D minor-ish, a dastgah-flavoured colour without quarter tones.
SCORES = {
    "E01_Start": (9, [[50, 57, 62, 65], [48, 55, 60, 64], [46, 53, 58, 62], [45, 52, 57, 61]],
                  [(0, 74, 1.5), (1.5, 72, 0.5), (2, 70, 2), (4, 69, 1), (5, 70, 1), (6, 72, 2),
                   (8, 74, 1), (9, 76, 1), (10, 74, 2), (12, 73, 3)]),
    "E01_End_1": (5, [[53, 60, 65, 69], [48, 55, 60, 64]],
                  [(0, 77, 1), (1, 76, 1), (2, 74, 2), (4, 72, 1), (5, 74, 2)]),
    "E01_End_2": (5, [[46, 53, 58, 62], [50, 57, 62, 65]],
                  [(0, 70, 2), (2, 69, 1), (3, 67, 1), (4, 69, 1), (5, 74, 2)]),
    # The festival night: brighter, in D major.
    "E02_End": (7, [[50, 57, 62, 66], [55, 59, 62, 67], [57, 61, 64, 69], [50, 57, 62, 66]],
                [(0, 74, 1), (1, 76, 1), (2, 78, 2), (4, 76, 1), (5, 74, 1), (6, 73, 1), (7, 74, 2),
                 (9, 78, 1), (10, 81, 2), (12, 78, 1), (13, 74, 2)]),
}


def hz(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


def score(seconds, chords, melody):
    n = seconds * RATE
    left = [0.0] * n
    right = [0.0] * n
    chord_len = n / len(chords)
    # Pads: detuned sines with a slow swell, one chord after another, crossfaded.
    for c, notes in enumerate(chords):
        start = int(c * chord_len)
        end = min(n, int((c + 1) * chord_len + 0.4 * RATE))
        span = end - start
        for v, note in enumerate(notes):
            f = hz(note)
            pan = 0.3 + 0.4 * (v % 2)
            for i in range(span):
                t = i / RATE
                env = min(1.0, t / 0.8) * min(1.0, (span - i) / (0.6 * RATE))
                s = (math.sin(2 * math.pi * f * t) + 0.5 * math.sin(2 * math.pi * f * 1.003 * t + v)) * env * 0.05
                left[start + i] += s * (1 - pan)
                right[start + i] += s * pan
    # Melody: a soft bell-like tone (two partials, gentle attack, long decay).
    beat = n / RATE / (len(chords) * 4)
    for at, note, beats in melody:
        start = int(at * beat * RATE)
        span = min(n - start, int((beats * beat + 0.6) * RATE))
        f = hz(note)
        for i in range(max(0, span)):
            t = i / RATE
            env = min(1.0, t / 0.03) * math.exp(-t * 1.8)
            s = (math.sin(2 * math.pi * f * t) + 0.25 * math.sin(4 * math.pi * f * t)) * env * 0.22
            left[start + i] += s * 0.55
            right[start + i] += s * 0.45
    # Fade out over the last half second so the film ends in quiet.
    fade = int(0.5 * RATE)
    for i in range(fade):
        g = i / fade
        left[n - 1 - i] *= g
        right[n - 1 - i] *= g
    return left, right


def write(path, left, right):
    peak = max(1e-9, max(max(abs(x) for x in left), max(abs(x) for x in right)))
    gain = 0.5 / peak  # gentle: well below full scale
    frames = bytearray()
    for a, b in zip(left, right):
        frames += struct.pack("<hh", int(a * gain * 32767), int(b * gain * 32767))
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    print(f"{path}: {len(left) / RATE:.2f} s")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    names = sys.argv[2:] or list(SCORES)
    for name in names:
        seconds, chords, melody = SCORES[name]
        write(os.path.join(out, name + ".wav"), *score(seconds, chords, melody))


if __name__ == "__main__":
    main()
