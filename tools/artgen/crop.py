#!/usr/bin/env python3
"""Cuts frames out of a sheet side by side for a close look: crop.py SHEET OUT FW FH SCALE FRAME..."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "worldgen"))
from png import read_png, write_png  # noqa: E402

src, dst, fw, fh, s = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
idx = [int(a) for a in sys.argv[6:]]
w, h, px = read_png(src)
cols = w // fw
W, H = fw * len(idx) * s, fh * s
out = bytearray(W * H * 4)
for n, f in enumerate(idx):
    ox, oy = (f % cols) * fw, (f // cols) * fh
    for y in range(H):
        for x in range(fw * s):
            i = ((oy + y // s) * w + ox + x // s) * 4
            a = px[i + 3] / 255.0
            bg = 150 if ((x // 12 + y // 12) % 2) else 130
            j = (y * W + n * fw * s + x) * 4
            for c in range(3):
                out[j + c] = int(px[i + c] * a + bg * (1 - a))
            out[j + 3] = 255
write_png(dst, W, H, out)
