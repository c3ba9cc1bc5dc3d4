"""Small pictures for icons, drawn into a Figure centred on (cx, cy) at size s
(the icon's half width in pixels): each takes the materials of its icon,
`a` the main one and `b` the accent."""
import math

from rig import d


def sword(f, cx, cy, s, a, b):
    f.capsule((cx - s * 0.55, cy + s * 0.55), (cx + s * 0.6, cy - s * 0.6), s * 0.13, a, r1=s * 0.05)
    f.line((cx - s * 0.55, cy + s * 0.15), (cx - s * 0.15, cy + s * 0.55), b[3], 2)
    f.capsule((cx - s * 0.75, cy + s * 0.75), (cx - s * 0.5, cy + s * 0.5), s * 0.09, b)


def dagger(f, cx, cy, s, a, b):
    f.polygon([(cx - s * 0.2, cy + s * 0.2), (cx + s * 0.6, cy - s * 0.6), (cx - s * 0.05, cy + s * 0.35)], a)
    f.line((cx - s * 0.45, cy + s * 0.05), (cx - s * 0.05, cy + s * 0.45), b[3], 2)
    f.capsule((cx - s * 0.6, cy + s * 0.6), (cx - s * 0.3, cy + s * 0.3), s * 0.1, b)


def axe(f, cx, cy, s, a, b):
    f.capsule((cx - s * 0.55, cy + s * 0.7), (cx + s * 0.3, cy - s * 0.6), s * 0.09, b)
    f.polygon([(cx + s * 0.05, cy - s * 0.55), (cx + s * 0.7, cy - s * 0.7), (cx + s * 0.7, cy + s * 0.1),
               (cx + s * 0.2, cy - s * 0.1)], a)


def hammer(f, cx, cy, s, a, b):
    f.capsule((cx - s * 0.6, cy + s * 0.7), (cx + s * 0.15, cy - s * 0.2), s * 0.1, b)
    f.polygon([(cx - s * 0.1, cy - s * 0.75), (cx + s * 0.35, cy - s * 0.3), (cx + s * 0.0, cy + s * 0.05),
               (cx - s * 0.45, cy - s * 0.4)], a)


def bottle(f, cx, cy, s, a, b):
    f.ellipse(cx, cy + s * 0.2, s * 0.5, s * 0.5, a)
    f.capsule((cx, cy - s * 0.2), (cx, cy - s * 0.55), s * 0.16, [c[:3] + (255,) for c in a])
    f.ellipse(cx, cy - s * 0.7, s * 0.16, s * 0.12, b)
    f.put(int(cx - s * 0.2), int(cy + s * 0.05), (255, 255, 255, 255))


def jar(f, cx, cy, s, a, b):
    f.polygon([(cx - s * 0.45, cy - s * 0.35), (cx + s * 0.45, cy - s * 0.35), (cx + s * 0.35, cy + s * 0.7),
               (cx - s * 0.35, cy + s * 0.7)], a)
    f.ellipse(cx, cy - s * 0.5, s * 0.35, s * 0.25, b)
    f.line((cx - s * 0.3, cy + s * 0.15), (cx + s * 0.3, cy + s * 0.15), b[2])


def skull(f, cx, cy, s, a, b):
    f.ellipse(cx, cy - s * 0.1, s * 0.6, s * 0.55, a)
    f.polygon([(cx - s * 0.35, cy + s * 0.25), (cx + s * 0.35, cy + s * 0.25), (cx + s * 0.25, cy + s * 0.65),
               (cx - s * 0.25, cy + s * 0.65)], a)
    for ex in (-0.25, 0.25):
        f.ellipse(cx + s * ex, cy - s * 0.05, s * 0.15, s * 0.15, b, inner=False, flat=True)


def horned_skull(f, cx, cy, s, a, b):
    for sx in (-1, 1):
        f.capsule((cx + sx * s * 0.35, cy - s * 0.3), (cx + sx * s * 0.8, cy + s * 0.1), s * 0.12, b, r1=s * 0.05)
    skull(f, cx, cy + s * 0.1, s * 0.85, a, [(20, 14, 20, 255)] * 5)


