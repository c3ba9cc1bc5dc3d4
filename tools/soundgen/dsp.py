"""Small sample-level building blocks for the sound effects: oscillators with
pitch sweeps, seeded noise, envelopes, one-pole filters and mixing.  A sound
is a list of floats in [-1, 1] at RATE samples a second."""
import math
import random
import struct
import wave

RATE = 44100


def frames(seconds):
    return max(1, int(seconds * RATE))


def sweep(f0, f1, n, curve=1.0):
    """Frequency per sample, gliding from f0 to f1 (curve > 1 bends late)."""
    return [f0 + (f1 - f0) * (i / max(1, n - 1)) ** curve for i in range(n)]


def osc(shape, freqs, phase=0.0):
    out = []
    for f in freqs:
        phase = (phase + f / RATE) % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * phase)
        elif shape == "square":
            v = 1.0 if phase < 0.5 else -1.0
        elif shape == "saw":
            v = 2 * phase - 1
        else:  # triangle
            v = 4 * abs(phase - 0.5) - 1
        out.append(v)
    return out


def tone(shape, f0, f1, seconds, curve=1.0):
    return osc(shape, sweep(f0, f1, frames(seconds), curve))


def noise(seconds, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1, 1) for _ in range(frames(seconds))]


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a number or a list per sample."""
    out, y = [], 0.0
    for i, v in enumerate(x):
        c = cutoff[i] if isinstance(cutoff, list) else cutoff
        a = 1 - math.exp(-2 * math.pi * c / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, low, high):
    return lowpass(highpass(x, low), high)


def env(n, attack, decay_curve=2.0, hold=0.0):
    """A percussive envelope: a linear attack of `attack` seconds, a flat hold,
    then a power-curve fall to silence at the end of n samples."""
    a, h = frames(attack), frames(hold)
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        elif i < a + h:
            out.append(1.0)
        else:
            t = (i - a - h) / max(1, n - a - h)
            out.append((1 - t) ** decay_curve)
    return out


def shaped(x, attack=0.002, decay_curve=2.0, hold=0.0):
    return [v * e for v, e in zip(x, env(len(x), attack, decay_curve, hold))]


def gain(x, g):
    return [v * g for v in x]


def mix(*parts):
    """Mix (offset_seconds, samples) pairs or plain sample lists."""
    placed = [(0.0, p) if isinstance(p, list) else p for p in parts]
    n = max(frames(o) + len(s) for o, s in placed)
    out = [0.0] * n
    for o, s in placed:
        start = frames(o) if o > 0 else 0
        for i, v in enumerate(s):
            out[start + i] += v
    return out


def ring(x, freq):
    return [v * math.sin(2 * math.pi * freq * i / RATE) for i, v in enumerate(x)]


def crush(x, steps):
    return [round(v * steps) / steps for v in x]


def normalize(x, peak=0.89):
    top = max(1e-9, max(abs(v) for v in x))
    return [v * peak / top for v in x]


def fade_edges(x, seconds=0.003):
    n = min(frames(seconds), len(x) // 2)
    y = list(x)
    for i in range(n):
        y[i] *= i / n
        y[-1 - i] *= i / n
    return y


def seamless(x, overlap=0.25):
    """A loop that repeats without a seam: its last `overlap` seconds are
    cross-faded (at equal power) into its opening and then cut off."""
    ov = frames(overlap)
    n = len(x) - ov
    out = list(x[:n])
    for i in range(ov):
        t = i / ov
        out[i] = x[i] * math.sqrt(t) + x[n + i] * math.sqrt(1 - t)
    return out


def write_wav(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in x))
