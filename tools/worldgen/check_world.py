#!/usr/bin/env python3
"""Checks every world asset: map sizes, seams, spawn paths on real floor, markers, distinct tiles,
stage settings and backgrounds, and that every hero can get wherever a stage needs him and back from
wherever he can get (reach.py).  Prints each problem and exits 1 if there is any.

Usage: check_world.py [assets/WORLD dir]
"""
import json
import os
import sys
from multiprocessing import Pool

import reach
from tiles import TABLES

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_WORLD = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "WORLD"))
PLAYERS = os.environ.get("PLAYERS_DIR") or os.path.normpath(os.path.join(HERE, "..", "..", "assets", "CHARACTERS", "Players"))
# The game stands the cathedral arena's wall this far right of the altar (BossEvents::Place_Cathedral_Props).
CATHEDRAL_WALL_OFFSET = 112
# No spawn path comes this near a launch pad's middle (make_world.py keeps them off).
PAD_CLEARANCE = 96
T, ROWS, SEAM = 32, 34, 26
STAGES = {"Plains": "WorldMasterPlains", "Woods": "WorldMasterWoods", "Snowy-Peaks": "WorldMasterSnowyPeaks",
          "Desert-Wastes": "WorldMasterDesertWastes", "CherryBlossom": "WorldMasterCherryBlossom",
          "Crater": "WorldMasterCrater", "CathedralofAzul": "WorldMasterCathedralofAzul",
          "BloodHills": "WorldMasterBloodHills"}
DRIFT = {"Plains/PlainsBackground": {"2": 5}, "Snowy-Peaks/SnowyPeaksBackground": {"8": 20},
         "BloodHills/BloodHillsBackground": {"8": 10, "10": 20},
         "Collectors-Caverns/Collectors-Caverns-Background": {"2": 30},
         "Crater/CraterBackground": {"5": 10, "2": 5, "8": 15},
         "Desert-Wastes/DesertWastesBackground": {"CloudsFront": 15, "CloudsRear": 5},
         "Woods/WoodsBackground": {}, "CherryBlossom/CherryBlossomBackground": {},
         "CathedralofAzul/CathedralofAzulBackground": {}}
STAGE_PROPS = {"stagetype": "int", "tilesetkey": "int", "tilesize": "int", "cathedral": "bool",
               "totalpoints": "int", "stagetitle": "string", "stagesubtitle": "string",
               "manualplayerstart": "string", "background": "string", "bosstime": "float", "tint": "color",
               "worldmusic": "string"}


