"""A pixel figure: shapes filled with a material's shades by the light from
the upper left, inner lines where a part lies over another, and a dark outline
one pixel wide around the whole silhouette."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "worldgen"))
from png import write_png  # noqa: E402

LIGHT = (-0.55, -0.65, 0.52)   # towards the upper left and the viewer
_n = math.sqrt(sum(c * c for c in LIGHT))
LIGHT = tuple(c / _n for c in LIGHT)


def shade_index(nx, ny, nz, shades, bias=0):
    """Ramp index for a surface normal: 0 deepest .. shades-1 highlight."""
    lit = nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2]
    mid = (shades - 1) / 2.0
    if lit > 0.93 and shades >= 5:
        i = shades - 1
    elif lit > 0.62:
        i = mid + 1
    elif lit > 0.22:
        i = mid
    else:
        i = mid - 1
    return int(max(1, min(shades - 1, i + bias)))


class Figure:
    def __init__(self, w, h, outline=(20, 14, 24, 255)):
        self.w, self.h = w, h
        self.col = [None] * (w * h)
        self.part = [0] * (w * h)
        self.outline = outline
        self._next = 1

    # -- the core: a mask of pixels and a colour for each ---------------------
    grain = 0.0   # share of pixels a shade darker, a texture for large figures

    def paint(self, pixels, ramp, inner=True):
        """pixels: {(x, y): ramp index}. Edges lying over other parts get the inner line."""
        pid = self._next
        self._next += 1
        for (x, y), i in pixels.items():
            if not (0 <= x < self.w and 0 <= y < self.h):
                continue
            if self.grain and i > 1 and _hash(x, y) < self.grain:
                i -= 1
            k = y * self.w + x
            c = ramp[i]
            if inner and self.col[k] is not None and self.part[k] != pid:
                edge = any((x + dx, y + dy) not in pixels for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if edge:
                    c = ramp[0]
            self.col[k] = c
            self.part[k] = pid

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.col[y * self.w + x] = c
            self.part[y * self.w + x] = 0

    # -- shapes ---------------------------------------------------------------
    def ellipse(self, cx, cy, rx, ry, ramp, bias=0, inner=True, flat=False):
        px = {}
        rx, ry = max(rx, 0.5), max(ry, 0.5)
        for y in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
            for x in range(int(math.floor(cx - rx)), int(math.ceil(cx + rx)) + 1):
                nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                d = nx * nx + ny * ny
                if d <= 1.0:
                    nz = math.sqrt(max(0.0, 1 - d))
                    px[(x, y)] = len(ramp) // 2 + bias if flat else shade_index(nx, ny, nz, len(ramp), bias)
        self.paint(px, ramp, inner)
        return px

    def capsule(self, a, b, r0, ramp, r1=None, bias=0, inner=True):
        """A limb from a to b, r0 thick at a and r1 at b, shaded round along its length."""
        r1 = r0 if r1 is None else r1
        (ax, ay), (bx, by) = a, b
        dx, dy = bx - ax, by - ay
        ll = dx * dx + dy * dy
        rm = max(r0, r1)
        px = {}
        for y in range(int(math.floor(min(ay, by) - rm)), int(math.ceil(max(ay, by) + rm)) + 1):
            for x in range(int(math.floor(min(ax, bx) - rm)), int(math.ceil(max(ax, bx) + rm)) + 1):
                qx, qy = x + 0.5, y + 0.5
                t = 0.0 if ll == 0 else max(0.0, min(1.0, ((qx - ax) * dx + (qy - ay) * dy) / ll))
                cx, cy = ax + dx * t, ay + dy * t
                r = r0 + (r1 - r0) * t
                ox, oy = qx - cx, qy - cy
                d = math.sqrt(ox * ox + oy * oy)
                if d <= r:
                    nx, ny = (ox / r, oy / r) if r > 0 else (0, 0)
                    nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
                    px[(x, y)] = shade_index(nx, ny, nz, len(ramp), bias)
        self.paint(px, ramp, inner)
        return px

    def polygon(self, pts, ramp, bias=0, inner=True, bevel=True):
        """A flat plate: lit along its upper-left edges, shadowed along the lower-right."""
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        mask = set()
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            for x in range(int(math.floor(min(xs))), int(math.ceil(max(xs))) + 1):
                if _inside(x + 0.5, y + 0.5, pts):
                    mask.add((x, y))
        mid = len(ramp) // 2
        px = {}
        for (x, y) in mask:
            i = mid + bias
            if bevel:
                if (x - 1, y) not in mask or (x, y - 1) not in mask:
                    i += 1
                elif (x + 1, y) not in mask or (x, y + 1) not in mask or (x + 1, y + 1) not in mask:
                    i -= 1
            px[(x, y)] = max(1, min(len(ramp) - 1, i))
        self.paint(px, ramp, inner)
        return px

    def line(self, a, b, c, width=1):
        """Hard pixels along a segment (trims, strings, sparks); no shading."""
        (ax, ay), (bx, by) = a, b
        n = int(max(abs(bx - ax), abs(by - ay))) + 1
        for i in range(n + 1):
            t = i / max(1, n)
            x, y = ax + (bx - ax) * t, ay + (by - ay) * t
            for ox in range(width):
                self.put(int(math.floor(x)) + ox, int(math.floor(y)), c)

    def arc(self, cx, cy, r0, r1, a0, a1, colors):
        """A swing's smear: a band between radii r0 and r1 from angle a0 to a1 (degrees,
        0 = forward, 90 = down), brightest at its leading edge."""
        lo, hi = min(a0, a1), max(a0, a1)
        for y in range(int(cy - r1) - 1, int(cy + r1) + 2):
            for x in range(int(cx - r1) - 1, int(cx + r1) + 2):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                d = math.hypot(dx, dy)
                if not (r0 <= d <= r1):
                    continue
                a = math.degrees(math.atan2(dy, dx))
                for base in (a - 360, a, a + 360):
                    if lo <= base <= hi:
                        f = (base - a0) / (a1 - a0) if a1 != a0 else 1
                        if d < r1 - (r1 - r0) * (0.2 + 0.8 * f):
                            break   # a crescent, thin at its tail
                        k = min(len(colors) - 1, int(f * len(colors)))
                        if colors[k] is not None:
                            self.put(x, y, colors[k])
                        break

    # -- out ------------------------------------------------------------------
    def rgba(self, outline=True):
        w, h = self.w, self.h
        col = list(self.col)
        if outline:
            for y in range(h):
                for x in range(w):
                    if col[y * w + x] is not None:
                        continue
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                        xx, yy = x + dx, y + dy
                        if 0 <= xx < w and 0 <= yy < h and self.col[yy * w + xx] is not None \
                                and self.col[yy * w + xx][3] == 255:
                            col[y * w + x] = self.outline
                            break
        out = bytearray(w * h * 4)
        for k, c in enumerate(col):
            if c is not None:
                out[k * 4:k * 4 + 4] = bytes(c)
        return out


def _hash(x, y):
    h = (x * 374761393 + y * 668265263) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h & 0xFFFF) / 65536.0


def _inside(x, y, pts):
    inside = False
    n = len(pts)
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
        if (y0 > y) != (y1 > y):
            xi = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
            if xi > x:
                inside = not inside
    return inside


class Sheet:
    """Frames of equal size in a grid, written as one PNG."""

    def __init__(self, fw, fh, columns=8):
        self.fw, self.fh, self.columns = fw, fh, columns
        self.frames = []

    def add(self, rgba):
        self.frames.append(rgba)
        return len(self.frames) - 1

    def save(self, path):
        cols = min(self.columns, max(1, len(self.frames)))
        rows = (len(self.frames) + cols - 1) // cols
        W, H = cols * self.fw, rows * self.fh
        out = bytearray(W * H * 4)
        for i, fr in enumerate(self.frames):
            ox, oy = (i % cols) * self.fw, (i // cols) * self.fh
            for y in range(self.fh):
                row = fr[y * self.fw * 4:(y + 1) * self.fw * 4]
                k = ((oy + y) * W + ox) * 4
                out[k:k + len(row)] = row
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, W, H, out)
        return cols, rows