def mask(f, cx, cy, s, a, b):
    f.ellipse(cx, cy, s * 0.6, s * 0.72, a)
    for ex in (-0.25, 0.25):
        f.ellipse(cx + s * ex, cy - s * 0.1, s * 0.14, s * 0.09, [(20, 10, 20, 255)] * 5, inner=False, flat=True)
    f.line((cx - s * 0.5, cy - s * 0.45), (cx + s * 0.5, cy - s * 0.45), b[3])


def ring(f, cx, cy, s, a, b):
    f.ellipse(cx, cy + s * 0.15, s * 0.55, s * 0.5, a)
    f.ellipse(cx, cy + s * 0.15, s * 0.32, s * 0.28, [(0, 0, 0, 0)] * 5, inner=False)
    for y in range(f.h):
        for x in range(f.w):
            c = f.col[y * f.w + x]
            if c is not None and c[3] == 0:
                f.col[y * f.w + x] = None
    f.ellipse(cx, cy - s * 0.4, s * 0.22, s * 0.2, b)


def amulet(f, cx, cy, s, a, b):
    f.line((cx - s * 0.5, cy - s * 0.75), (cx, cy - s * 0.1), a[2])
    f.line((cx + s * 0.5, cy - s * 0.75), (cx, cy - s * 0.1), a[2])
    f.ellipse(cx, cy + s * 0.25, s * 0.42, s * 0.42, a)
    f.ellipse(cx, cy + s * 0.25, s * 0.2, s * 0.2, b)


def gem(f, cx, cy, s, a, b):
    f.polygon([(cx, cy - s * 0.7), (cx + s * 0.6, cy - s * 0.1), (cx, cy + s * 0.7), (cx - s * 0.6, cy - s * 0.1)], a)
    f.polygon([(cx, cy - s * 0.7), (cx + s * 0.25, cy - s * 0.1), (cx, cy + s * 0.3), (cx - s * 0.25, cy - s * 0.1)], a,
              bias=1, inner=False)


def stone(f, cx, cy, s, a, b):
    f.ellipse(cx, cy + s * 0.05, s * 0.65, s * 0.55, a)
    f.line((cx - s * 0.3, cy - s * 0.2), (cx + s * 0.1, cy + s * 0.2), b[3])
    f.line((cx + s * 0.1, cy + s * 0.2), (cx + s * 0.4, cy - s * 0.05), b[3])


def lantern(f, cx, cy, s, a, b):
    f.capsule((cx, cy - s * 0.75), (cx, cy - s * 0.5), s * 0.12, a)
    f.polygon([(cx - s * 0.4, cy - s * 0.4), (cx + s * 0.4, cy - s * 0.4), (cx + s * 0.45, cy + s * 0.6),
               (cx - s * 0.45, cy + s * 0.6)], a)
    f.ellipse(cx, cy + s * 0.1, s * 0.25, s * 0.33, b, inner=False)


def boot(f, cx, cy, s, a, b):
    f.polygon([(cx - s * 0.4, cy - s * 0.7), (cx + s * 0.1, cy - s * 0.7), (cx + s * 0.15, cy + s * 0.2),
               (cx + s * 0.7, cy + s * 0.35), (cx + s * 0.7, cy + s * 0.65), (cx - s * 0.45, cy + s * 0.65)], a)
    f.line((cx - s * 0.4, cy - s * 0.45), (cx + s * 0.1, cy - s * 0.45), b[3], 2)


def cloth(f, cx, cy, s, a, b):
    f.polygon([(cx - s * 0.7, cy - s * 0.3), (cx + s * 0.7, cy - s * 0.5), (cx + s * 0.6, cy), (cx - s * 0.6, cy + s * 0.2)], a)
    f.polygon([(cx + s * 0.1, cy), (cx + s * 0.35, cy - s * 0.05), (cx + s * 0.5, cy + s * 0.7), (cx + s * 0.2, cy + s * 0.6)], a,
              bias=-1)
    f.ellipse(cx + s * 0.2, cy - s * 0.15, s * 0.18, s * 0.18, b)


