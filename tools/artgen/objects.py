"""Pictures for the carriers, effects and props: each is drawn in the shape
and colours its prefab gives the stand-in (so a shot still reads by its
side's colour), as shaded pixel art at the size it is shown.  The prefab
names the picture; one whose sprite names none gets one here."""
import glob
import json
import math
import os
import re

import ramps
from pixels import Figure, write_png
from sheets import SCALE

FOLDERS = ["CHARACTERS/Players", "CHARACTERS/Mobs", "CHARACTERS/Debuffs", "EFFECTS", "WORLD/ITEM-EFFECTS", "WORLD/PROPS"]


def _ramp(hexcol):
    return ramps.ramp(hexcol)


def ball(f, w, h, r, out):
    f.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, r)


def lozenge(f, w, h, r, out):
    cx = w / 2
    f.polygon([(cx, 0.5), (w - 1, h * 0.35), (cx + 0.5, h - 0.5), (1, h * 0.35)], r)
    f.line((cx, 2), (cx, h - 3), r[4])


def star(f, w, h, r, out):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        k = 1.0 if i % 2 == 0 else 0.45
        pts.append((w / 2 + math.cos(a) * (w / 2 - 1) * k, h / 2 + math.sin(a) * (h / 2 - 1) * k + h * 0.04))
    f.polygon(pts, r)
    f.ellipse(w / 2, h / 2, max(1, w * 0.14), max(1, h * 0.14), r, bias=2, inner=False)


def diamond(f, w, h, r, out):
    cx, cy = w / 2, h / 2
    f.polygon([(cx, 0.5), (w - 1, cy), (cx, h - 0.5), (1, cy)], r)
    f.polygon([(cx, 1.5), (cx + w * 0.2, cy), (cx, cy + h * 0.2), (cx - w * 0.2, cy)], r, bias=1, inner=False)


def ring(f, w, h, r, out):
    t = max(1.5, min(w, h) * 0.18)
    px = {}
    for y in range(h):
        for x in range(w):
            nx, ny = (x + 0.5 - w / 2) / (w / 2 - 0.5), (y + 0.5 - h / 2) / (h / 2 - 0.5)
            dd = math.hypot(nx, ny)
            inner = 1 - t / (min(w, h) / 2)
            if inner <= dd <= 1:
                px[(x, y)] = 3 if ny < -0.3 else 1 if ny > 0.3 else 2
    f.paint(px, r)


def blade(f, w, h, r, out):
    """A crescent of air or steel, fading at its trailing edge."""
    for y in range(h):
        for x in range(w):
            nx, ny = (x + 0.5 - w / 2) / (w / 2), (y + 0.5 - h / 2) / (h / 2)
            o = nx * nx + ny * ny <= 1
            ix = (x + 0.5 - w / 2 + w * 0.28) / (w * 0.48)
            iy = ny / 0.92
            if o and ix * ix + iy * iy > 1:
                k = max(0.0, min(1.0, (nx + 1) / 2))
                c = r[min(4, 2 + int(k * 3))]
                f.put(x, y, c[:3] + (int(90 + 165 * k),))


def spike(f, w, h, r, out):
    f.polygon([(w / 2, 0.5), (w - 1, h - 1), (1, h - 1)], r)
    for i in range(3):
        y = h * (0.4 + 0.18 * i)
        f.line((w / 2 - (w / 2) * (y / h) * 0.5, y), (w / 2 + (w / 2) * (y / h) * 0.5, y), r[1])


def flame(f, w, h, r, out):
    pts = [(w / 2, 0.5)]
    for i in range(1, 6):
        y = h * i / 6
        pts.append((w / 2 + (w / 2 - 1) * (y / h) * (0.7 if i % 2 else 1.0), y))
    pts += [(w - 1.5, h - 1), (1.5, h - 1)]
    for i in range(5, 0, -1):
        y = h * i / 6
        pts.append((w / 2 - (w / 2 - 1) * (y / h) * (0.7 if i % 2 else 1.0), y))
    f.polygon(pts, r)
    f.polygon([(w / 2, h * 0.35), (w * 0.68, h - 2), (w * 0.32, h - 2)], [ramps.ramp("#fff0a0")[i] for i in range(5)], inner=False)


def pillar(f, w, h, r, out):
    cap = max(2, int(h * 0.14))
    f.polygon([(w * 0.16, cap), (w * 0.84, cap), (w * 0.84, h - cap), (w * 0.16, h - cap)], r)
    for x in (w * 0.35, w * 0.65):
        f.line((x, cap + 1), (x, h - cap - 2), r[1])
    f.polygon([(0.5, 0.5), (w - 0.5, 0.5), (w - 0.5, cap + 0.5), (0.5, cap + 0.5)], r, bias=1)
    f.polygon([(0.5, h - cap - 0.5), (w - 0.5, h - cap - 0.5), (w - 0.5, h - 0.5), (0.5, h - 0.5)], r, bias=-1)


