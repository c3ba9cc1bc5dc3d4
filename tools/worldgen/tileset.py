"""Terrain tileset of a biome: tile ids, procedural pixel art and the Tiled .tsj description."""
from biomes import hexc
from colours import light, mix, shadow
from png import Canvas

T = 32
COLUMNS = 10

# Local tile ids (gid = id + 1).  Exposure mask bits: which sides face open air.
UP, RIGHT, DOWN, LEFT = 1, 2, 4, 8
GROUND = 0          # 0..15: ground by exposure mask
GROUND_ALT = 16     # 16..17: plain ground body variants
GROUND_DEEP = 18    # darker ground, deep below the surface
INNER_TL, INNER_TR = 19, 20   # body with a lip corner where the diagonal is open
FEATURE = 21        # 21..36: feature material (rock, brick, ice, bark...) by exposure mask
PLAT_L, PLAT_M, PLAT_R, PLAT_S = 37, 38, 39, 40   # one-way platforms
DECOR = 41          # 41..48: eight decoration kinds
BACKWALL = 49       # dark back wall behind caves and halls
COUNT = 50


def rng(x, y, seed):
    """Deterministic per-pixel noise in [0, 1)."""
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c[:3])


A = T // 2          # art pixels per tile side: each art pixel is 2 x 2 screen pixels


class Art:
    """One tile's art pixels (None where it is see-through), enlarged twofold into the atlas."""

    def __init__(self):
        self.px = [[None] * A for _ in range(A)]

    def set(self, x, y, c):
        if 0 <= x < A and 0 <= y < A:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < A and 0 <= y < A else None

    def clear(self, x, y):
        self.set(x, y, None)

    def blit(self, cv, ox, oy):
        for y in range(A):
            for x in range(A):
                c = self.px[y][x]
                if c is not None:
                    for dy in (0, 1):
                        for dx in (0, 1):
                            cv.set(ox + 2 * x + dx, oy + 2 * y + dy, c)


def palette(body, dark, lit):
    """Outline, shadow, body, light and highlight of a material, shadows cooler and lights warmer."""
    return shadow(dark, 0.35), dark, body, lit, light(lit, 0.25)