def shield(f, cx, cy, s, a, b):
    f.polygon([(cx - s * 0.6, cy - s * 0.6), (cx + s * 0.6, cy - s * 0.6), (cx + s * 0.55, cy + s * 0.1), (cx, cy + s * 0.75),
               (cx - s * 0.55, cy + s * 0.1)], a)
    f.line((cx, cy - s * 0.5), (cx, cy + s * 0.55), b[3], 2)
    f.line((cx - s * 0.45, cy - s * 0.1), (cx + s * 0.45, cy - s * 0.1), b[3], 1)


def bracer(f, cx, cy, s, a, b):
    f.polygon([(cx - s * 0.5, cy - s * 0.6), (cx + s * 0.35, cy - s * 0.7), (cx + s * 0.5, cy + s * 0.6),
               (cx - s * 0.35, cy + s * 0.7)], a)
    for t in (-0.3, 0.1, 0.5):
        f.line((cx - s * 0.42, cy + s * t), (cx + s * 0.42, cy + s * (t - 0.12)), b[3])


def monocle(f, cx, cy, s, a, b):
    f.ellipse(cx - s * 0.1, cy - s * 0.1, s * 0.5, s * 0.5, a)
    f.ellipse(cx - s * 0.1, cy - s * 0.1, s * 0.34, s * 0.34, b, inner=False)
    f.put(int(cx - s * 0.25), int(cy - s * 0.25), (255, 255, 255, 255))
    f.line((cx + s * 0.3, cy + s * 0.25), (cx + s * 0.6, cy + s * 0.75), a[3])


def crown(f, cx, cy, s, a, b):
    f.polygon([(cx - s * 0.65, cy + s * 0.45), (cx - s * 0.65, cy - s * 0.35), (cx - s * 0.3, cy), (cx, cy - s * 0.55),
               (cx + s * 0.3, cy), (cx + s * 0.65, cy - s * 0.35), (cx + s * 0.65, cy + s * 0.45)], a)
    f.ellipse(cx, cy + s * 0.2, s * 0.14, s * 0.14, b, inner=False)


def bird(f, cx, cy, s, a, b):
    f.ellipse(cx - s * 0.05, cy + s * 0.1, s * 0.45, s * 0.35, a)
    f.polygon([(cx - s * 0.4, cy), (cx - s * 0.8, cy - s * 0.55), (cx + s * 0.1, cy - s * 0.1)], a, bias=-1)
    f.ellipse(cx + s * 0.35, cy - s * 0.3, s * 0.25, s * 0.23, a)
    f.polygon([(cx + s * 0.5, cy - s * 0.35), (cx + s * 0.8, cy - s * 0.25), (cx + s * 0.5, cy - s * 0.18)], b, bevel=False)
    f.put(int(cx + s * 0.4), int(cy - s * 0.38), (255, 210, 60, 255))


def heart(f, cx, cy, s, a, b):
    f.ellipse(cx - s * 0.3, cy - s * 0.2, s * 0.35, s * 0.35, a)
    f.ellipse(cx + s * 0.3, cy - s * 0.2, s * 0.35, s * 0.35, a, inner=False)
    f.polygon([(cx - s * 0.62, cy - s * 0.05), (cx + s * 0.62, cy - s * 0.05), (cx, cy + s * 0.7)], a, inner=False)


def flame(f, cx, cy, s, a, b):
    f.polygon([(cx, cy - s * 0.8), (cx + s * 0.5, cy), (cx + s * 0.35, cy + s * 0.6), (cx - s * 0.35, cy + s * 0.6),
               (cx - s * 0.5, cy + s * 0.05), (cx - s * 0.15, cy - s * 0.25)], a)
    f.polygon([(cx, cy - s * 0.2), (cx + s * 0.25, cy + s * 0.3), (cx, cy + s * 0.55), (cx - s * 0.25, cy + s * 0.3)], b,
              inner=False)