def chest(f, w, h, r, out):
    iron = _ramp("#8a909c")
    f.polygon([(1, h * 0.42), (w - 1, h * 0.42), (w - 1, h - 1), (1, h - 1)], r)
    f.polygon([(1, h * 0.42), (w - 1, h * 0.42), (w - 2, 2), (2, 2)], r, bias=1)
    f.ellipse(w / 2, 3, w / 2 - 2, 2.5, r, bias=1)
    for x in (w * 0.2, w * 0.8):
        f.polygon([(x - 1.2, 1.5), (x + 1.2, 1.5), (x + 1.2, h - 1), (x - 1.2, h - 1)], iron)
    f.line((1, h * 0.42), (w - 2, h * 0.42), r[0])
    f.polygon([(w / 2 - 2, h * 0.36), (w / 2 + 2, h * 0.36), (w / 2 + 2, h * 0.62), (w / 2 - 2, h * 0.62)],
              _ramp("#f0c040"))


def capsule(f, w, h, r, out):
    if h >= w:
        f.capsule((w / 2, w / 2), (w / 2, h - w / 2), w / 2 - 1, r)
    else:
        f.capsule((h / 2, h / 2), (w - h / 2, h / 2), h / 2 - 1, r)


def box(f, w, h, r, out):
    f.polygon([(0.5, 0.5), (w - 0.5, 0.5), (w - 0.5, h - 0.5), (0.5, h - 0.5)], r)


def cross(f, w, h, r, out):
    t = max(1.5, min(w, h) * 0.17)
    f.polygon([(w / 2 - t, 0.5), (w / 2 + t, 0.5), (w / 2 + t, h - 0.5), (w / 2 - t, h - 0.5)], r)
    f.polygon([(0.5, h / 2 - t), (w - 0.5, h / 2 - t), (w - 0.5, h / 2 + t), (0.5, h / 2 + t)], r)


def collector(f, w, h, r, out):
    """The Collector: a hooded trader in violet, a lantern held out to show his wares."""
    import humanoid
    mats = ramps.materials({"robe": "#4b2d6e", "trim": "#d8b04a", "skin": "#c8a0d8", "boots": "#2a1a3a",
                            "wood": "#6a4a2a", "iron": "#8a8a9a", "gem": "#ffd27f"})
    look = {"legs": "robe", "boots": "boots", "torso": "robe", "hands": "skin", "skin": "skin", "head": "hood",
            "hood": "robe", "robe": "robe", "trim": "trim", "belt": "trim", "held": {"front": "orb"},
            "eye": (255, 210, 120, 255)}
    humanoid.draw(f, {"af": (20, 95), "ab": (-10, 30), "lean": 4, "head": 8, "x": -1.5}, look, mats, w / 2, h - 1, 1.0)


def altar(f, w, h, r, out):
    """A boss altar: a stepped stone dais, a slab on top and a bowl of coals in its middle."""
    stone = r
    f.polygon([(0.5, h * 0.72), (w - 0.5, h * 0.72), (w - 0.5, h - 0.5), (0.5, h - 0.5)], stone, bias=-1)
    f.polygon([(w * 0.1, h * 0.45), (w * 0.9, h * 0.45), (w * 0.9, h * 0.74), (w * 0.1, h * 0.74)], stone)
    f.polygon([(w * 0.2, h * 0.28), (w * 0.8, h * 0.28), (w * 0.8, h * 0.47), (w * 0.2, h * 0.47)], stone, bias=1)
    for x in (w * 0.3, w * 0.5, w * 0.7):
        f.line((x, h * 0.52), (x, h * 0.68), stone[4])
    f.ellipse(w / 2, h * 0.25, w * 0.14, h * 0.1, _ramp("#3a2a2a"))
    f.ellipse(w / 2, h * 0.2, w * 0.09, h * 0.08, _ramp("#ff8a3a"), inner=False)


def shrine(f, w, h, r, out):
    """A shrine: an obelisk on a plinth, its god's sign glowing on the face."""
    f.polygon([(w * 0.1, h * 0.86), (w * 0.9, h * 0.86), (w * 0.9, h - 0.5), (w * 0.1, h - 0.5)], _ramp("#6a6470"), bias=-1)
    f.polygon([(w * 0.5, 0.5), (w * 0.75, h * 0.15), (w * 0.7, h * 0.87), (w * 0.3, h * 0.87), (w * 0.25, h * 0.15)], r)
    glyph = _ramp("#fff0c0")
    cx, cy = w * 0.5, h * 0.42
    for i in range(6):
        a = i * math.pi / 3
        f.put(int(cx + math.cos(a) * w * 0.12), int(cy + math.sin(a) * w * 0.12), glyph[3])
    f.put(int(cx), int(cy), glyph[4])


