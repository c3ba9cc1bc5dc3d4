"""Hero portraits for the character select, and their locked forms: the
hero's own figure from the waist up on a tile of its colour; locked, the same
figure as a shadow with a padlock."""
import os

import glyphs
import heroes
import humanoid
import icons
import ramps
from pixels import Figure

FILES = {"Wayfarer": ("WayfarerIcon", "WayfarerIconLocked"), "Azulmancer": ("AzulmancerIcon", "AzulmancerIconLocked"),
         "Marauder": ("MarauderIcon", "MaruaderIconLocked"), "BountyHunter": ("BountyHunterIcon", "BountyHunterIconLocked"),
         "Hashashim": ("NomadIcon", "NomadIconLocked"), "Pathfinder": ("PathfinderIcon", "PathfinderIconLocked")}
TILE = {"Wayfarer": "#8a5230", "Azulmancer": "#2f62d6", "Marauder": "#b3261e", "BountyHunter": "#d6782a",
        "Hashashim": "#2f9a58", "Pathfinder": "#2e7034"}
POSE = {"af": (30, 60), "ab": (-20, 30), "wf": -30, "lean": 2}


def portrait(name, locked):
    hero = heroes.HEROES[name]
    size, k = 32, 1.55
    fig = Figure(size, size, (16, 12, 20, 255))
    body = Figure(size, size, (16, 12, 20, 255))
    mats = ramps.materials(hero["mats"])
    humanoid.draw(body, POSE, hero["look"], mats, size / 2 - 1, 2 + 34 * k * hero.get("k", 1.0), k * hero.get("k", 1.0))
    rgba = body.rgba()
    tone = ramps.ramp(TILE[name])
    icons.tile(fig, (40, 36, 48) if locked else tone[1], (90, 90, 100, 255) if locked else tone[4])
    out = fig.rgba(outline=False)
    for i in range(0, len(rgba), 4):
        y, x = (i // 4) // size, (i // 4) % size
        if x in (0, size - 1) or y in (0, size - 1):
            continue
        a = rgba[i + 3]
        if not a:
            continue
        if locked:
            out[i:i + 4] = bytes((24, 20, 30, 255)) if rgba[i:i + 3] != bytes(body.outline[:3]) else bytes((70, 66, 80, 255))
        else:
            out[i:i + 4] = rgba[i:i + 4]
    if locked:
        lock = Figure(size, size, (16, 12, 20, 255))
        glyphs.lock(lock, size * 0.72, size * 0.7, 7, icons._ramp("grey"), icons._ramp("gold"))
        lr = lock.rgba()
        for i in range(0, len(lr), 4):
            if lr[i + 3]:
                out[i:i + 4] = lr[i:i + 4]
    return size, out


def make(assets):
    from pixels import write_png
    folder = os.path.join(assets, "SPRITES", "UI", "Characters")
    os.makedirs(folder, exist_ok=True)
    for name, (free, shut) in FILES.items():
        for stem, locked in ((free, False), (shut, True)):
            size, px = portrait(name, locked)
            write_png(os.path.join(folder, stem + ".png"), size, size, px)
    return 2 * len(FILES)