def bolt(f, cx, cy, s, a, b):
    f.polygon([(cx + s * 0.2, cy - s * 0.8), (cx - s * 0.45, cy + s * 0.1), (cx - s * 0.02, cy + s * 0.1),
               (cx - s * 0.25, cy + s * 0.8), (cx + s * 0.45, cy - s * 0.15), (cx + s * 0.02, cy - s * 0.15)], a)


def star(f, cx, cy, s, a, b):
    pts = []
    for i in range(10):
        r = s * (0.75 if i % 2 == 0 else 0.32)
        dd = d(180 + i * 36)
        pts.append((cx + dd[0] * r, cy + dd[1] * r))
    f.polygon(pts, a)


def leaf(f, cx, cy, s, a, b):
    f.polygon([(cx - s * 0.6, cy + s * 0.6), (cx - s * 0.4, cy - s * 0.3), (cx + s * 0.6, cy - s * 0.6),
               (cx + s * 0.3, cy + s * 0.4)], a)
    f.line((cx - s * 0.6, cy + s * 0.6), (cx + s * 0.4, cy - s * 0.4), b[2])


def root(f, cx, cy, s, a, b):
    f.capsule((cx, cy - s * 0.7), (cx, cy + s * 0.1), s * 0.16, a)
    for sx in (-1, 0, 1):
        f.capsule((cx, cy + s * 0.05), (cx + sx * s * 0.55, cy + s * 0.7), s * 0.1, a, r1=s * 0.03)
    f.ellipse(cx, cy - s * 0.65, s * 0.22, s * 0.22, b)


def flail(f, cx, cy, s, a, b):
    f.capsule((cx - s * 0.7, cy + s * 0.7), (cx - s * 0.25, cy + s * 0.2), s * 0.1, b)
    f.line((cx - s * 0.25, cy + s * 0.2), (cx + s * 0.2, cy - s * 0.3), a[1])
    f.ellipse(cx + s * 0.35, cy - s * 0.4, s * 0.3, s * 0.3, a)
    for i in range(4):
        dd = d(i * 90 + 45)
        f.put(int(cx + s * 0.35 + dd[0] * s * 0.42), int(cy - s * 0.4 + dd[1] * s * 0.42), a[3])


def whip(f, cx, cy, s, a, b):
    pts = [(cx - s * 0.7, cy + s * 0.7)]
    for i in range(1, 8):
        t = i / 7
        pts.append((cx - s * 0.7 + t * s * 1.3, cy + s * 0.7 - t * s * 1.1 + math.sin(t * 6) * s * 0.25))
    for p0, p1 in zip(pts, pts[1:]):
        f.capsule(p0, p1, s * 0.09, a, r1=s * 0.07)
    f.capsule(pts[0], (cx - s * 0.45, cy + s * 0.45), s * 0.12, b)


def chalice(f, cx, cy, s, a, b):
    f.polygon([(cx - s * 0.55, cy - s * 0.55), (cx + s * 0.55, cy - s * 0.55), (cx + s * 0.15, cy + s * 0.05),
               (cx - s * 0.15, cy + s * 0.05)], a)
    f.capsule((cx, cy), (cx, cy + s * 0.5), s * 0.1, a)
    f.ellipse(cx, cy + s * 0.6, s * 0.4, s * 0.12, a)
    f.ellipse(cx, cy - s * 0.5, s * 0.42, s * 0.1, b, inner=False)


def shuriken(f, cx, cy, s, a, b):
    for i in range(4):
        dd = d(i * 90 + 20)
        pp = d(i * 90 + 110)
        f.polygon([(cx + pp[0] * s * 0.2, cy + pp[1] * s * 0.2), (cx + dd[0] * s * 0.8, cy + dd[1] * s * 0.8),
                   (cx - pp[0] * s * 0.2, cy - pp[1] * s * 0.2)], a)
    f.ellipse(cx, cy, s * 0.12, s * 0.12, b, inner=False)


