#!/usr/bin/env python3
"""Renders tiles and stages from the written assets into small PNGs for a quick look.

  preview.py stage <Folder> <Tile> [<Tile>...] out.png   left edge + the given tiles + right edge
  preview.py sheet <Folder> out.png                      every tile of a biome, one under the other
  preview.py all <outdir>                                a sheet and a sample stage per biome
"""
import json
import os
import sys

from png import Canvas, read_png
from tiles import TABLES

HERE = os.path.dirname(os.path.abspath(__file__))
WORLD = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "WORLD"))
S = 4          # pixels of the asset per preview pixel
T = 32
TP = T // S
MARK = {"up": (40, 230, 60), "down": (240, 40, 40), "both": (240, 60, 240)}
BACKGROUNDS = {"Plains": "PlainsBackground", "Woods": "WoodsBackground", "Snowy-Peaks": "SnowyPeaksBackground",
               "Desert-Wastes": "DesertWastesBackground", "CherryBlossom": "CherryBlossomBackground",
               "Crater": "CraterBackground", "CathedralofAzul": "CathedralofAzulBackground",
               "BloodHills": "BloodHillsBackground", "Collectors-Caverns": "Collectors-Caverns-Background"}


def hexc(s):
    s = s.lstrip("#")[-6:]
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4))


class Atlas:
    def __init__(self, folder):
        w, h, px = read_png(os.path.join(WORLD, folder, "Terrain.png"))
        self.cols = w // T
        self.tiles = {}
        for tid in range((w // T) * (h // T)):
            ox, oy = (tid % self.cols) * T, (tid // self.cols) * T
            small = []
            for y in range(TP):
                for x in range(TP):
                    acc = [0, 0, 0, 0]
                    for dy in range(S):
                        for dx in range(S):
                            i = ((oy + y * S + dy) * w + ox + x * S + dx) * 4
                            a = px[i + 3]
                            for k in range(3):
                                acc[k] += px[i + k] * a
                            acc[3] += a
                    small.append(None if acc[3] == 0 else
                                 tuple(int(acc[k] / acc[3]) for k in range(3)) + (min(255, acc[3] // (S * S)),))
            self.tiles[tid + 1] = small


def load(folder, name):
    with open(os.path.join(WORLD, folder, "PreBuilts", name + ".tmj")) as f:
        return json.load(f)


def sky(folder):
    try:
        with open(os.path.join(WORLD, folder, BACKGROUNDS[folder] + ".json")) as f:
            layer = json.load(f)["layers"][0]
        return hexc(layer["color"]), hexc(layer["color2"])
    except (OSError, KeyError, IndexError):
        return (40, 40, 60), (90, 90, 120)


def draw_map(cv, atlas, m, ox, oy):
    w = m["width"]
    for layer in m["layers"]:
        if layer["type"] == "tilelayer":
            for i, gid in enumerate(layer["data"]):
                if gid and gid in atlas.tiles:
                    tx, ty = ox + (i % w) * TP, oy + (i // w) * TP
                    for k, c in enumerate(atlas.tiles[gid]):
                        if c:
                            cv.set(tx + k % TP, ty + k // TP, c)
    for layer in m["layers"]:
        if layer["type"] != "objectgroup":
            continue
        for o in layer["objects"]:
            x, y = ox + o["x"] / S, oy + o["y"] / S
            kind = o["type"]
            if "polyline" in o:
                col = (255, 230, 40) if kind == "WorldNode" else (255, 140, 20)
                pts = o["polyline"]
                for a, b in zip(pts, pts[1:]):
                    steps = int(max(abs(b["x"] - a["x"]), abs(b["y"] - a["y"])) / S) + 1
                    for s in range(steps + 1):
                        px = x + (a["x"] + (b["x"] - a["x"]) * s / steps) / S
                        py = y + (a["y"] + (b["y"] - a["y"]) * s / steps) / S
                        cv.set(int(px), int(py) - 1, col)
                        cv.set(int(px), int(py) - 2, col)
            elif kind == "NavigationPoint":
                t = next((p["value"] for p in o.get("properties", []) if p["name"] == "type"), "up")
                cv.rect(int(x) - 1, int(y) - 4, 3, 3, MARK.get(t, (255, 255, 255)))
            elif kind == "BossAltarLocation":
                cv.rect(int(x) - 3, int(y) - 7, 7, 7, (255, 215, 0))
            elif kind in ("RightEdge", "Origin"):
                for yy in range(0, 12):
                    cv.set(int(x) - (1 if kind == "RightEdge" else 0), int(y) + yy, (0, 255, 255))


def render(folder, maps, out):
    atlas = Atlas(folder)
    width = sum(m["width"] for m in maps) * TP
    height = 34 * TP
    cv = Canvas(width, height)
    top, bot = sky(folder)
    for y in range(height):
        t = y / (height - 1)
        c = tuple(int(top[k] * (1 - t) + bot[k] * t) for k in range(3))
        cv.rect(0, y, width, 1, c)
    x = 0
    for m in maps:
        draw_map(cv, atlas, m, x, 0)
        x += m["width"] * TP
    cv.save(out)


def sheet(folder, out):
    left, right, inner = TABLES[folder]
    names = inner + [left, right]
    maps = [load(folder, n) for n in names]
    atlas = Atlas(folder)
    top, bot = sky(folder)
    colw = 60 * TP + 8
    ncol = 2
    nrow = (len(maps) + 1) // 2
    cv = Canvas(colw * ncol, nrow * (34 * TP + 8), (20, 20, 20, 255))
    for i, m in enumerate(maps):
        ox, oy = (i % ncol) * colw, (i // ncol) * (34 * TP + 8)
        for y in range(34 * TP):
            t = y / (34 * TP - 1)
            cv.rect(ox, oy + y, m["width"] * TP, 1, tuple(int(top[k] * (1 - t) + bot[k] * t) for k in range(3)))
        draw_map(cv, atlas, m, ox, oy)
    cv.save(out)


def main(argv):
    if len(argv) >= 4 and argv[1] == "stage":
        folder = argv[2]
        left, right, _ = TABLES[folder]
        maps = [load(folder, left)] + [load(folder, n) for n in argv[3:-1]] + [load(folder, right)]
        render(folder, maps, argv[-1])
    elif len(argv) == 4 and argv[1] == "sheet":
        sheet(argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == "all":
        os.makedirs(argv[2], exist_ok=True)
        for folder, (left, right, inner) in TABLES.items():
            sheet(folder, os.path.join(argv[2], folder + "-sheet.png"))
            maps = [load(folder, left)] + [load(folder, n) for n in inner[:2]] + [load(folder, right)]
            render(folder, maps, os.path.join(argv[2], folder + "-stage.png"))
        with open(os.path.join(WORLD, "Collectors-Caverns", "Collectors-Caverns.tmj")) as f:
            render("Collectors-Caverns", [json.load(f)], os.path.join(argv[2], "Collectors-Caverns-stage.png"))
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
