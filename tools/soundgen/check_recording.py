#!/usr/bin/env python3
"""Says what a recording of the game holds: its loudness second by second and,
for each OGG given, whether that music is in it and where (it matches the
loudness contours at 10 ms resolution).  Records come from the SDL disk audio
driver: SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw vethrim ...
Usage: check_recording.py out.raw [music.ogg ...]   (needs sox)"""
import array
import math
import subprocess
import sys

HOP = 441  # 10 ms at 44.1 kHz


def mono_pcm(args):
    out = subprocess.run(["sox"] + args + ["-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c", "1", "-"],
                         check=True, capture_output=True).stdout
    return array.array("h", out)


def contour(pcm):
    return [math.sqrt(sum(v * v for v in pcm[i:i + HOP]) / HOP) for i in range(0, len(pcm) - HOP, HOP)]


def best_match(rec, ref, window=400):
    """Highest correlation of the reference's opening against any place in the recording."""
    probe = ref[:window]
    pm = sum(probe) / len(probe)
    pv = math.sqrt(sum((p - pm) ** 2 for p in probe)) or 1
    best, where = -1.0, 0
    for lag in range(0, len(rec) - window, 2):
        seg = rec[lag:lag + window]
        sm = sum(seg) / window
        sv = math.sqrt(sum((s - sm) ** 2 for s in seg)) or 1
        r = sum((p - pm) * (s - sm) for p, s in zip(probe, seg)) / (pv * sv)
        if r > best:
            best, where = r, lag
    return best, where * HOP / 44100


def main():
    rec_pcm = mono_pcm(["-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c", "2", sys.argv[1]])
    rec = contour(rec_pcm)
    per_second = [max(rec[i:i + 100]) for i in range(0, len(rec), 100)]
    silent = sum(1 for v in per_second if v < 30)
    print("%s: %.1f s, %d of %d seconds silent" % (sys.argv[1], len(rec_pcm) / 44100, silent, len(per_second)))
    print("loudest 10 ms per second:", " ".join("%d" % v for v in per_second))
    for ogg in sys.argv[2:]:
        r, at = best_match(rec, contour(mono_pcm([ogg])))
        print("%s: correlation %.2f at %.1f s" % (ogg, r, at))


if __name__ == "__main__":
    main()