def pickaxe(f, cx, cy, s, a, b):
    f.capsule((cx - s * 0.6, cy + s * 0.7), (cx + s * 0.25, cy - s * 0.35), s * 0.09, b)
    f.capsule((cx - s * 0.35, cy - s * 0.7), (cx + s * 0.7, cy + s * 0.1), s * 0.13, a, r1=s * 0.05)


def wand(f, cx, cy, s, a, b):
    f.capsule((cx - s * 0.6, cy + s * 0.6), (cx + s * 0.3, cy - s * 0.3), s * 0.09, a)
    star(f, cx + s * 0.4, cy - s * 0.4, s * 0.45, b, b)


def eye(f, cx, cy, s, a, b):
    f.ellipse(cx, cy, s * 0.7, s * 0.42, [(245, 240, 230, 255)] * 5)
    f.ellipse(cx, cy, s * 0.3, s * 0.3, a, inner=False)
    f.ellipse(cx, cy, s * 0.12, s * 0.12, [(20, 10, 20, 255)] * 5, inner=False, flat=True)


def swirl(f, cx, cy, s, a, b):
    for i in range(3):
        y = cy - s * 0.45 + i * s * 0.45
        f.capsule((cx - s * 0.7 + i * s * 0.15, y), (cx + s * 0.5 - i * s * 0.1, y - s * 0.1), s * 0.09, a, r1=s * 0.04)
    f.ellipse(cx + s * 0.5, cy - s * 0.65, s * 0.15, s * 0.15, b)


def snowflake(f, cx, cy, s, a, b):
    for i in range(3):
        dd = d(i * 60)
        f.capsule((cx - dd[0] * s * 0.75, cy - dd[1] * s * 0.75), (cx + dd[0] * s * 0.75, cy + dd[1] * s * 0.75), s * 0.08, a)
    f.ellipse(cx, cy, s * 0.16, s * 0.16, b)


def tail(f, cx, cy, s, a, b):
    pts = [(cx - s * 0.5, cy + s * 0.7), (cx - s * 0.55, cy + s * 0.1), (cx - s * 0.3, cy - s * 0.4), (cx + s * 0.2, cy - s * 0.6),
           (cx + s * 0.55, cy - s * 0.35)]
    for i, (p0, p1) in enumerate(zip(pts, pts[1:])):
        f.ellipse(p0[0], p0[1], s * (0.24 - i * 0.03), s * (0.24 - i * 0.03), a)
    f.polygon([(cx + s * 0.45, cy - s * 0.45), (cx + s * 0.8, cy - s * 0.1), (cx + s * 0.45, cy - s * 0.15)], b)


def horn(f, cx, cy, s, a, b):
    f.polygon([(cx - s * 0.7, cy - s * 0.25), (cx + s * 0.55, cy + s * 0.2), (cx + s * 0.7, cy + s * 0.55),
               (cx - s * 0.6, cy + s * 0.15)], a)
    f.ellipse(cx - s * 0.65, cy - s * 0.05, s * 0.15, s * 0.22, b)
    f.line((cx - s * 0.5, cy - s * 0.5), (cx + s * 0.3, cy - s * 0.1), b[3])


def quill(f, cx, cy, s, a, b):
    for i in range(3):
        ox = (i - 1) * s * 0.35
        f.capsule((cx + ox - s * 0.15, cy + s * 0.7), (cx + ox + s * 0.2, cy - s * 0.7), s * 0.09, a, r1=s * 0.02)
    f.ellipse(cx, cy + s * 0.55, s * 0.5, s * 0.16, b)