class Checker:
    def __init__(self, world):
        self.world = world
        self.problems = []
        self.tilesets = {}

    def fail(self, where, msg):
        self.problems.append("%s: %s" % (where, msg))

    def load(self, rel):
        path = os.path.join(self.world, rel)
        try:
            with open(path) as f:
                return json.load(f)
        except (OSError, ValueError) as e:
            self.fail(rel, "cannot be read (%s)" % e)
            return None

    def tileset(self, folder):
        if folder not in self.tilesets:
            ts = self.load(os.path.join(folder, "Terrain.tsj")) or {}
            flags = {}
            for t in ts.get("tiles", []):
                p = {q["name"]: q["value"] for q in t.get("properties", [])}
                flags[t["id"] + 1] = (bool(p.get("solid")), bool(p.get("oneway")))
            for key in ("tilewidth", "tileheight"):
                if ts.get(key) != T:
                    self.fail(folder + "/Terrain.tsj", "%s is not %d" % (key, T))
            if not os.path.exists(os.path.join(self.world, folder, ts.get("image", "?"))):
                self.fail(folder + "/Terrain.tsj", "image %s missing" % ts.get("image"))
            self.tilesets[folder] = flags
        return self.tilesets[folder]

    # -- one map ---------------------------------------------------------------------------------
    def grid(self, rel, m, flags):
        layers = {l["name"]: l for l in m.get("layers", [])}
        terrain = layers.get("Terrain")
        if not terrain or terrain.get("type") != "tilelayer" or "encoding" in terrain:
            self.fail(rel, "needs a plain tile layer named Terrain")
            return None, None
        w, h = m["width"], m["height"]
        data = terrain["data"]
        if len(data) != w * h:
            self.fail(rel, "Terrain holds %d gids, expected %d" % (len(data), w * h))
            return None, None
        for gid in set(data):
            if gid and gid not in flags:
                self.fail(rel, "gid %d is not in the tileset" % gid)
        if "Decor" in layers:
            for gid in set(layers["Decor"]["data"]):
                if gid and flags.get(gid, (False, False)) != (False, False):
                    self.fail(rel, "Decor layer holds the colliding tile gid %d" % gid)

        def cell(r, c):
            if r < 0 or c < 0 or c >= w:
                return (False, False)
            if r >= h:
                return (True, False)
            return flags.get(data[r * w + c], (False, False))
        return data, cell

    def on_floor(self, cell, x, y, clear):
        if x % 1 or y % T:
            return False
        r, c = int(y) // T, int(x) // T
        solid, oneway = cell(r, c)
        if not (solid or oneway):
            return False
        return all(cell(r - k, c) == (False, False) for k in range(1, clear + 1))

    def check_path(self, rel, cell, o, kind):
        pts = [(o["x"] + p["x"], o["y"] + p["y"]) for p in o.get("polyline", [])]
        if len(pts) < 2:
            self.fail(rel, "%s %d is not a polyline" % (kind, o["id"]))
            return
        for x, y in pts:
            if not self.on_floor(cell, x, y, 3):
                self.fail(rel, "%s %d: point (%g, %g) is not on a floor with headroom" % (kind, o["id"], x, y))
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            n = int(max(abs(x1 - x0), abs(y1 - y0)) // 8) + 1
            for i in range(n + 1):
                x = x0 + (x1 - x0) * i / n
                y = y0 + (y1 - y0) * i / n
                # the strip just above the path must be free, the ground under flat parts must hold
                r, c = int((y - 1) // T), int(x // T)
                if cell(r, c)[0]:
                    self.fail(rel, "%s %d crosses a solid tile at column %d row %d" % (kind, o["id"], c, r))
                    return
                if y0 == y1 and not any(cell(int(y // T), c)):
                    self.fail(rel, "%s %d runs over a gap at column %d" % (kind, o["id"], c))
                    return

    def check_tile(self, folder, name, kind):
        rel = os.path.join(folder, "PreBuilts", name + ".tmj")
        m = self.load(rel)
        if m is None:
            return None
        special = folder == "CathedralofAzul" and name == TABLES[folder][1]
        want_w = 60 if kind == "inner" else (40 if special else 20)
        want_cls = "WorldTile" if kind == "inner" or special else "WorldEdge"
        if (m.get("width"), m.get("height"), m.get("tilewidth"), m.get("tileheight")) != (want_w, ROWS, T, T):
            self.fail(rel, "size is %sx%s, expected %dx%d" % (m.get("width"), m.get("height"), want_w, ROWS))
            return None
        if m.get("class") != want_cls:
            self.fail(rel, "class is %r, expected %r" % (m.get("class"), want_cls))
        if m.get("infinite") or m.get("orientation") != "orthogonal":
            self.fail(rel, "must be a finite orthogonal map")
        if [t.get("source") for t in m.get("tilesets", [])] != ["../Terrain.tsj"]:
            self.fail(rel, "must use ../Terrain.tsj at firstgid 1")
        data, cell = self.grid(rel, m, self.tileset(folder))
        if data is None:
            return None
        w = m["width"]
        seam_cols = []
        if kind == "inner":
            seam_cols = [0, 1, 2, w - 3, w - 2, w - 1]
        elif name.startswith("Left"):
            seam_cols = [w - 3, w - 2, w - 1]
        else:
            seam_cols = [0, 1, 2]
        for c in seam_cols:
            col = [cell(r, c)[0] for r in range(ROWS)]
            if any(col[:SEAM]) or any(cell(r, c)[1] for r in range(SEAM)) or not all(col[SEAM:]):
                self.fail(rel, "column %d breaks the seam (surface must be row %d, solid below)" % (c, SEAM))
        if not all(cell(ROWS - 1, c)[0] for c in range(w)):
            self.fail(rel, "bottom row has a hole")
        if kind == "edge":
            outer = [0, 1, 2] if name.startswith("Left") else [w - 1, w - 2, w - 3]
            for c in outer:
                if not all(cell(r, c)[0] for r in range(SEAM - 12, ROWS)):
                    self.fail(rel, "outer wall at column %d is lower than 12 tiles" % c)
        objs = []
        for l in m["layers"]:
            if l.get("type") == "objectgroup":
                if l.get("name") != "Objects":
                    self.fail(rel, "object layer %r should be named Objects" % l.get("name"))
                objs += l.get("objects", [])
        kinds = [o.get("type") for o in objs]
        allowed = {"WorldNode", "RightEdge", "Origin", "NavigationPoint", "BossAltarLocation", "FinalBossSpawnNode",
                   "Prop"}
        for k in set(kinds) - allowed:
            self.fail(rel, "unknown object type %r" % k)
        ids = [o.get("id") for o in objs]
        if len(set(ids)) != len(ids):
            self.fail(rel, "object ids repeat")
        nodes = [o for o in objs if o["type"] == "WorldNode"]
        if kind == "inner" and not nodes:
            self.fail(rel, "has no WorldNode")
        if kind == "edge" and nodes and not special:
            self.fail(rel, "an edge carries WorldNodes")
        for o in objs:
            if o["type"] in ("WorldNode", "FinalBossSpawnNode"):
                self.check_path(rel, cell, o, o["type"])
            elif o["type"] == "NavigationPoint":
                t = {p["name"]: p["value"] for p in o.get("properties", [])}.get("type")
                if t not in ("up", "down", "both"):
                    self.fail(rel, "NavigationPoint %d has type %r" % (o["id"], t))
                if not self.on_floor(cell, o["x"], o["y"], 1):
                    self.fail(rel, "NavigationPoint %d at (%g, %g) is not on a floor" % (o["id"], o["x"], o["y"]))
            elif o["type"] == "BossAltarLocation" and not self.on_floor(cell, o["x"], o["y"], 3):
                self.fail(rel, "BossAltarLocation is not on a floor")
            elif o["type"] == "Prop":
                self.check_prop(rel, cell, o)
        for pad in (o for o in objs if o["type"] == "Prop" and any(
                p["name"] == "prefab" and p["value"].endswith("/LaunchPad") for p in o.get("properties", []))):
            for o in nodes:
                x0, x1 = o["x"], o["x"] + o["polyline"][-1]["x"]
                if o["y"] == pad["y"] and x0 < pad["x"] + PAD_CLEARANCE and pad["x"] - PAD_CLEARANCE < x1:
                    self.fail(rel, "WorldNode %d runs within %d px of the launch pad at x %g: the altar or loot "
                                   "could stand on it" % (o["id"], PAD_CLEARANCE, pad["x"]))
        if special:
            altar = [o for o in objs if o["type"] == "BossAltarLocation"]
            wall = altar[0]["x"] + CATHEDRAL_WALL_OFFSET if altar else 0
            for o in nodes:
                if o["x"] + max(p["x"] for p in o["polyline"]) >= wall:
                    self.fail(rel, "WorldNode %d lies behind the arena's wall (x %d): only final-fight paths go there"
                              % (o["id"], wall))
                elif altar and o["x"] - 64 <= altar[0]["x"] <= o["x"] + max(p["x"] for p in o["polyline"]) + 64:
                    self.fail(rel, "WorldNode %d runs under the altar: its loot would stand on the altar" % o["id"])
        right = [o for o in objs if o["type"] == "RightEdge"]
        if len(right) != 1:
            self.fail(rel, "needs exactly one RightEdge marker")
        elif kind == "inner" and (right[0]["x"], right[0]["y"]) != (w * T, 0):
            self.fail(rel, "RightEdge is at (%g, %g), expected (%d, 0)" % (right[0]["x"], right[0]["y"], w * T))
        origin = [o for o in objs if o["type"] == "Origin"]
        if name.startswith("Left"):
            if len(origin) != 1 or (origin[0]["x"], origin[0]["y"]) != (w * T, 0):
                self.fail(rel, "a left edge needs one Origin marker at (%d, 0)" % (w * T))
        elif origin:
            self.fail(rel, "only left edges carry an Origin marker")
        if special:
            props = {p["name"]: p for p in m.get("properties", [])}
            if props.get("manualconnect", {}).get("value") is not True:
                self.fail(rel, "needs the bool property manualconnect = true")
            if kinds.count("BossAltarLocation") != 1 or not 2 <= kinds.count("FinalBossSpawnNode") <= 3:
                self.fail(rel, "needs one BossAltarLocation and two or three FinalBossSpawnNode paths")
        elif "BossAltarLocation" in kinds or "FinalBossSpawnNode" in kinds:
            self.fail(rel, "carries boss markers it should not")
        return tuple(data)

    def check_prop(self, rel, cell, o):
        props = {p["name"]: p["value"] for p in o.get("properties", [])}
        prefab = props.get("prefab", "")
        if not prefab or not os.path.exists(os.path.join(self.world, "..", prefab + ".json")):
            self.fail(rel, "Prop %d names the prefab %r, which does not exist" % (o["id"], prefab))
        # props the hero uses stand on a floor; effects (lights and the like) may hang anywhere
        if prefab.startswith("WORLD/PROPS/") and not self.on_floor(cell, o["x"], o["y"], 2):
            self.fail(rel, "Prop %d at (%g, %g) does not stand on a floor" % (o["id"], o["x"], o["y"]))
        if prefab.endswith("/UnlockProp"):
            if not props.get("itemkey") or props.get("type", "item") not in ("item", "character"):
                self.fail(rel, "UnlockProp %d needs an itemkey and a type of item or character" % o["id"])

    # -- stages and backgrounds --------------------------------------------------------------------
    def check_stage(self, rel, fixed):
        m = self.load(rel)
        if m is None:
            return
        if m.get("class") != "WorldMaster":
            self.fail(rel, "class must be WorldMaster")
        props = {p["name"]: p for p in m.get("properties", [])}
        for name, kind in STAGE_PROPS.items():
            if name not in props:
                self.fail(rel, "missing property %s" % name)
            elif props[name]["type"] != kind:
                self.fail(rel, "property %s is %s, expected %s" % (name, props[name]["type"], kind))
        val = {k: p["value"] for k, p in props.items()}
        if val.get("stagetype") != (1 if fixed else 0):
            self.fail(rel, "stagetype should be %d" % (1 if fixed else 0))
        bg = val.get("background", "")
        if not os.path.exists(os.path.join(self.world, bg[len("WORLD/"):] + ".json")):
            self.fail(rel, "background %s does not exist" % bg)
        if not 60 <= val.get("bosstime", 0) <= 90:
            self.fail(rel, "bosstime outside 60-90")
        if not (val.get("tint", "").startswith("#") and len(val.get("tint", "")) == 9):
            self.fail(rel, "tint is not #aarrggbb")
        start = val.get("manualplayerstart", "")
        try:
            sx, sy = (float(v) for v in start.split(","))
        except ValueError:
            self.fail(rel, "manualplayerstart %r is not 'x,y'" % start)
            return
        if not fixed:
            if (m.get("width"), m.get("height")) != (1, 1) or (sx, sy) != (0, 0):
                self.fail(rel, "a generated stage is a 1x1 map with manualplayerstart 0,0")
            if val.get("tilesize", 0) < 2:
                self.fail(rel, "tilesize below 2 leaves no interior tile")
            return
        folder = os.path.dirname(rel)
        data, cell = self.grid(rel, m, self.tileset(folder))
        if data is None:
            return
        if not self.on_floor(cell, sx, sy, 3):
            self.fail(rel, "manualplayerstart is not on a floor")
        objs = [o for l in m["layers"] if l.get("type") == "objectgroup" for o in l.get("objects", [])]
        nodes = [o for o in objs if o["type"] == "WorldNode"]
        if not nodes:
            self.fail(rel, "has no WorldNode")
        for o in nodes:
            self.check_path(rel, cell, o, "WorldNode")
        for o in objs:
            if o["type"] == "Prop":
                self.check_prop(rel, cell, o)

    def check_background(self, rel, drift):
        b = self.load(rel)
        if b is None:
            return
        if b.get("class") != "Background" or not b.get("layers"):
            self.fail(rel, "needs class Background and layers")
            return
        names = [l.get("name") for l in b["layers"]]
        if len(set(names)) != len(names):
            self.fail(rel, "layer names repeat")
        styles = {"sky", "mountains", "hills", "trees", "clouds", "pillars", "cavern", "particles"}
        for l in b["layers"]:
            if l.get("style") not in styles:
                self.fail(rel, "layer %s has unknown style %r" % (l.get("name"), l.get("style")))
            if l.get("drift", 0) != drift.get(l.get("name"), 0):
                self.fail(rel, "layer %s drifts at %s, expected %s" % (l["name"], l.get("drift"),
                                                                       drift.get(l.get("name"), 0)))
        for name in drift:
            if name not in names:
                self.fail(rel, "drifting layer %s missing" % name)

    def check_reach(self):
        """Every tile alone, then every pair of neighbours the tables allow: the places a stage needs
        (spawn paths, altar spots, props, both seams) reachable from each other, and no place the hero
        can get into without a way back to them; the heroes shorter than the tallest are walked too in the
        tiles with passages only they fit through."""
        jobs = []
        for folder, (left, right, names) in TABLES.items():
            jobs += [(self.world, folder, left, "edge", PLAYERS), (self.world, folder, right, "edge", PLAYERS)]
            jobs += [(self.world, folder, n, "inner", PLAYERS) for n in names]
        short = [job + (h,) for h in reach.shorter_heights(PLAYERS) for job in jobs]
        with Pool(min(len(jobs), len(os.sched_getaffinity(0)))) as pool:  # the cores we may use, not the machine's
            results = {r["tile"]: r for r in pool.map(reach.tile_reach, jobs)}
            found = [(r["tile"], r["problems"]) for r in results.values()]
            found += pool.map(reach.short_tile_problems, short)
            for (folder, name), problems in found:
                for p in problems:
                    self.fail(os.path.join(folder, "PreBuilts", name + ".tmj"), p)
            pairs = []
            for folder, (left, right, names) in TABLES.items():
                tiles = [(left, n) for n in names] + [(a, b) for a in names for b in names] + \
                    [(n, right) for n in names]
                pairs += [(folder, results[(folder, a)], results[(folder, b)]) for a, b in tiles
                          if not results[(folder, a)]["problems"] and not results[(folder, b)]["problems"]]
            found = pool.map(reach.pair_reach, [(a, b, PLAYERS) for _, a, b in pairs], chunksize=4)
        for (folder, _, _), ((a, b), problems) in zip(pairs, found):
            for p in problems:
                self.fail(folder, "%s beside %s: %s" % (a, b, p))

    def run(self):
        self.check_reach()
        inner = {}
        for folder, (left, right, names) in TABLES.items():
            self.check_tile(folder, left, "edge")
            self.check_tile(folder, right, "edge")
            for name in names:
                data = self.check_tile(folder, name, "inner")
                if data is not None:
                    if data in inner:
                        self.fail(name, "has the same Terrain as %s" % inner[data])
                    inner[data] = name
        for folder, asset in STAGES.items():
            self.check_stage(os.path.join(folder, asset + ".tmj"), False)
        self.check_stage("Collectors-Caverns/Collectors-Caverns.tmj", True)
        for path, drift in DRIFT.items():
            self.check_background(path + ".json", drift)
        return self.problems


def main(argv):
    world = argv[1] if len(argv) > 1 else DEFAULT_WORLD
    problems = Checker(world).run()
    for p in problems:
        print(p)
    print("%d problem(s)" % len(problems) if problems else "world assets OK")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
