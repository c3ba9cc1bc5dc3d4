"""Pictures of the drifting background layers: one PNG per layer per biome, pixel art at 3 screen pixels per
art pixel, each repeating seamlessly along its width (640 art pixels, one 1920-pixel screen) so it can wrap as it
scrolls.  The layer's own colours (color, color2) drive the palette; the shapes are picked per layer below.
"""
import math
import os

from biomes import hexc
from colours import clamp, light, mix, ramp, shadow
from png import write_png

PX = 3            # screen pixels per art pixel at 1920 x 1080
W = 1920 // PX    # art pixels per strip
BAYER = ((0, 8, 2, 10), (12, 4, 14, 6), (3, 11, 1, 9), (15, 7, 13, 5))

# What each layer shows, by background and layer name; a layer not named here shows its style.
# A kind may carry options after a colon.
KINDS = {
    "Plains/PlainsBackground": {"1": "sky:sun", "5": "trees:mixed"},
    "Woods/WoodsBackground": {"2": "trees:pines", "3": "particles:spores", "4": "trees:tall", "5": "trees:pines",
                              "6": "particles:fireflies"},
    "Snowy-Peaks/SnowyPeaksBackground": {"1": "sky:pale", "6": "hills:drifts", "7": "trees:snowpines",
                                         "8": "particles:snow"},
    "Desert-Wastes/DesertWastesBackground": {"1": "sky:lowsun", "CloudsRear": "clouds:streaks", "2": "mesas",
                                             "CloudsFront": "clouds:streaks", "3": "dunes", "4": "ruins",
                                             "5": "particles:sand"},
    "CherryBlossom/CherryBlossomBackground": {"1": "sky:sun", "4": "trees:blossom", "5": "particles:petals"},
    "Crater/CraterBackground": {"1": "sky:glow", "2": "clouds:smoke", "3": "mountains:lava", "4": "hills:seams",
                                "5": "clouds:smoke", "6": "spires", "7": "hills:seams", "8": "particles:embers"},
    "CathedralofAzul/CathedralofAzulBackground": {"1": "sky:vault", "2": "columns", "3": "particles:motes",
                                                  "4": "columns:trim", "5": "particles:motes"},
    "BloodHills/BloodHillsBackground": {"1": "sky:moon", "7": "trees:dead", "10": "particles:ash"},
    "Collectors-Caverns/Collectors-Caverns-Background": {"1": "sky:stars", "2": "particles:dust", "4": "crystals"},
}


def sprite_path(background, layer):
    """Asset path of a layer's picture, beside the other world pictures."""
    kind = KINDS.get(background, {}).get(layer["name"], layer["style"]).split(":")[0]
    folder = background.split("/")[0]
    return "SPRITES/WORLD/BACKGROUNDS/%s/%s-%s.png" % (folder, layer["name"], kind)


class Rng:
    def __init__(self, seed):
        self.s = (seed * 2654435761 + 0x6D2B79F5) & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return (s >> 8) / 16777216.0

    def range(self, a, b):
        return a + (b - a) * self.next()


def waves(r, pairs):
    return [(f, a, r.range(0, 2 * math.pi)) for f, a in pairs]


def smooth(ws, x):
    u = x / W
    return sum(a * math.sin(2 * math.pi * f * u + p) for f, a, p in ws)


def ridged(ws, x, sharp):
    u = x / W
    return sum(a * (1 - abs(math.sin(math.pi * f * u + p))) ** sharp for f, a, p in ws)


def dither(x, y, t):
    """True where a ramp at t (0..1) takes its next shade, in a 4 x 4 ordered pattern."""
    return t * 16 > BAYER[y & 3][x & 3] + 0.5


def band(x, y, t, shades, edge=0.3):
    """One of the shades for t (0..1): flat bands, dithered only along their borders."""
    n = len(shades)
    k = max(0.0, min(1.0, t)) * (n - 1)
    b = min(n - 1, int(k))
    f = k - b
    if b < n - 1 and f > 1 - edge and dither(x, y, (f - 1 + edge) / edge):
        b += 1
    return shades[b]


# --- the picture ----------------------------------------------------------------------------------------------