def pack(f, cx, cy, s, a, b):
    f.polygon([(cx - s * 0.6, cy - s * 0.3), (cx + s * 0.6, cy - s * 0.3), (cx + s * 0.55, cy + s * 0.65),
               (cx - s * 0.55, cy + s * 0.65)], a)
    f.polygon([(cx - s * 0.6, cy - s * 0.3), (cx + s * 0.6, cy - s * 0.3), (cx + s * 0.4, cy - s * 0.65),
               (cx - s * 0.4, cy - s * 0.65)], a, bias=1)
    f.line((cx, cy - s * 0.3), (cx, cy + s * 0.6), b[3], 2)


def foot(f, cx, cy, s, a, b):
    f.ellipse(cx, cy + s * 0.25, s * 0.4, s * 0.45, a)
    for i in range(3):
        f.ellipse(cx - s * 0.3 + i * s * 0.3, cy - s * 0.35, s * 0.14, s * 0.2, a)
    f.line((cx - s * 0.3, cy + s * 0.6), (cx + s * 0.1, cy + s * 0.75), b[3])


def halves(f, cx, cy, s, a, b):
    for sx in (-1, 1):
        f.ellipse(cx + sx * s * 0.32, cy + s * 0.1, s * 0.36, s * 0.45, a)
        f.ellipse(cx + sx * s * 0.32, cy + s * 0.02, s * 0.22, s * 0.3, b, inner=False)


def drop(f, cx, cy, s, a, b):
    f.polygon([(cx, cy - s * 0.8), (cx + s * 0.45, cy + s * 0.1), (cx - s * 0.45, cy + s * 0.1)], a)
    f.ellipse(cx, cy + s * 0.25, s * 0.48, s * 0.45, a, inner=False)
    f.put(int(cx - s * 0.2), int(cy + s * 0.05), (255, 255, 255, 255))


def arrow(f, cx, cy, s, a, b):
    f.capsule((cx - s * 0.7, cy + s * 0.7), (cx + s * 0.5, cy - s * 0.5), s * 0.07, b)
    f.polygon([(cx + s * 0.75, cy - s * 0.75), (cx + s * 0.2, cy - s * 0.5), (cx + s * 0.5, cy - s * 0.2)], a)
    f.polygon([(cx - s * 0.7, cy + s * 0.7), (cx - s * 0.8, cy + s * 0.3), (cx - s * 0.45, cy + s * 0.45)], a, bias=-1)


def burst(f, cx, cy, s, a, b):
    pts = []
    for i in range(16):
        r = s * (0.8 if i % 2 == 0 else 0.4)
        dd = d(i * 22.5)
        pts.append((cx + dd[0] * r, cy + dd[1] * r))
    f.polygon(pts, a)
    f.ellipse(cx, cy, s * 0.28, s * 0.28, b, inner=False)


def drops(f, cx, cy, s, a, b):
    for ox, oy, r in ((-0.3, -0.2, 0.38), (0.35, 0.25, 0.3), (-0.1, 0.5, 0.22)):
        drop(f, cx + ox * s, cy + oy * s, s * r * 1.6, a, b)


def cells(f, cx, cy, s, a, b):
    f.ellipse(cx - s * 0.3, cy, s * 0.42, s * 0.42, a)
    f.ellipse(cx + s * 0.32, cy, s * 0.42, s * 0.42, a)
    for ox in (-0.3, 0.32):
        f.ellipse(cx + s * ox, cy, s * 0.14, s * 0.14, b, inner=False)


def fist(f, cx, cy, s, a, b):
    f.polygon([(cx - s * 0.5, cy - s * 0.3), (cx + s * 0.45, cy - s * 0.45), (cx + s * 0.55, cy + s * 0.4),
               (cx - s * 0.45, cy + s * 0.5)], a)
    for i in range(4):
        f.line((cx - s * 0.35 + i * s * 0.25, cy - s * 0.38), (cx - s * 0.3 + i * s * 0.25, cy - s * 0.05), a[1])
    f.line((cx - s * 0.5, cy + s * 0.5), (cx - s * 0.2, cy + s * 0.8), b[3], 2)


def chevrons(f, cx, cy, s, a, b):
    for i in range(3):
        x = cx - s * 0.55 + i * s * 0.4
        f.polygon([(x, cy - s * 0.6), (x + s * 0.35, cy), (x, cy + s * 0.6), (x + s * 0.12, cy)], a)