def paint_grain(art, grain, pal, seed):
    out, dk, body, lt, hi = pal
    for y in range(A):
        for x in range(A):
            art.set(x, y, body)
    if grain == "soil":
        for k in range(4):                       # pebbles, lit on the upper left
            px, py = 1 + int(rng(k, 1, seed) * 12), 1 + int(rng(k, 2, seed) * 12)
            art.set(px, py, lt)
            art.set(px + 1, py, lt if rng(k, 3, seed) > 0.5 else body)
            art.set(px, py + 1, body)
            art.set(px + 1, py + 1, dk)
        for k in range(7):                       # specks and pits
            px, py = int(rng(k, 4, seed) * A), int(rng(k, 5, seed) * A)
            art.set(px, py, dk if k % 3 else lt)
    elif grain in ("stone", "crystalrock"):
        matrix = mix(body, dk, 0.45)
        for y in range(A):
            for x in range(A):
                art.set(x, y, matrix)
        # rounded stones of several sizes packed on a jittered grid, lit on the upper left
        for row, (y0, h) in enumerate(((0, 8), (8, 8))):
            x = int(rng(row, 6, seed) * 3)
            while x < A - 2:
                w = 6 + int(rng(x, row + 7, seed) * 5)
                w = min(w, A - x)
                top = y0 + int(rng(x, row + 9, seed) * 2)
                bottom = min(A, y0 + h) - 1
                for yy in range(top, bottom):
                    for xx in range(x, x + w - 1):
                        corner = (xx in (x, x + w - 2)) and (yy in (top, bottom - 1))
                        if corner:
                            continue
                        c = lt if yy == top or xx == x else dk if yy == bottom - 1 or xx == x + w - 2 else body
                        art.set(xx, yy, c)
                x += w
        if grain == "crystalrock":
            cx, cy = 4 + int(rng(9, 9, seed) * 8), 4 + int(rng(9, 10, seed) * 8)
            for dy, row in enumerate(((0, 1), (-1, 0, 1), (-1, 0, 1), (0,))):
                for dx in row:
                    art.set(cx + dx, cy + dy - 2, hi if dx < 0 else lt if dx == 0 else dk)
    elif grain == "brick":
        for y in range(A):
            off = 4 if (y // 4) % 2 else 0
            for x in range(A):
                if y % 4 == 3 or (x + off) % 8 == 7:
                    art.set(x, y, dk)
                elif y % 4 == 0 and (x + off) % 8 < 6:
                    art.set(x, y, lt)
        for k in range(2):
            art.set(int(rng(k, 11, seed) * A), int(rng(k, 12, seed) * A), out)
    elif grain == "ice":
        for y in range(A):
            for x in range(A):
                d = (x + y + int(rng(0, 13, seed) * 8)) % 9
                if d == 0:
                    art.set(x, y, hi)
                elif d == 1:
                    art.set(x, y, lt)
        for k in range(5):
            art.set(int(rng(k, 14, seed) * A), int(rng(k, 15, seed) * A), dk)
    elif grain == "bark":
        for x in range(A):
            wob = int(rng(x // 4, 16, seed) * 3)
            for y in range(A):
                s = (x + (y + wob) // 6) % 4
                if s == 0:
                    art.set(x, y, dk)
                elif s == 2 and rng(x, y // 3, seed) > 0.5:
                    art.set(x, y, lt)
        if rng(1, 17, seed) > 0.5:
            kx, ky = 4 + int(rng(2, 17, seed) * 7), 4 + int(rng(3, 17, seed) * 7)
            for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
                art.set(kx + dx, ky + dy, dk)
            art.set(kx, ky, out)
            art.set(kx - 1, ky - 1, lt)
    elif grain == "ember":
        for k in range(4):
            art.set(int(rng(k, 18, seed) * A), int(rng(k, 19, seed) * A), dk)
        x = int(rng(0, 20, seed) * A)
        glow = mix(body, lt, 0.35)
        y0 = int(rng(1, 20, seed) * A)
        length = 0 if rng(2, 20, seed) < 0.45 else 5 + int(rng(3, 20, seed) * 7)
        for y in range(y0, y0 + length):         # a glowing seam wandering down some of the rock
            y %= A
            art.set(x, y, lt)
            if art.get(x + 1, y) == body:
                art.set(x + 1, y, glow)
            if art.get(x - 1, y) == body:
                art.set(x - 1, y, glow)
            if rng(y, 21, seed) > 0.6:
                x = (x + (1 if rng(y, 22, seed) > 0.5 else -1)) % A


def paint_sides(art, mask, pal):
    """Outline and side shading where the tile meets open air (light from the upper left)."""
    out, dk, body, lt, hi = pal
    sides = ((LEFT, lambda i, d: (d, i), lt), (RIGHT, lambda i, d: (A - 1 - d, i), dk),
             (DOWN, lambda i, d: (i, A - 1 - d), dk))
    for depth, pick in ((1, 2), (0, 0)):          # the shaded band, then the outline over it
        for bit, at, shade in sides:
            if mask & bit:
                for i in range(A):
                    art.set(*at(i, depth), out if pick == 0 else shade)
    for bits, x, y, ix, iy in ((LEFT | DOWN, 0, A - 1, 1, A - 2), (RIGHT | DOWN, A - 1, A - 1, A - 2, A - 2),
                               (LEFT | UP, 0, 0, 1, 1), (RIGHT | UP, A - 1, 0, A - 2, 1)):
        if mask & bits == bits:                  # rounded outer corners
            art.clear(x, y)
            art.set(ix, iy, out)


def paint_top(art, mask, top, lipc, pal, seed, x0=0, x1=A):
    """The surface on an open top: grass, moss, petals, blood moss, snow, sand, ash, rock or gold trim."""
    main, hi, lo = lipc
    out = shadow(lo, 0.45)
    for x in range(x0, x1):
        n = rng(x, 30, seed)
        if top in ("snow",):
            depth = 4 + (n > 0.6)
        elif top in ("sand", "ash", "rock"):
            depth = 3 + (n > 0.7)
        elif top == "trim":
            depth = 5
        else:
            depth = 4 + (n > 0.4) + (n > 0.85)
        if top != "trim" and (mask & LEFT and x < 2 or mask & RIGHT and x > A - 3):
            depth += 2                            # the surface wraps over the corner
        for y in range(depth):
            if y == 0:
                c = out
            elif y == 1 or y == 2 and rng(x, 37, seed) > 0.5:
                c = hi
            elif y == depth - 1:
                c = lo
            else:
                c = main
            if top == "trim":
                c = (out, hi, main, lo, shadow(lo, 0.3))[y]
                if y == 2 and x % 8 == 3:
                    c = light(hi, 0.4)           # rivets
            elif top == "petals" and y in (1, 2) and rng(x, 31, seed) > 0.75:
                c = (255, 240, 246)
            elif top == "ash" and y == 2 and rng(x, 32, seed) > 0.8:
                c = (255, 122, 42)
            elif top == "sand" and y == 2 and (x + seed) % 5 == 0:
                c = lo
            elif top == "rock" and y == 2 and rng(x, 33, seed) > 0.8:
                c = light(hi, 0.4)
            art.set(x, y, c)
        below = depth
        if top in ("grass", "moss", "petals", "bloodmoss") and rng(x, 34, seed) > 0.6:
            art.set(x, below, lo)                 # hanging blades
            below += 1
            if top == "bloodmoss" and rng(x, 35, seed) > 0.5:
                art.set(x, below, shadow(lo, 0.2))
                below += 1
        elif top == "snow" and rng(x, 36, seed) > 0.8 and 1 < x < A - 2:
            art.set(x, below, hi)                 # an icicle
            art.set(x, below + 1, lo)
            below += 2
        if art.get(x, below) is not None and top != "trim":
            art.set(x, below, pal[1])            # the surface's shadow on the ground
    if mask & LEFT:
        for y in range(A):
            if art.get(0, y) is not None and art.get(0, y) != pal[0]:
                art.set(0, y, out if y < 6 else pal[0])
    if mask & RIGHT:
        for y in range(A):
            if art.get(A - 1, y) is not None and art.get(A - 1, y) != pal[0]:
                art.set(A - 1, y, out if y < 6 else pal[0])


def paint_platform(art, kind, colors, style):
    main, dark, lit = (hexc(c) for c in colors)
    out = shadow(dark, 0.4)
    for x in range(A):
        for y, c in enumerate((out, light(lit, 0.2), lit if style == "wood" else main, main, dark, out)):
            if style == "wood" and y in (2, 3) and (x + 3 * y) % 7 == 0:
                c = dark                          # grain
            art.set(x, y, c)
        if style == "wood" and x % 8 == 7:
            for y in (2, 3):
                art.set(x, y, dark)               # plank joints
        elif style != "wood" and x % 8 == 3:
            art.set(x, 2, light(lit, 0.4))        # bolts
            art.set(x, 3, dark)
    if style == "wood":
        for px in (3, 12):                        # the beams holding the planks
            if kind == "L" and px == 12 or kind == "R" and px == 3:
                continue
            for y in range(6, 10):
                art.set(px - 1, y, out)
                art.set(px, y, dark)
                art.set(px + 1, y, out)
            art.set(px, 10, out)
    else:
        for cx in (4, 11):                        # teeth under the slab: it can be jumped through
            for y, half in ((6, 2), (7, 1), (8, 0)):
                for dx in range(-half, half + 1):
                    art.set(cx + dx, y, out if abs(dx) == half else dark)
    if kind in ("L", "S"):
        for y in range(6):
            art.set(0, y, out)
        art.clear(0, 0)
        art.clear(0, 5)
    if kind in ("R", "S"):
        for y in range(6):
            art.set(A - 1, y, out)
        art.clear(A - 1, 0)
        art.clear(A - 1, 5)


def pixelate_decor(kind, color, seed):
    """A decoration drawn at full size, taken down to art pixels and outlined."""
    big = Canvas(T, T)
    paint_decor(big, 0, 0, kind, color, seed)
    art = Art()
    solid = [[False] * A for _ in range(A)]
    for y in range(A):
        for x in range(A):
            best = None
            for dy in (0, 1):
                for dx in (0, 1):
                    c = big.get(2 * x + dx, 2 * y + dy)
                    if c[3] and (best is None or c[3] > best[3]):
                        best = c
            if best is not None:
                art.set(x, y, best[:3] if best[3] >= 200 else best)
                solid[y][x] = best[3] >= 200
    for y in range(A):
        for x in range(A):
            if solid[y][x]:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < A and 0 <= ny < A and solid[ny][nx]:
                    art.set(x, y, shadow(art.get(nx, ny), 0.6))
                    break
    return art

def disc(cv, ox, oy, cx, cy, r, c, seed=0, hi=None):
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r), int(cx + r) + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= x < T and 0 <= y < T:
                col = c
                if hi and (x - cx) + (y - cy) < -r * 0.4:
                    col = hi
                cv.set(ox + x, oy + y, col)


def paint_decor(cv, ox, oy, kind, color, seed):
    c = hexc(color)
    dk = shade(c, 0.6)
    lt = shade(c, 1.35)
    if kind == "bush":
        for i, (cx, cy, r) in enumerate(((10, 24, 7), (20, 23, 8), (15, 19, 7))):
            disc(cv, ox, oy, cx, cy, r, shade(c, 0.9 + 0.1 * i), hi=lt)
        for x in range(4, 28):
            cv.set(ox + x, oy + 31, dk)
    elif kind == "tuft":
        for b in range(7):
            bx = 4 + b * 4 + int(2 * rng(b, 0, seed))
            hgt = 6 + int(8 * rng(b, 1, seed))
            for y in range(hgt):
                cv.set(ox + bx + (y // 5) * (1 if b % 2 else -1), oy + 31 - y, lt if y > hgt - 3 else c)
    elif kind == "flower":
        for f in range(3):
            fx = 6 + f * 9
            hgt = 10 + int(8 * rng(f, 2, seed))
            for y in range(hgt):
                cv.set(ox + fx, oy + 31 - y, (70, 140, 50))
            disc(cv, ox, oy, fx, 31 - hgt, 2.6, c, hi=lt)
            cv.set(ox + fx, oy + 31 - hgt, (255, 240, 160))
    elif kind == "pebble":
        disc(cv, ox, oy, 9, 29, 3.5, c, hi=lt)
        disc(cv, ox, oy, 19, 28, 4.5, shade(c, 0.85), hi=lt)
        disc(cv, ox, oy, 25, 30, 2.2, dk)
    elif kind == "mushroom":
        for m, (mx, h, r) in enumerate(((10, 10, 5), (22, 7, 4))):
            for y in range(h):
                for x in range(mx - 1, mx + 2):
                    cv.set(ox + x, oy + 31 - y, (236, 226, 204))
            for y in range(int(r) + 1):
                for x in range(-r, r + 1):
                    if x * x + (y * 1.6) ** 2 <= r * r:
                        cv.set(ox + mx + x, oy + 31 - h - y, lt if (x + m) % 3 == 0 and y == 1 else c)
    elif kind == "lantern":
        for y in range(6, 32):
            cv.set(ox + 15, oy + y, (60, 50, 44))
            cv.set(ox + 16, oy + y, (40, 34, 30))
        for x in range(16, 23):
            cv.set(ox + x, oy + 6, (60, 50, 44))
        for y in range(8, 17):
            for x in range(19, 26):
                cv.set(ox + x, oy + y, c if 9 < y < 16 and 19 < x < 25 else (50, 40, 36))
        disc(cv, ox, oy, 22, 12, 7, c + (60,))
    elif kind == "crystal":
        for cx, hgt, w in ((9, 14, 4), (17, 22, 5), (24, 11, 3)):
            for y in range(hgt):
                half = max(1, int(w * (1 - y / hgt)) if y > hgt * 0.6 else w)
                for x in range(-half, half + 1):
                    cv.set(ox + cx + x, oy + 31 - y, lt if x < 0 else c)
        disc(cv, ox, oy, 17, 16, 10, c + (40,))
    elif kind == "bones":
        disc(cv, ox, oy, 11, 25, 5, c, hi=lt)
        cv.rect(ox + 8, oy + 24, 2, 2, (40, 30, 30))
        cv.rect(ox + 12, oy + 24, 2, 2, (40, 30, 30))
        cv.rect(ox + 9, oy + 29, 5, 2, dk)
        for x in range(16, 29):
            cv.set(ox + x, oy + 29, c)
            cv.set(ox + x, oy + 30, dk)
        disc(cv, ox, oy, 16, 29, 1.8, c)
        disc(cv, ox, oy, 28, 29, 1.8, c)
    elif kind == "cactus":
        cv.rect(ox + 13, oy + 6, 6, 26, c)
        cv.rect(ox + 14, oy + 6, 1, 26, lt)
        cv.rect(ox + 6, oy + 14, 7, 4, c)
        cv.rect(ox + 6, oy + 9, 4, 6, c)
        cv.rect(ox + 19, oy + 18, 7, 4, c)
        cv.rect(ox + 22, oy + 12, 4, 7, c)
    elif kind == "pine":
        cv.rect(ox + 15, oy + 24, 3, 8, (70, 50, 36))
        for y in range(22):
            half = 1 + (y * 11) // 22
            for x in range(-half, half + 1):
                cv.set(ox + 16 + x, oy + 2 + y, (240, 246, 252) if y % 7 == 0 or x < -half + 2 else c)
    elif kind == "candle":
        for cx, h in ((8, 10), (16, 16), (24, 8)):
            cv.rect(ox + cx - 2, oy + 31 - h, 4, h, (232, 222, 196))
            disc(cv, ox, oy, cx, 31 - h - 3, 2, c, hi=(255, 255, 230))
            disc(cv, ox, oy, cx, 31 - h - 3, 6, c + (45,))
    elif kind == "banner":
        cv.rect(ox + 6, oy + 2, 20, 2, (90, 70, 40))
        for y in range(4, 28):
            w = 16 if y < 22 else 16 - (y - 22) * 2
            for x in range(16 - w // 2, 16 + w // 2):
                cv.set(ox + x, oy + y, lt if x == 16 - w // 2 else c)
        cv.rect(ox + 14, oy + 10, 4, 8, (240, 210, 110))
    elif kind == "fence":
        for px in (4, 26):
            cv.rect(ox + px, oy + 12, 3, 20, c)
        cv.rect(ox, oy + 16, 32, 3, shade(c, 1.2))
        cv.rect(ox, oy + 24, 32, 3, shade(c, 1.2))
    elif kind == "pot":
        disc(cv, ox, oy, 16, 24, 7, c, hi=lt)
        cv.rect(ox + 12, oy + 14, 8, 4, dk)
        cv.rect(ox + 10, oy + 30, 12, 2, dk)
    elif kind == "vent":
        for y in range(6):
            w = 12 - y
            cv.rect(ox + 16 - w // 2, oy + 31 - y, w, 1, (50, 44, 42))
        for y in range(18):
            disc(cv, ox, oy, 16 + 3 * rng(y, 3, seed) - 1.5, 24 - y, 2.5, c + (90 - y * 4,))
    elif kind == "roots":
        for r in range(3):
            x = 6 + r * 9
            for y in range(16):
                cv.set(ox + x + (y * (r - 1)) // 6, oy + y, c)
                cv.set(ox + x + 1 + (y * (r - 1)) // 6, oy + y, dk)


def tile_info(biome):
    """[(id, solid, oneway, colour, style)] for every tile of the biome's tileset."""
    b = biome
    out = []
    for m in range(16):
        col = b["lipc"][0] if m & UP else b["body"]
        out.append((GROUND + m, True, False, col, b["style"] if m & UP else "dirt"))
    for i in range(3):
        out.append((GROUND_ALT + i, True, False, b["body"], "dirt"))
    out.append((INNER_TL, True, False, b["body"], "dirt"))
    out.append((INNER_TR, True, False, b["body"], "dirt"))
    for m in range(16):
        out.append((FEATURE + m, True, False, b["featc"][0], b["featstyle"]))
    for i in range(4):
        out.append((PLAT_L + i, False, True, b["plat"][0], b["platstyle"] if b["platstyle"] == "wood" else "platform"))
    for i, (kind, col) in enumerate(b["decor"]):
        out.append((DECOR + i, False, False, col, "decor"))
    out.append((BACKWALL, False, False, b["back"], "decor"))
    return out


def paint_atlas(biome, seed):
    b = biome
    rows = (COUNT + COLUMNS - 1) // COLUMNS
    cv = Canvas(COLUMNS * T, rows * T)
    body, dark, lit = hexc(b["body"]), hexc(b["dark"]), hexc(b["light"])
    ground = palette(body, dark, lit)
    lipc = tuple(hexc(c) for c in b["lipc"])
    fc = tuple(hexc(c) for c in b["featc"])
    feature = palette(fc[0], fc[1], fc[2])
    cap = hexc(b["featcap"])
    capc = (cap, light(cap, 0.3), shadow(cap, 0.25))

    def tile(tid, grain, pal, tile_seed):
        art = Art()
        paint_grain(art, grain, pal, tile_seed)
        return art

    def put(tid, art):
        art.blit(cv, (tid % COLUMNS) * T, (tid // COLUMNS) * T)

    for m in range(16):
        art = tile(GROUND + m, b["grain"], ground, seed + m)
        paint_sides(art, m, ground)
        if m & UP:
            paint_top(art, m, b["top"], lipc, ground, seed + m)
        put(GROUND + m, art)
    for i in range(3):
        pal = ground
        if GROUND_ALT + i == GROUND_DEEP:         # a shade deeper, with more stones in it
            pal = palette(shadow(body, 0.06), shadow(dark, 0.06), lit)
        put(GROUND_ALT + i, tile(GROUND_ALT + i, b["grain"], pal, seed + 40 + i))
    for tid, side in ((INNER_TL, 0), (INNER_TR, 1)):
        art = tile(tid, b["grain"], ground, seed + 50 + side)
        x0 = 0 if side == 0 else A - 3
        paint_top(art, 0, b["top"], lipc, ground, seed, x0, x0 + 3)
        put(tid, art)
    for m in range(16):
        art = tile(FEATURE + m, b["feat"], feature, seed + 60 + m)
        paint_sides(art, m, feature)
        if m & UP:
            paint_top(art, m, "trim" if b["featstyle"] == "gold" else "rock", capc, feature, seed + 60 + m)
        put(FEATURE + m, art)
    for tid, kind in ((PLAT_L, "L"), (PLAT_M, "M"), (PLAT_R, "R"), (PLAT_S, "S")):
        art = Art()
        paint_platform(art, kind, b["plat"], b["platstyle"])
        put(tid, art)
    for i, (kind, col) in enumerate(b["decor"]):
        put(DECOR + i, pixelate_decor(kind, col, seed + i))
    back = hexc(b["back"])
    grain = "stone" if b["grain"] in ("ember", "soil") else b["grain"]
    put(BACKWALL, tile(BACKWALL, grain, palette(back, shadow(back, 0.3), light(back, 0.12)), seed + 90))
    return cv

def argb(c):
    return "#ff" + c.lstrip("#").lower()


def tileset_json(biome):
    rows = (COUNT + COLUMNS - 1) // COLUMNS
    tiles = []
    for tid, solid, oneway, col, style in tile_info(biome):
        tiles.append({"id": tid, "properties": [
            {"name": "color", "type": "color", "value": argb(col)},
            {"name": "oneway", "type": "bool", "value": oneway},
            {"name": "solid", "type": "bool", "value": solid},
            {"name": "style", "type": "string", "value": style},
        ]})
    return {
        "type": "tileset", "version": "1.10", "tiledversion": "1.10.2", "name": "Terrain",
        "tilewidth": T, "tileheight": T, "spacing": 0, "margin": 0,
        "columns": COLUMNS, "tilecount": COUNT,
        "image": "Terrain.png", "imagewidth": COLUMNS * T, "imageheight": rows * T,
        "tiles": tiles,
    }