class Strip:
    """Straight-alpha pixels that wrap along x (and along y for falling particles)."""

    def __init__(self, h, wrap_y=False):
        self.w, self.h, self.wrap_y = W, max(1, h), wrap_y
        self.px = bytearray(self.w * self.h * 4)

    def put(self, x, y, c, a=255):
        if self.wrap_y:
            y %= self.h
        elif not 0 <= y < self.h:
            return
        i = (y * self.w + x % self.w) * 4
        if a >= 255 or self.px[i + 3] == 0:
            self.px[i:i + 3] = bytes(c[:3])
            self.px[i + 3] = max(a, self.px[i + 3]) if a < 255 else 255
        else:
            t = a / 255.0
            for k in range(3):
                self.px[i + k] = clamp(self.px[i + k] * (1 - t) + c[k] * t)
            self.px[i + 3] = max(self.px[i + 3], a)

    def filled(self, x, y):
        if not 0 <= y < self.h:
            return False
        return self.px[(y * self.w + x % self.w) * 4 + 3] > 0

    def column(self, x, top, shade):
        """Fills column x from row `top` down, each pixel coloured by shade(y)."""
        for y in range(max(0, int(top)), self.h):
            self.put(x, y, shade(y))

    def disc(self, cx, cy, r, c, squash=1.0):
        for y in range(int(cy - r * squash) - 1, int(cy + r * squash) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                dx, dy = x + 0.5 - cx, (y + 0.5 - cy) / squash
                if dx * dx + dy * dy <= r * r:
                    self.put(x, y, c)

    def outline(self, c):
        """A one-pixel rim in c around every painted shape (where open air meets it)."""
        rim = []
        for y in range(self.h):
            for x in range(self.w):
                if self.filled(x, y):
                    continue
                if self.filled(x + 1, y) or self.filled(x - 1, y) or self.filled(x, y + 1) or self.filled(x, y - 1):
                    rim.append((x, y))
        for x, y in rim:
            self.put(x, y, c)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, self.w, self.h, self.px)


# --- the shapes -----------------------------------------------------------------------------------------------

def paint_sky(s, c1, c2, r, opt):
    shades = [mix(c1, c2, i / 6) for i in range(7)]
    for y in range(s.h):
        t = y / max(1, s.h - 1)
        t = t * t * (3 - 2 * t)
        for x in range(s.w):
            s.put(x, y, band(x, y, t, shades, 0.4))
    if opt in ("sun", "lowsun", "moon"):
        cx = W * (0.72 if opt == "sun" else 0.3 if opt == "moon" else 0.6)
        cy = s.h * (0.16 if opt == "sun" else 0.2 if opt == "moon" else 0.62)
        rad = 14 if opt == "sun" else 20 if opt == "lowsun" else 16
        body = (255, 246, 214) if opt == "sun" else (255, 214, 140) if opt == "lowsun" else (236, 92, 84)
        for ring, a in ((rad * 2.2, 40), (rad * 1.6, 60)):
            for y in range(int(cy - ring), int(cy + ring) + 1):
                for x in range(int(cx - ring), int(cx + ring) + 1):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= ring * ring and dither(x, y, a / 255 * 2):
                        s.put(x, y, mix(s_get(s, x, y), body, 0.25))
        s.disc(cx, cy, rad, body)
        s.disc(cx - rad * 0.25, cy - rad * 0.25, rad * 0.6, light(body, 0.5))
        if opt == "moon":
            for dx, dy, rr in ((5, 3, 4), (-6, 6, 3), (2, -8, 2.5)):
                s.disc(cx + dx, cy + dy, rr, shadow(body, 0.2))
    if opt in ("stars", "vault", "moon", "glow"):
        n = {"stars": 90, "vault": 60, "moon": 70, "glow": 0}[opt]
        for _ in range(n):
            x, y = int(r.range(0, W)), int(r.range(0, s.h * 0.6))
            c = mix(c2, (255, 255, 255), r.range(0.4, 0.9))
            s.put(x, y, c)
            if r.next() < 0.15:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    s.put(x + dx, y + dy, mix(s_get(s, x + dx, y + dy), c, 0.5))
    if opt == "vault":
        # ribs of the vault meet in pointed arches high overhead
        rib = light(c2, 0.1)
        span = W // 4
        for i in range(4):
            x0 = i * span
            for x in range(span):
                u = x / span
                y = int(s.h * 0.3 * (1 - (1 - abs(2 * u - 1)) ** 0.5))
                s.put(x0 + x, y, rib)
                s.put(x0 + x, y + 1, shadow(rib, 0.3))