def portal(f, w, h, r, out):
    """A portal: a rune-cut stone ring round a swirl of its light."""
    for y in range(h):
        for x in range(w):
            nx, ny = (x + 0.5 - w / 2) / (w / 2 - 2), (y + 0.5 - h / 2) / (h / 2 - 2)
            dd = math.hypot(nx, ny)
            if dd < 0.82:
                a = math.atan2(ny, nx) + dd * 5
                band = 0.5 + 0.5 * math.sin(a * 3)
                c = r[2 + int(band * 2.99)]
                f.put(x, y, c[:3] + (int(110 + 90 * band * (1 - dd)),))
    ring(f, w, h, _ramp("#5a5268"), out)
    for i in range(8):
        a = i * math.pi / 4
        f.put(int(w / 2 + math.cos(a) * (w / 2 - 2.5)), int(h / 2 + math.sin(a) * (h / 2 - 2.5)), r[4])


def pool(f, w, h, r, out):
    """A pool: a stone rim round still, bright water."""
    f.ellipse(w / 2, h / 2, w / 2 - 0.5, h / 2 - 0.5, _ramp("#7a7484"))
    f.ellipse(w / 2, h / 2 - 0.5, w / 2 - 3, h / 2 - 2.5, r, inner=False, flat=True)
    f.line((w * 0.3, h * 0.4), (w * 0.45, h * 0.4), r[4])


BESPOKE = {"WORLD/PROPS/Collector": collector, "WORLD/PROPS/BossAltar": altar, "WORLD/PROPS/CathedralBossAltar": altar,
           "WORLD/PROPS/SacrificialAltar": altar, "WORLD/PROPS/ShrineToTheRedLady": shrine,
           "WORLD/PROPS/ShrineToTheUnknownGod": shrine, "WORLD/PROPS/Portal": portal, "WORLD/PROPS/RedPortal": portal,
           "WORLD/PROPS/EntrancePortal": portal, "WORLD/PROPS/StabilizingPool": pool}

SHAPES = {"circle": ball, "bolt": lozenge, "star": star, "diamond": diamond, "ring": ring, "blade": blade,
          "triangle": spike, "pillar": pillar, "chest": chest, "capsule": capsule, "box": box, "cross": cross}
FLAMES = {"CHARACTERS/Players/AzulmancerSkill1", "CHARACTERS/Mobs/Treeman/AmberEruption"}


def picture_path(prefab_path):
    return "SPRITES/" + prefab_path + ".png"


def draw(prefab_path, sprite):
    sw, sh = sprite["size"]
    w, h = max(3, round(abs(sw) / SCALE)), max(3, round(abs(sh) / SCALE))
    outline = ramps.hex_rgb(sprite.get("outline", "#141018"))
    # A light outline (the hero's warm shots) stays light; a dark one is darkened to the ink.
    ink = outline + (255,) if sum(outline) > 360 else tuple(int(c * 0.6) for c in outline) + (255,)
    f = Figure(w, h, ink)
    kind = "flame" if prefab_path in FLAMES else sprite.get("shape", "box")
    painter = BESPOKE.get(prefab_path) or (flame if kind == "flame" else SHAPES.get(kind, box))
    painter(f, w, h, _ramp(sprite.get("color", "#cccccc")), ink)
    return w, h, f.rgba(outline=kind not in ("blade",))


def name_texture(file, texture):
    """Writes the picture's path into the prefab's sprite, keeping the file's own layout."""
    with open(file) as fh:
        text = fh.read()
    new, n = re.subn(r'"sprite":\s*\{', '"sprite": {"texture": "%s", ' % texture, text, count=1)
    if n and new != text:
        with open(file, "w") as fh:
            fh.write(new)


def make(assets):
    n = 0
    for folder in FOLDERS:
        for file in sorted(glob.glob(os.path.join(assets, folder, "**", "*.json"), recursive=True)):
            with open(file) as fh:
                data = json.load(fh)
            sprite = data.get("sprite")
            if data.get("class") == "Character" or not isinstance(sprite, dict) or "size" not in sprite:
                continue
            prefab_path = os.path.relpath(file, assets)[:-5].replace(os.sep, "/")
            texture = sprite.get("texture") or picture_path(prefab_path)
            if texture != picture_path(prefab_path):
                continue   # named by hand: an artist's picture, left alone
            w, h, px = draw(prefab_path, sprite)
            out = os.path.join(assets, texture)
            os.makedirs(os.path.dirname(out), exist_ok=True)
            write_png(out, w, h, px)
            if not sprite.get("texture"):
                name_texture(file, texture)
            n += 1
    return n
