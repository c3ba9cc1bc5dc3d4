"""Terrain tileset of a biome: tile ids, procedural pixel art and the Tiled .tsj description."""
from biomes import hexc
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


def mix(a, b, t):
    return tuple(int(a[i] * (1 - t) + b[i] * t) for i in range(3))


def paint_body(cv, ox, oy, grain, base, dark, light, seed):
    for y in range(T):
        for x in range(T):
            n = rng(x, y, seed)
            c = shade(base, 0.92 + 0.16 * n)
            if grain == "soil":
                if rng(x // 3, y // 3, seed + 7) > 0.9:
                    c = mix(c, light, 0.55)
                elif rng(x // 2, y // 2, seed + 11) > 0.93:
                    c = mix(c, dark, 0.6)
            elif grain == "stone":
                if rng(x // 4, y // 4, seed + 3) > 0.86:
                    c = mix(c, light, 0.35)
                if abs((x + (y // 9) * 5) % 13 - 6) == 0 and rng(x, y // 3, seed) > 0.4:
                    c = mix(c, dark, 0.7)
            elif grain == "brick":
                row = y // 8
                off = 8 if row % 2 else 0
                if y % 8 == 7 or (x + off) % 16 == 15:
                    c = shade(dark, 0.9)
                elif y % 8 == 0 or (x + off) % 16 == 0:
                    c = mix(c, light, 0.4)
            elif grain == "ice":
                if (x + y) % 11 < 2:
                    c = mix(c, light, 0.6)
                elif rng(x // 4, y // 4, seed) > 0.8:
                    c = mix(c, dark, 0.25)
            elif grain == "bark":
                stripe = (x * 3 + int(4 * rng(x // 4, y // 8, seed))) % 8
                if stripe == 0:
                    c = mix(c, dark, 0.7)
                elif stripe == 4:
                    c = mix(c, light, 0.3)
            elif grain == "ember":
                # dark rock crossed by glowing seams
                s = (x * 2 + y + int(6 * rng(x // 6, y // 6, seed))) % 23
                if rng(x // 11, y // 11, seed + 13) > 0.5:
                    if s == 0:
                        c = light
                    elif s in (1, 22):
                        c = mix(c, light, 0.35)
            elif grain == "crystalrock":
                if rng(x // 5, y // 5, seed + 5) > 0.84 and (x + y) % 5 < 3:
                    c = mix(c, light, 0.7)
            cv.set(ox + x, oy + y, c)


def paint_edges(cv, ox, oy, mask, lip, lipc, dark, seed):
    main, hi, lo = lipc
    if mask & LEFT:
        for y in range(T):
            cv.set(ox, oy + y, shade(dark, 0.7))
            cv.set(ox + 1, oy + y, dark)
            cv.set(ox + 2, oy + y, dark + (120,))
    if mask & RIGHT:
        for y in range(T):
            cv.set(ox + T - 1, oy + y, shade(dark, 0.7))
            cv.set(ox + T - 2, oy + y, dark)
            cv.set(ox + T - 3, oy + y, dark + (120,))
    if mask & DOWN:
        for x in range(T):
            cv.set(ox + x, oy + T - 1, shade(dark, 0.6))
            cv.set(ox + x, oy + T - 2, dark)
            cv.set(ox + x, oy + T - 3, dark + (140,))
    if mask & UP:
        paint_lip(cv, ox, oy, 0, T, lip, lipc, seed, mask)


def paint_lip(cv, ox, oy, x0, x1, lip, lipc, seed, mask=0):
    main, hi, lo = lipc
    for x in range(x0, x1):
        if lip == "blades":
            depth = 6 + int(4 * rng(x, 0, seed))
        elif lip == "cap":
            depth = 7 + int(2 * rng(x // 3, 0, seed))
        elif lip == "band":
            depth = 5 + int(2 * rng(x // 5, 1, seed))
        else:  # trim
            depth = 5
        if mask & LEFT and x < 3:
            depth += 2
        if mask & RIGHT and x > T - 4:
            depth += 2
        for y in range(depth):
            c = main
            if y == 0:
                c = hi
            elif y >= depth - 2:
                c = lo
            if lip == "blades" and y < depth - 2 and rng(x, y, seed + 9) > 0.8:
                c = hi
            if lip == "trim" and y == 2:
                c = lo
            cv.set(ox + x, oy + y, c)


def paint_platform(cv, ox, oy, kind, colors, style):
    main, dark, light = (hexc(c) for c in colors)
    for y in range(0, 10):
        for x in range(T):
            c = main
            if y == 0:
                c = light
            elif y >= 8:
                c = dark
            elif style == "wood" and (x % 16 == 15):
                c = dark
            elif rng(x, y, 77) > 0.9:
                c = shade(main, 1.12)
            cv.set(ox + x, oy + y, c)
    # supports below the deck
    if style == "wood":
        for x in (6, 25):
            if (kind == "L" and x == 25) or (kind == "R" and x == 6):
                continue
            for y in range(10, 18):
                cv.set(ox + x, oy + y, dark)
                cv.set(ox + x + 1, oy + y, main)
    else:
        for y in range(10, 14):
            w = 14 - (y - 10) * 3
            for x in range(16 - w // 2, 16 + w // 2):
                cv.set(ox + x, oy + y, dark)
    if kind in ("L", "S"):
        for y in range(10):
            cv.set(ox, oy + y, dark)
    if kind in ("R", "S"):
        for y in range(10):
            cv.set(ox + T - 1, oy + y, dark)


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
    body, dark, light = hexc(b["body"]), hexc(b["dark"]), hexc(b["light"])
    lipc = tuple(hexc(c) for c in b["lipc"])
    fc = tuple(hexc(c) for c in b["featc"])
    cap = hexc(b["featcap"])

    def origin(tid):
        return (tid % COLUMNS) * T, (tid // COLUMNS) * T

    for m in range(16):
        ox, oy = origin(GROUND + m)
        paint_body(cv, ox, oy, b["grain"], body, dark, light, seed + m)
        paint_edges(cv, ox, oy, m, b["lip"], lipc, dark, seed + m)
    for i in range(3):
        ox, oy = origin(GROUND_ALT + i)
        f = 0.78 if GROUND_ALT + i == GROUND_DEEP else 1.0
        paint_body(cv, ox, oy, b["grain"], shade(body, f), shade(dark, f), shade(light, f), seed + 40 + i)
    for tid, side in ((INNER_TL, 0), (INNER_TR, 1)):
        ox, oy = origin(tid)
        paint_body(cv, ox, oy, b["grain"], body, dark, light, seed + 50 + side)
        x0 = 0 if side == 0 else T - 6
        paint_lip(cv, ox, oy, x0, x0 + 6, b["lip"], lipc, seed)
    fgrain = b["feat"]
    for m in range(16):
        ox, oy = origin(FEATURE + m)
        paint_body(cv, ox, oy, fgrain, fc[0], fc[1], fc[2], seed + 60 + m)
        capc = (cap, shade(cap, 1.2), shade(cap, 0.7))
        paint_edges(cv, ox, oy, m & ~UP, "band", capc, fc[1], seed)
        if m & UP:
            for x in range(T):
                for y in range(3 + int(2 * rng(x // 4, 5, seed))):
                    cv.set(ox + x, oy + y, capc[1] if y == 0 else capc[0])
    for tid, kind in ((PLAT_L, "L"), (PLAT_M, "M"), (PLAT_R, "R"), (PLAT_S, "S")):
        ox, oy = origin(tid)
        paint_platform(cv, ox, oy, kind, b["plat"], b["platstyle"])
    for i, (kind, col) in enumerate(b["decor"]):
        ox, oy = origin(DECOR + i)
        paint_decor(cv, ox, oy, kind, col, seed + i)
    ox, oy = origin(BACKWALL)
    back = hexc(b["back"])
    paint_body(cv, ox, oy, b["grain"] if b["grain"] != "ember" else "stone", back, shade(back, 0.7),
               shade(back, 1.25), seed + 90)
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