def s_get(s, x, y):
    y = max(0, min(s.h - 1, y))
    i = (y * s.w + x % s.w) * 4
    return tuple(s.px[i:i + 3])


def paint_mountains(s, c1, c2, r, opt):
    ws = waves(r, [(2, 0.5), (5, 0.3), (13, 0.14), (29, 0.06)])
    caps = waves(r, [(7, 0.03), (19, 0.015)])
    deep, dim, body, lit = ramp(c1)
    H = s.h
    tops = [int(H * (0.95 - 0.78 * ridged(ws, x, 1.6))) for x in range(W)]
    for x in range(W):
        top = tops[x]
        slope = tops[(x + 2) % W] - tops[(x - 2) % W]
        face = lit if slope < -1 else body if slope <= 1 else dim
        cap = int(H * (0.36 + smooth(caps, x))) + int(3 * r.next())

        def shade(y, x=x, top=top, face=face, cap=cap):
            if y < cap:
                if opt == "lava":
                    return c2 if (x * 7 + y) % 5 else light(c2, 0.4)
                return light(c2, 0.3) if face is lit else c2 if face is body else shadow(c2, 0.15)
            t = (y - top) / max(1, H - top)
            return band(x, y, t * 1.3, (face, dim if face is lit else deep))
        s.column(x, top, shade)
    if opt == "lava":
        # glowing rivulets from the peaks
        for _ in range(9):
            x = int(r.range(0, W))
            y = tops[x]
            for step in range(int(r.range(10, 40))):
                s.put(x, y + step, c2 if step % 4 else light(c2, 0.3))
                x += (1 if r.next() < 0.3 else -1 if r.next() < 0.4 else 0)
    s.outline(shadow(deep, 0.2))


