#!/usr/bin/env python3
"""Enlarges a picture on a grey checker for looking at it: preview.py IN OUT [SCALE]."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "worldgen"))
from png import read_png, write_png  # noqa: E402


def main():
    src, dst = sys.argv[1], sys.argv[2]
    s = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    w, h, px = read_png(src)
    out = bytearray(w * s * h * s * 4)
    for y in range(h * s):
        for x in range(w * s):
            i = ((y // s) * w + x // s) * 4
            a = px[i + 3] / 255.0
            bg = 120 if ((x // 8 + y // 8) % 2) else 100
            j = (y * w * s + x) * 4
            for c in range(3):
                out[j + c] = int(px[i + c] * a + bg * (1 - a))
            out[j + 3] = 255
    write_png(dst, w * s, h * s, out)


if __name__ == "__main__":
    main()
