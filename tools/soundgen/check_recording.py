#!/usr/bin/env python3
"""Says what a recording of the game holds: its levels (peak, RMS, the loudest
400 ms, samples at full scale), how its sounds sit between the speakers (left
against right, 100 ms at a time), its loudness second by second and,
for each OGG given, whether it is in it and where (it matches the loudness
contours at 10 ms resolution).  Music is found by its opening; each short sound
(under three seconds) is looked for at every onset of the recording, by the
contours of three bands, and the one that fits best is named: a recording with
the music bus muted tells which effects played and when.  Records come
from the SDL disk audio driver: SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw
Usage: check_recording.py out.raw [sound.ogg ...]   (needs sox)"""
import array
import math
import os
import subprocess
import sys

HOP = 441  # 10 ms at 44.1 kHz


BANDS = [["sinc", "-400"], ["sinc", "400-2500"], ["sinc", "2500"]]  # low, middle, high


def mono_pcm(args, band=()):
    out = subprocess.run(["sox"] + args + ["-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c", "1", "-"]
                         + list(band), check=True, capture_output=True).stdout
    return array.array("h", out)


def band_contours(args):
    """Loudness contours of the low, middle and high band: a thud, a swing and a
    crack of the same length still look different."""
    return [contour(mono_pcm(args, b)) for b in BANDS]


def contour(pcm):
    return [math.sqrt(sum(v * v for v in pcm[i:i + HOP]) / HOP) for i in range(0, len(pcm) - HOP, HOP)]


def smooth(c, width=5):
    """Loudness over 50 ms: a drum hit a mixing buffer late still lines up."""
    return [sum(c[max(0, i - width + 1):i + 1]) / width for i in range(len(c))]


def best_match(rec, ref, window=400):
    """Highest correlation of the reference's opening against any place in the recording."""
    rec, probe = smooth(rec), smooth(ref[:window])
    n = len(probe)
    pm = sum(probe) / n
    pv = math.sqrt(sum((p - pm) ** 2 for p in probe)) or 1
    best, where = -1.0, 0
    for lag in range(0, len(rec) - n):
        seg = rec[lag:lag + n]
        sm = sum(seg) / n
        sv = math.sqrt(sum((s - sm) ** 2 for s in seg)) or 1
        r = sum((p - pm) * (s - sm) for p, s in zip(probe, seg)) / (pv * sv)
        if r > best:
            best, where = r, lag
    return best, where * HOP / 44100


def correlation(probe, seg):
    pm, sm = sum(probe) / len(probe), sum(seg) / len(seg)
    pv = math.sqrt(sum((p - pm) ** 2 for p in probe)) or 1
    sv = math.sqrt(sum((v - sm) ** 2 for v in seg)) or 1
    return sum((p - pm) * (v - sm) for p, v in zip(probe, seg)) / (pv * sv)


def score_at(rec_bands, ref_bands, lag):
    """How closely the recording follows the sound from `lag` on: the weakest
    correlation over the bands the sound is heard in (-1 where it is too quiet)."""
    n = len(ref_bands[0])
    loud = [max(b) for b in ref_bands]
    used = [i for i in range(3) if loud[i] > 0.05 * max(loud)]
    if lag + n > len(rec_bands[0]) or any(max(rec_bands[i][lag:lag + n]) < 0.1 * loud[i] for i in used):
        return -1.0
    return min(correlation(ref_bands[i], rec_bands[i][lag:lag + n]) for i in used)


def onsets(rec, floor=60):
    """Where something starts: the loudness jumps well above the 50 ms before."""
    out, last = [], -100
    for i in range(5, len(rec)):
        before = max(rec[i - 5:i])
        if rec[i] > floor and rec[i] > 2.5 * before and i - last > 5:
            out.append(i)
            last = i
    return out


