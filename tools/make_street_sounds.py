#!/usr/bin/env python3
"""Synthesises the street's sounds: a car driving past, the ambience of the
street and of two indoor places, and the camera shutter of the photo game.

Pure synthesis with the standard library (oscillators, filtered noise and
envelopes), so the sounds are ours:

    python3 tools/make_street_sounds.py      # writes content/audio/story/*.wav
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "content", "audio", "story")


def write_wav(name, samples, peak_to=0.85):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name)
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = peak_to / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * gain)) * 32767)) for s in samples))
    print(f"{path}: {len(samples) / RATE:.2f} s")


def lowpass(xs, a):
    y = 0.0
    out = []
    for x in xs:
        y += a * (x - y)
        out.append(y)
    return out


def seamless(xs, fade):
    """Cross-fades the tail into the head so the clip loops without a click."""
    n = int(fade * RATE)
    head, body = xs[:n], xs[n:]
    for i in range(n):
        t = i / n
        body[len(body) - n + i] = body[len(body) - n + i] * (1 - t) + head[i] * t
    return body


def car_pass(dur=4.0, seed=3):
    """An engine passing by: the firing rate drops as it goes (Doppler), and the
    loudness swells to the middle and falls away."""
    rng = random.Random(seed)
    out = []
    phase = 0.0
    noise = 0.0
    for i in range(int(dur * RATE)):
        t = i / RATE
        u = (t - dur / 2) / (dur / 2)            # -1 .. 1 along the pass
        doppler = 1.0 - 0.12 * math.tanh(3 * u)   # higher approaching, lower leaving
        f = 38.0 * doppler
        phase += 2 * math.pi * f / RATE
        firing = sum(math.sin(k * phase) / k for k in range(1, 7))
        noise += 0.08 * (rng.uniform(-1, 1) - noise)
        env = math.exp(-3.2 * u * u)
        tyre = noise * (0.6 + 0.4 * env)
        out.append((0.7 * firing + 1.6 * tyre) * env)
    return out


def street(dur=3.0, seed=5):
    """Traffic rumble far away, wind in the trees and now and then a bird."""
    rng = random.Random(seed)
    rumble = lowpass([rng.uniform(-1, 1) for _ in range(int((dur + 0.5) * RATE))], 0.01)
    hiss = lowpass([rng.uniform(-1, 1) for _ in range(int((dur + 0.5) * RATE))], 0.25)
    out = []
    for i in range(len(rumble)):
        t = i / RATE
        wind = hiss[i] * (0.15 + 0.1 * math.sin(2 * math.pi * 0.3 * t))
        out.append(3.0 * rumble[i] + wind)
    for start in (0.6, 1.9, 2.7):
        s0 = int(start * RATE)
        for i in range(int(0.12 * RATE)):
            tt = i / RATE
            f = 3200 + 900 * math.sin(2 * math.pi * 28 * tt)
            out[s0 + i] += 0.12 * math.sin(2 * math.pi * f * tt) * math.sin(math.pi * tt / 0.12)
    return seamless(out, 0.5)


def room(dur=3.0, tick=1.0, hum=100.0, seed=7):
    """Inside a house: a mains hum, room tone and a wall clock's tick."""
    rng = random.Random(seed)
    tone = lowpass([rng.uniform(-1, 1) for _ in range(int((dur + 0.5) * RATE))], 0.05)
    out = []
    for i in range(len(tone)):
        t = i / RATE
        v = 0.5 * tone[i] + 0.05 * math.sin(2 * math.pi * hum * t)
        k = (t % tick) / tick
        if k < 0.01:
            v += 0.4 * math.sin(2 * math.pi * 2400 * t) * (1 - k / 0.01)
        out.append(v)
    return seamless(out, 0.5)


def shutter(seed=11):
    rng = random.Random(seed)
    out = []
    for i in range(int(0.18 * RATE)):
        t = i / RATE
        click = rng.uniform(-1, 1) * math.exp(-t * 90)
        second = rng.uniform(-1, 1) * math.exp(-max(0, t - 0.07) * 70) if t > 0.07 else 0.0
        out.append(click + 0.7 * second + 0.3 * math.sin(2 * math.pi * 900 * t) * math.exp(-t * 40))
    return out


if __name__ == "__main__":
    write_wav("car_pass.wav", car_pass())
    write_wav("amb_street.wav", street())
    write_wav("amb_khonedaei.wav", room(tick=1.0, hum=100.0))
    write_wav("amb_amlak.wav", room(tick=0.5, hum=120.0, seed=9))
    write_wav("shutter.wav", shutter())