def paint_mesas(s, c1, c2, r, opt):
    deep, dim, body, lit = ramp(c1)
    H = s.h
    tops = [H - 1] * W
    for i in range(6):
        cx, half = (i + r.range(0.2, 0.8)) * W / 6, r.range(22, 48)
        height = int(H * r.range(0.35, 0.75))
        for x in range(int(cx - half - 12), int(cx + half + 12)):
            d = abs(x + 0.5 - cx) - half
            top = H - height + (int(d * 2.2) if d > 0 else 0)
            tops[x % W] = min(tops[x % W], top)
    for x in range(W):
        top = tops[x]
        right = tops[(x + 1) % W] > top
        left = tops[(x - 1) % W] > top

        def shade(y, x=x, top=top, left=left, right=right):
            if y - top < 2:
                return light(c2, 0.3)
            c = (body, c2, dim)[((y + (x // 9) % 2) // 6) % 3]
            if left:
                c = light(c, 0.15)
            elif right:
                c = shadow(c, 0.15)
            return band(x, y, (y - top) / max(1, H - top), (c, shadow(c, 0.12)))
        s.column(x, top, shade)
    s.outline(shadow(deep, 0.2))


def paint_hills(s, c1, c2, r, opt):
    ws = waves(r, [(2, 0.16), (3, 0.1), (7, 0.05), (13, 0.02)])
    deep, dim, body, lit = ramp(c1)
    H = s.h
    tops = [int(H * (0.42 + smooth(ws, x))) for x in range(W)]
    seams = [(int(r.range(0, W)), int(r.range(0.5, 0.9) * H)) for _ in range(14)] if opt == "seams" else []
    for x in range(W):
        top = tops[x]

        def shade(y, x=x, top=top):
            d = y - top
            if d < 2:
                return c2 if opt != "drifts" else (255, 255, 255)
            if d < 4 and opt != "seams":
                return mix(c2, body, 0.5)
            return band(x, y, d / max(1, H - top) * 1.4, (body, dim, deep))
        s.column(x, top, shade)
        # grass tufts, snow lumps or stones along the crest
        if opt != "seams" and r.next() < 0.06:
            for k in range(-2, 3):
                s.put(x + k, top - 1 - (k in (-1, 0, 1)), c2)
    for sx, length in seams:
        x, y = sx, tops[sx % W] + 6
        for step in range(length // 3):
            s.put(x, y, c2)
            s.put(x, y + 1, shadow(c2, 0.35))
            x += 1 if r.next() < 0.5 else -1
            y += 1
    s.outline(shadow(deep, 0.25))


def paint_dunes(s, c1, c2, r, opt):
    ws = waves(r, [(3, 0.12), (5, 0.08), (11, 0.03)])
    deep, dim, body, lit = ramp(c1)
    H = s.h
    tops = [int(H * (0.45 - abs(smooth(ws, x)) * 0.9)) for x in range(W)]
    for x in range(W):
        top = tops[x]
        rising = tops[(x + 1) % W] <= top

        def shade(y, x=x, top=top, rising=rising):
            c = light(c2, 0.1) if rising else body
            ripple = (y + int(3 * math.sin(x * 0.15))) % 9 == 0
            if ripple:
                c = shadow(c, 0.12)
            t = (y - top) / max(1, H - top)
            return band(x, y, t * 1.5, (c, shadow(c, 0.15)))
        s.column(x, top, shade)
    s.outline(shadow(deep, 0.2))


def tree_pine(s, cx, base, h, c, snow=None):
    deep, dim, body, lit = ramp(c)
    lit = mix(body, lit, 0.5)          # a soft light: far trees stay behind the stage
    trunk = shadow(mix(c, (90, 60, 40), 0.6), 0.3)
    for y in range(int(base - h * 0.25), int(base)):
        s.put(cx, y, trunk)
        s.put(cx + 1, y, shadow(trunk, 0.2))
    tiers = max(4, int(h / 22))
    step = h * 0.8 / tiers
    for t in range(tiers):
        tb = base - h * 0.18 - step * t
        tt = tb - step * 1.8
        half = h * 0.2 * (1 - 0.8 * t / tiers) + 3
        for y in range(int(tt), int(tb) + 1):
            w = half * (y - tt) / max(1, tb - tt)
            for x in range(int(cx - w), int(cx + w) + 2):
                if y >= int(tb) - 1 and (x * 5 // 3) % 3 == 0:
                    continue                                  # a ragged hem of needles
                u = (x - cx) / max(1, w)
                col = lit if u < -0.35 else body if u < 0.3 else dim
                if y >= int(tb) - 2:
                    col = deep
                if snow and y - tt < (tb - tt) * 0.35 and u < 0.5:
                    col = snow if u < 0 else shadow(snow, 0.12)
                s.put(x, y, col)


def tree_round(s, cx, base, h, c, r, flower=None, trunk=None):
    deep, dim, body, lit = ramp(c)
    trunk = trunk or shadow(mix(c, (96, 66, 44), 0.7), 0.3)
    tw = max(2, int(h * 0.06))
    for y in range(int(base - h * 0.55), int(base)):
        for x in range(cx - tw // 2, cx + tw - tw // 2):
            s.put(x, y, trunk if x < cx + tw // 2 - 1 else shadow(trunk, 0.25))
    if flower:
        # two branches up into the canopy
        for side in (-1, 1):
            for k in range(int(h * 0.2)):
                s.put(cx + side * (k // 2), int(base - h * 0.45) - k, trunk)
    cy, rad = base - h * 0.68, h * 0.3
    blobs = [(0, 0, 1.0), (-0.7, 0.25, 0.7), (0.7, 0.2, 0.75), (-0.3, -0.45, 0.65), (0.35, -0.4, 0.6)]
    for dx, dy, k in blobs:
        s.disc(cx + dx * rad, cy + dy * rad, rad * k, dim, 0.85)
    for dx, dy, k in blobs:
        s.disc(cx + dx * rad - 1, cy + dy * rad - 2, rad * k * 0.8, body, 0.85)
    for dx, dy, k in blobs[:2] + blobs[3:4]:
        s.disc(cx + dx * rad - rad * 0.25, cy + dy * rad - rad * 0.3, rad * k * 0.4, lit, 0.85)
    if flower:
        for _ in range(int(rad * 2)):
            a, d = r.range(0, 2 * math.pi), r.range(0, rad * 1.1)
            x, y = int(cx + math.cos(a) * d), int(cy + math.sin(a) * d * 0.8)
            if s.filled(x, y):
                s.put(x, y, flower)


def tree_dead(s, cx, base, h, c, r):
    deep, dim, body, lit = ramp(c)

    def branch(x, y, angle, length, width):
        for k in range(int(length)):
            px = int(x + math.cos(angle) * k)
            py = int(y - math.sin(angle) * k)
            for w in range(width):
                s.put(px + w, py, body if w == 0 else dim)
        if length > 6 and width > 0:
            ex, ey = x + math.cos(angle) * length, y - math.sin(angle) * length
            branch(ex, ey, angle + r.range(0.3, 0.7), length * r.range(0.5, 0.7), max(1, width - 1))
            branch(ex, ey, angle - r.range(0.3, 0.7), length * r.range(0.5, 0.7), max(1, width - 1))
    branch(cx, base, math.pi / 2 + r.range(-0.1, 0.1), h * 0.45, 3)


def paint_trees(s, c1, c2, r, opt):
    H = s.h
    ground = int(H * 0.86)
    ws = waves(r, [(3, 0.015), (8, 0.008)])
    deep, dim, body, lit = ramp(c1)
    kind = opt or "mixed"
    tall = kind in ("tall", "pines") and H > 250
    count = {"tall": 16, "pines": 22, "dead": 10, "blossom": 9}.get(kind, 14)
    for i in range(count):
        cx = int((i + r.range(0.1, 0.9)) * W / count)
        h = H * (r.range(0.55, 0.95) if tall else r.range(0.35, 0.7))
        base = ground + 2
        if kind in ("pines", "snowpines") or (kind == "mixed" and r.next() < 0.55):
            tree_pine(s, cx, base, h, mix(c1, shadow(c1, 0.2), r.next()), c2 if kind == "snowpines" else None)
        elif kind == "dead":
            tree_dead(s, cx, base, h, c1, r)
        elif kind == "blossom":
            tree_round(s, cx, base, h * 0.9, c1, r, flower=light(c1, 0.5), trunk=c2)
        else:
            tree_round(s, cx, base, h, mix(c1, shadow(c1, 0.2), r.next()), r)
    for x in range(W):
        top = ground + int(H * smooth(ws, x))
        s.column(x, top, lambda y, x=x, top=top: band(x, y, (y - top) / 6, (body, dim)))
    s.outline(shadow(deep, 0.3))


def paint_clouds(s, c1, c2, r, opt):
    H = s.h
    lit = light(c1, 0.3)
    count = 7 if opt != "streaks" else 9
    for i in range(count):
        cx, cy = (i + r.range(0.1, 0.9)) * W / count, H * r.range(0.3, 0.7)
        if opt == "streaks":
            length, thick = r.range(60, 140), r.range(3, 6)
            for y in range(int(cy - thick), int(cy + thick) + 1):
                half = length / 2 * math.sqrt(max(0.0, 1 - ((y - cy) / (thick + 0.5)) ** 2))
                off = (y - cy) * 4
                for x in range(int(cx - half + off), int(cx + half + off)):
                    s.put(x, y, lit if y < cy - thick * 0.4 else c1 if y < cy + thick * 0.4 else c2)
            continue
        r0 = r.range(12, 26) * (1.3 if opt == "smoke" else 1)
        puffs = 4 + int(r.next() * 3)
        shapes = []
        for p in range(puffs):
            off = p - (puffs - 1) / 2
            rad = r0 * r.range(0.55, 1.0) * (1 - 0.35 * abs(off) / puffs)
            shapes.append((cx + r0 * off * 0.75, cy - rad * 0.3, rad))
        for px, py, rad in shapes:       # underside
            s.disc(px, py + 2, rad, c2, 0.7)
        for px, py, rad in shapes:       # body, a little higher
            s.disc(px, py - 1, rad * 0.92, c1, 0.7)
        for px, py, rad in shapes:       # light on the upper left
            s.disc(px - rad * 0.2, py - rad * 0.3, rad * 0.5, lit, 0.7)
    if opt == "smoke":
        s.outline(shadow(c2, 0.3))


def column_shape(s, cx, top, bottom, half, c, trim, cap=4):
    deep, dim, body, lit = ramp(c)
    for y in range(int(top), int(bottom)):
        block = y - top < cap or bottom - y <= cap
        w = half + (2 if block else 0)
        for x in range(int(cx - w), int(cx + w)):
            u = (x - (cx - w)) / (2 * w)
            col = lit if u < 0.2 else dim if u > 0.75 else body
            if not block and int(u * 6 * 10) % 10 == 0:
                col = dim                               # flutes
            if block and trim and (y - top == 1 or bottom - y == 2):
                col = trim
            s.put(x, y, col)


def paint_columns(s, c1, c2, r, opt):
    """A colonnade of the Cathedral: columns under pointed arches, gold trim on the near one."""
    H = s.h
    deep, dim, body, lit = ramp(c1)
    trim = c2 if opt == "trim" else None
    count = 4 if opt == "trim" else 6
    half = 12 if opt == "trim" else 8
    span = W / count
    phase = r.range(0, span)
    spring = H * 0.35
    for i in range(count):
        cx = phase + i * span
        column_shape(s, cx, spring, H, half, c1, trim, 6)
        # the arch to the next column
        for x in range(int(span)):
            u = x / span
            y = spring - H * 0.22 * (1 - abs(2 * u - 1)) ** 0.6
            for k in range(5 if opt == "trim" else 4):
                s.put(int(cx + x), int(y) - k, lit if k == 0 else body if k < 3 else dim)
            if trim:
                s.put(int(cx + x), int(y) + 1, trim)
    # the wall above the arches
    for x in range(W):
        u = ((x - phase) % span) / span
        y = int(spring - H * 0.22 * (1 - abs(2 * u - 1)) ** 0.6) - (5 if opt == "trim" else 4)
        for yy in range(0, y):
            s.put(x, yy, band(x, yy, yy / max(1, y), (deep, dim)))
    s.outline(shadow(deep, 0.4))


def paint_ruins(s, c1, c2, r, opt):
    """Broken columns of a sun-bleached empire, standing on a low wall."""
    H = s.h
    deep, dim, body, lit = ramp(c1)
    count = 7
    for i in range(count):
        cx = (i + r.range(0.2, 0.8)) * W / count
        top = H * r.range(0.1, 0.6)
        column_shape(s, cx, top, H, 7, c1, None, 4)
        # a broken, jagged top
        for x in range(int(cx - 9), int(cx + 9)):
            for k in range(int(4 * r.next())):
                s.px[((int(top) + k) * s.w + x % s.w) * 4 + 3] = 0
        if r.next() < 0.5:                               # a fallen drum at its foot
            s.disc(cx + r.range(14, 24), H - 6, 6, c2, 0.8)
    for x in range(W):                                   # the wall
        s.column(x, H - 8, lambda y, x=x: lit if y == H - 8 else dim if (x + (y // 4) * 3) % 12 == 0 else c2)
    s.outline(shadow(deep, 0.3))


def paint_spires(s, c1, c2, r, opt):
    """Jagged basalt spires of the Crater, split by glowing cracks."""
    H = s.h
    deep, dim, body, lit = ramp(c1)
    for i in range(9):
        cx = (i + r.range(0.1, 0.9)) * W / 9
        top = H * r.range(0.05, 0.5)
        base_half = r.range(12, 24)
        for y in range(int(top), H):
            t = (y - top) / max(1, H - top)
            half = base_half * (0.25 + 0.75 * t) + 2 * math.sin(y * 0.4 + i)
            for x in range(int(cx - half), int(cx + half)):
                u = (x - (cx - half)) / max(1, 2 * half)
                s.put(x, y, lit if u < 0.25 else body if u < 0.7 else dim)
        x = cx
        for y in range(int(top + 10), H, 2):             # a crack
            x += r.range(-1.2, 1.2)
            s.put(int(x), y, c2)
            s.put(int(x), y + 1, light(c2, 0.3) if y % 6 == 0 else c2)
    s.outline(shadow(deep, 0.3))


def paint_crystals(s, c1, c2, r, opt):
    """Violet crystal columns of the Collector's caverns."""
    H = s.h
    deep, dim, body, lit = ramp(c1)
    for i in range(8):
        cx = (i + r.range(0.2, 0.8)) * W / 8
        half = r.range(6, 12)
        down = r.next() < 0.4                       # hanging from the roof or rising from the floor
        length = H * r.range(0.35, 0.6)
        for k in range(int(length)):
            y = k if down else H - 1 - k
            tip = length - k
            w = half if tip > half * 1.5 else half * tip / (half * 1.5)
            for x in range(int(cx - w), int(cx + w) + 1):
                u = (x - (cx - w)) / max(1, 2 * w)
                s.put(x, y, lit if u < 0.3 else c2 if u < 0.45 else body if u < 0.8 else dim)
    s.outline(shadow(deep, 0.3))


def paint_cavern(s, c1, c2, r, opt):
    up = waves(r, [(11, 0.14), (23, 0.09), (47, 0.05)])
    down = waves(r, [(7, 0.12), (19, 0.08), (37, 0.04)])
    deep, dim, body, lit = ramp(c1)
    H = s.h
    for x in range(W):
        ceiling = int(H * (0.06 + ridged(up, x, 4)))
        floor = int(H * (0.94 - ridged(down, x, 4)))
        for y in range(0, ceiling):
            t = y / max(1, ceiling)
            s.put(x, y, c2 if ceiling - y <= 2 else band(x, y, t, (deep, dim)))
        s.column(x, floor, lambda y, x=x, f=floor: c2 if y - f < 2 else band(x, y, (y - f) / 30, (body, dim)))
    s.outline(shadow(deep, 0.3))


PARTICLES = {   # shape, count per 10,000 art pixels
    "snow": ("flake", 12), "spores": ("dot", 5), "fireflies": ("glow", 4), "sand": ("streak", 6),
    "petals": ("petal", 8), "embers": ("ember", 7), "motes": ("glow", 5), "ash": ("ember", 6), "dust": ("dot", 8),
}


def paint_particles(s, c1, c2, r, opt):
    shape, density = PARTICLES.get(opt, ("dot", 6))
    n = int(s.w * s.h * density / 10000)
    for _ in range(n):
        x, y = int(r.range(0, s.w)), int(r.range(0, s.h))
        c = mix(c1, c2, r.next())
        a = int(r.range(140, 255))
        if shape == "flake":
            s.put(x, y, c, a)
            if r.next() < 0.3:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    s.put(x + dx, y + dy, c2, a // 2)
        elif shape == "petal":
            s.put(x, y, light(c, 0.3))
            s.put(x + 1, y, c)
            s.put(x + 1, y + 1, shadow(c, 0.2))
        elif shape == "ember":
            s.put(x, y, light(c, 0.4))
            s.put(x, y + 1, c, 200)
            s.put(x, y + 2, c, 90)
        elif shape == "glow":
            s.put(x, y, light(c, 0.5))
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                s.put(x + dx, y + dy, c, 90)
        elif shape == "streak":
            for k in range(3):
                s.put(x + k, y, c, a - 50 * k)
        else:
            s.put(x, y, c, a)


PAINTERS = {
    "sky": paint_sky, "mountains": paint_mountains, "mesas": paint_mesas, "hills": paint_hills,
    "dunes": paint_dunes, "trees": paint_trees, "clouds": paint_clouds, "columns": paint_columns,
    "pillars": paint_columns, "ruins": paint_ruins, "spires": paint_spires, "crystals": paint_crystals,
    "cavern": paint_cavern, "particles": paint_particles,
}


def paint_layer(background, layer):
    """The layer's picture as a Strip."""
    kind, _, opt = KINDS.get(background, {}).get(layer["name"], layer["style"]).partition(":")
    s = Strip(int(round(layer["height"] / PX)), wrap_y=layer["style"] == "particles")
    r = Rng(layer["seed"] * 977 + sum(map(ord, background)))
    PAINTERS[kind](s, hexc(layer["color"]), hexc(layer["color2"]), r, opt)
    return s


def write_all(backgrounds, assets_dir):
    """Writes every layer's picture under assets_dir and names it in its layer ("sprite")."""
    count = 0
    for background, layers in backgrounds.items():
        for layer in layers:
            path = sprite_path(background, layer)
            paint_layer(background, layer).save(os.path.join(assets_dir, path))
            layer["sprite"] = path
            count += 1
    return count