def timeline(rec, rec_bands, effects, threshold=0.8):
    """Each onset with the effect that fits it best, if any fits well."""
    events = []
    for at in onsets(rec):
        best, name = threshold, None
        for ogg, bands in effects.items():
            r = max(score_at(rec_bands, bands, lag) for lag in range(max(0, at - 3), at + 3))
            if r > best:
                best, name = r, ogg
        if name:
            events.append((at * HOP / 44100, name, best))
    return events


def dbfs(v):
    return 20 * math.log10(max(v, 1e-9) / 32768)


def levels(path):
    """Peak, RMS and the loudest 400 ms of both channels (dBFS), and how many
    samples sit at full scale: a mix that clips shows them."""
    pcm = array.array("h")
    with open(path, "rb") as f:
        pcm.frombytes(f.read())
    if not pcm:
        return "no samples"
    peak = max(abs(min(pcm)), max(pcm))
    clipped = sum(1 for v in pcm if v >= 32767 or v <= -32767)
    squares = [v * v for v in pcm]
    win = 2 * 17640
    windows = [sum(squares[i:i + win]) / win for i in range(0, len(squares) - win + 1, win)] or [0]
    return "peak %.1f dBFS, RMS %.1f dBFS, loudest 400 ms %.1f dBFS, %d samples at full scale" % (
        dbfs(peak), dbfs(math.sqrt(sum(squares) / len(squares))), dbfs(math.sqrt(max(windows))), clipped)


def balance(path, floor=300):
    """Left against right: each channel's peak and RMS, and how many of the
    audible 100 ms windows lean to one side by 3 dB or more (a sound off the
    view's centre), with the widest lean seen."""
    pcm = array.array("h")
    with open(path, "rb") as f:
        pcm.frombytes(f.read())
    left, right = pcm[0::2], pcm[1::2]
    win, leans = 4410, []
    for i in range(0, len(left) - win + 1, win):
        l = math.sqrt(sum(v * v for v in left[i:i + win]) / win)
        r = math.sqrt(sum(v * v for v in right[i:i + win]) / win)
        if max(l, r) > floor:
            leans.append(dbfs(r or 1) - dbfs(l or 1))
    def side(ch):
        return "peak %.1f, RMS %.1f dBFS" % (dbfs(max(abs(min(ch)), max(ch))), dbfs(math.sqrt(sum(v * v for v in ch) / len(ch))))
    lean = ("%d audible windows, %d lean left and %d right by 3 dB or more, widest %.1f dB" % (
        len(leans), sum(1 for d in leans if d <= -3), sum(1 for d in leans if d >= 3), max(abs(d) for d in leans))
        if leans else "nothing audible")
    return "left %s; right %s; %s" % (side(left), side(right), lean)


def main():
    raw = ["-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c", "2", sys.argv[1]]
    rec_pcm = mono_pcm(raw)
    rec = contour(rec_pcm)
    per_second = [max(rec[i:i + 100]) for i in range(0, len(rec), 100)]
    silent = sum(1 for v in per_second if v < 30)
    print("%s: %.1f s, %d of %d seconds silent" % (sys.argv[1], len(rec_pcm) / 44100, silent, len(per_second)))
    print("levels:", levels(sys.argv[1]))
    print("balance:", balance(sys.argv[1]))
    print("loudest 10 ms per second:", " ".join("%d" % v for v in per_second))
    effects = {}
    for ogg in sys.argv[2:]:
        ref = contour(mono_pcm([ogg]))
        if len(ref) * HOP < 3 * 44100:
            effects[ogg] = band_contours([ogg])
        else:
            r, at = best_match(rec, ref)
            print("%s: correlation %.2f at %.1f s" % (ogg, r, at))
    if effects:
        events = timeline(rec, band_contours(raw), effects)
        for at, ogg, r in events:
            print("%7.2f s  %s (%.2f)" % (at, os.path.basename(ogg), r))
        for ogg in effects:
            print("%s: %d times" % (ogg, sum(1 for e in events if e[1] == ogg)))


if __name__ == "__main__":
    main()