def shards(f, cx, cy, s, a, b):
    for ox, oy, r in ((-0.35, 0.1, 0.5), (0.3, -0.2, 0.55), (0.1, 0.45, 0.35)):
        gem(f, cx + ox * s, cy + oy * s, s * r, a, b)


def lock(f, cx, cy, s, a, b):
    f.capsule((cx - s * 0.35, cy), (cx - s * 0.35, cy - s * 0.4), s * 0.1, a)
    f.capsule((cx + s * 0.35, cy), (cx + s * 0.35, cy - s * 0.4), s * 0.1, a)
    f.capsule((cx - s * 0.35, cy - s * 0.45), (cx + s * 0.35, cy - s * 0.45), s * 0.1, a)
    f.polygon([(cx - s * 0.55, cy - s * 0.1), (cx + s * 0.55, cy - s * 0.1), (cx + s * 0.55, cy + s * 0.65),
               (cx - s * 0.55, cy + s * 0.65)], b)
    f.ellipse(cx, cy + s * 0.25, s * 0.1, s * 0.12, [(20, 14, 20, 255)] * 5, inner=False, flat=True)


def cross(f, cx, cy, s, a, b):
    f.polygon([(cx - s * 0.2, cy - s * 0.7), (cx + s * 0.2, cy - s * 0.7), (cx + s * 0.2, cy - s * 0.2), (cx + s * 0.7, cy - s * 0.2),
               (cx + s * 0.7, cy + s * 0.2), (cx + s * 0.2, cy + s * 0.2), (cx + s * 0.2, cy + s * 0.7), (cx - s * 0.2, cy + s * 0.7),
               (cx - s * 0.2, cy + s * 0.2), (cx - s * 0.7, cy + s * 0.2), (cx - s * 0.7, cy - s * 0.2), (cx - s * 0.2, cy - s * 0.2)], a)


def broken_shield(f, cx, cy, s, a, b):
    shield(f, cx, cy, s, a, b)
    f.line((cx + s * 0.1, cy - s * 0.6), (cx - s * 0.15, cy), (20, 14, 20, 255), 2)
    f.line((cx - s * 0.15, cy), (cx + s * 0.15, cy + s * 0.6), (20, 14, 20, 255), 2)


def hourglass(f, cx, cy, s, a, b):
    f.polygon([(cx - s * 0.5, cy - s * 0.7), (cx + s * 0.5, cy - s * 0.7), (cx + s * 0.08, cy), (cx + s * 0.5, cy + s * 0.7),
               (cx - s * 0.5, cy + s * 0.7), (cx - s * 0.08, cy)], a)
    f.polygon([(cx - s * 0.3, cy + s * 0.65), (cx + s * 0.3, cy + s * 0.65), (cx, cy + s * 0.3)], b, inner=False)


GLYPHS = {n: g for n, g in globals().items() if callable(g) and n not in ("d",) and not n.startswith("_")
          and n != "math"}


def gun(f, cx, cy, s, a, b):
    f.capsule((cx - s * 0.2, cy - s * 0.15), (cx + s * 0.75, cy - s * 0.45), s * 0.13, a)
    f.polygon([(cx - s * 0.35, cy - s * 0.25), (cx + s * 0.05, cy - s * 0.3), (cx - s * 0.2, cy + s * 0.7),
               (cx - s * 0.65, cy + s * 0.55)], b)


def bomb(f, cx, cy, s, a, b):
    f.ellipse(cx - s * 0.1, cy + s * 0.15, s * 0.55, s * 0.55, a)
    f.line((cx + s * 0.25, cy - s * 0.3), (cx + s * 0.5, cy - s * 0.6), (200, 170, 120, 255))
    star(f, cx + s * 0.55, cy - s * 0.65, s * 0.35, b, b)


GLYPHS.update({"gun": gun, "bomb": bomb})
