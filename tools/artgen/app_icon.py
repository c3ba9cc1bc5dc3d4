#!/usr/bin/env python3
"""Draws the game's desktop icon, the Wayfarer's portrait, in the hicolor
sizes a desktop asks for. Deterministic like the rest of the art.
Usage: app_icon.py [output folder, default dist/icons/hicolor]"""
import os
import sys

import portraits
from pixels import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "dist", "icons", "hicolor"))
SIZES = (16, 24, 32, 48, 64, 128, 256)


def scaled(src, n, size):
    """Nearest-neighbour resampling keeps the pixel art crisp at every size."""
    out = bytearray(size * size * 4)
    for y in range(size):
        sy = y * n // size
        for x in range(size):
            sx = x * n // size
            i, j = (y * size + x) * 4, (sy * n + sx) * 4
            out[i:i + 4] = src[j:j + 4]
    return bytes(out)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT
    n, px = portraits.portrait("Wayfarer", False)
    for size in SIZES:
        folder = os.path.join(out, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, "vethrim.png"), size, size, scaled(px, n, size))
    print("%d icons in %s" % (len(SIZES), out))


if __name__ == "__main__":
    main()
