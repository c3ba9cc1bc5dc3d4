#!/usr/bin/env python3
"""Writes every terrain tile, tileset, stage and background of the game into assets/WORLD/.

Deterministic: running it twice gives byte-identical files.  Usage: make_world.py [assets/WORLD dir]
"""
import json
import os
import sys

import backdrops
import biomes
import tileset as ts
from layout import Layout, SEAM, T, build_map
from tiles import LAYOUTS, TABLES, W, cathedral_arena, edge

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "WORLD"))


def write_json(path, data):
    """Indented JSON, with tile layer data kept as one line of gids per map row (as Tiled writes it)."""
    rows = {}
    for layer in data.get("layers", []) if isinstance(data, dict) else []:
        if "data" in layer:
            key = "@data%d@" % len(rows)
            w = layer["width"]
            d = layer["data"]
            rows[key] = ",\n".join(", ".join(str(g) for g in d[i:i + w]) for i in range(0, len(d), w))
            layer["data"] = key
    text = json.dumps(data, indent=1)
    for key, body in rows.items():
        text = text.replace('"%s"' % key, "[\n" + body + "]")
    for layer in data.get("layers", []) if isinstance(data, dict) else []:
        if isinstance(layer.get("data"), str):
            layer["data"] = json.loads("[" + rows[layer["data"]] + "]")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text + "\n")


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def interior(name):
    t = Layout(name, W)
    LAYOUTS[name](t)
    return t


def all_tiles():
    """(folder, layout) for every tile of every biome, in table order."""
    for folder, (left, right, inner) in TABLES.items():
        yield folder, edge(left, "left")
        if folder == "CathedralofAzul":
            yield folder, cathedral_tile(right)
        else:
            yield folder, edge(right, "right")
        for name in inner:
            yield folder, interior(name)


# The game stands the arena's wall this far right of the altar; beyond it only the final fight's paths lie,
# so neither the hero nor the loot starts where the wall shuts them off from the altar.  The altar's dais
# carries no path either: loot would stand on the altar.
CATHEDRAL_WALL_OFFSET = 112
CATHEDRAL_ALTAR_X = 19 * T


def cathedral_tile(name):
    t = cathedral_arena(name)
    t.props = [prop("manualconnect", "bool", True)]
    t.before_wall = CATHEDRAL_ALTAR_X + CATHEDRAL_WALL_OFFSET
    t.extra.append(("BossAltarLocation", CATHEDRAL_ALTAR_X, 25 * T, None, None))
    for c0, c1, row in ((3, 14, SEAM), (23, 33, SEAM), (29, 34, SEAM - 4)):
        x0, x1 = c0 * T + 16, (c1 + 1) * T - 16
        t.extra.append(("FinalBossSpawnNode", x0, row * T, [(0, 0), (x1 - x0, 0)], None))
    return t


def report_unreached(t):
    """Warns about floors of 3+ tiles the hero cannot reach: usually a layout slip."""
    reach = t.reachable()
    lost = [(r, c0, c1) for r, c0, c1 in t.runs(2) if c1 - c0 >= 2 and (r, c0) not in reach]
    if lost:
        print("  %s: unreachable floors %s" % (t.name, ", ".join("row %d cols %d-%d" % x for x in lost)))


# A spawn path keeps this far clear of a launch pad's middle, so that neither the altar nor the loot stands on a
# pad: a hero stepping up to them would be flung away before he could reach them.
PAD_CLEARANCE = 96


def keep_paths_off_pads(objs):
    pads = [o for o in objs if o["type"] == "Prop" and
            any(p["name"] == "prefab" and p["value"].endswith("/LaunchPad") for p in o.get("properties", []))]
    for o in objs:
        if o["type"] != "WorldNode":
            continue
        for pad in pads:
            x0, x1 = o["x"], o["x"] + o["polyline"][-1]["x"]
            if o["y"] != pad["y"] or not x0 < pad["x"] + PAD_CLEARANCE or not pad["x"] - PAD_CLEARANCE < x1:
                continue
            left, right = (x0, pad["x"] - PAD_CLEARANCE), (pad["x"] + PAD_CLEARANCE, x1)
            x0, x1 = max(left, right, key=lambda span: span[1] - span[0])
            o["x"], o["polyline"][-1]["x"] = x0, max(0, x1 - x0)
    objs[:] = [o for o in objs if o["type"] != "WorldNode" or o["polyline"][-1]["x"] > 0]


def tile_map(t):
    is_edge = t.cls == "WorldEdge"
    wpx = t.w * T
    if t.name.startswith("Left"):
        t.extra.append(("Origin", wpx, 0, None, None))
    t.extra.append(("RightEdge", wpx, 0, None, None))
    m = build_map(t, nodes=not is_edge, nav=not is_edge, props=t.props or None)
    objs = m["layers"][-1]["objects"]
    keep_paths_off_pads(objs)
    if getattr(t, "before_wall", None) is not None:
        objs[:] = [o for o in objs if o["type"] != "WorldNode" or
                   o["x"] + o["polyline"][-1]["x"] < CATHEDRAL_ALTAR_X - 64]
    for i, o in enumerate(objs):
        o["id"] = i + 1
    m["nextobjectid"] = len(objs) + 1
    return m


def collectors_caverns():
    t = Layout("Collectors-Caverns", 80, "WorldMaster")
    t.profile([(0, 0), (20, 1), (26, 0), (48, 2), (55, 0)])
    t.earth(0, 1, 26, 0).earth(78, 79, 26, 0).earth(0, 79, 26, 22)
    for x, low in ((8, 19), (17, 20), (29, 18), (41, 20), (57, 19), (69, 20)):
        t.earth(x, x + 1, 21, low).earth(x + 2, x + 2, 21, low + 2)
    t.feat(36, 38, 2, 1).feat(66, 67, 3, 1)
    t.hall(2, 77, 3, -8)
    t.plat(11, 4, 6).plat(16, 8, 5).plat(28, 4, 8).plat(50, 6, 6).plat(62, 4, 5).plat(66, 8, 5)
    # the Collector and its wares, standing on the floor at the seam height
    for prefab, x, h in (("Collector", 560, 0), ("SacrificialAltar", 736, 1), ("CollectorsDisplay", 880, 0),
                         ("CollectorsDisplay", 1008, 0), ("CollectorsDisplay", 1136, 0), ("AzulOrbPlinth", 1328, 0),
                         ("AzulOrbPlinth", 1440, 0), ("StabilizingPool", 1584, 2), ("StabilizationTower", 1712, 2),
                         ("ItemTrader", 1872, 0), ("ItemTrader", 2000, 0)):
        t.extra.append(("Prop", x, (SEAM - h) * T, None,
                        [{"name": "prefab", "type": "string", "value": "WORLD/PROPS/" + prefab}]))
    # the way on stands clear of the wares, at the cavern's far end
    t.extra.append(("PortalLocation", 2368, SEAM * T, None, None))
    # lanterns flickering over the wares
    for x in (600, 1200, 1936):
        t.extra.append(("Prop", x, 700, None, [{"name": "prefab", "type": "string", "value": "EFFECTS/LightFlicker"}]))
    return t


def stage_props(kind, key, size, cathedral, points, title, subtitle, start, background, bosstime, tint, folder):
    return [
        prop("background", "string", background),
        prop("bosstime", "float", bosstime),
        prop("cathedral", "bool", cathedral),
        prop("manualplayerstart", "string", start),
        prop("stagesubtitle", "string", subtitle),
        prop("stagetitle", "string", title),
        prop("stagetype", "int", kind),
        prop("tilesetkey", "int", key),
        prop("tilesize", "int", size),
        prop("tint", "color", tint),
        prop("totalpoints", "int", points),
        prop("worldmusic", "string", "AUDIO/MUSIC/Vethrim - %s.ogg" % folder),
    ]


def empty_stage(props):
    return {"type": "map", "version": "1.10", "tiledversion": "1.10.2", "class": "WorldMaster",
            "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
            "width": 1, "height": 1, "tilewidth": T, "tileheight": T, "nextlayerid": 3, "nextobjectid": 1,
            "tilesets": [],
            "layers": [{"id": 1, "name": "Terrain", "type": "tilelayer", "x": 0, "y": 0, "width": 1, "height": 1,
                        "opacity": 1, "visible": True, "data": [0]},
                       {"id": 2, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
                        "opacity": 1, "visible": True, "objects": []}],
            "properties": props}


def main(out):
    seeds = {folder: 101 + 37 * i for i, folder in enumerate(biomes.BIOMES)}
    for folder, biome in biomes.BIOMES.items():
        d = os.path.join(out, folder)
        os.makedirs(d, exist_ok=True)
        ts.paint_atlas(biome, seeds[folder]).save(os.path.join(d, "Terrain.png"))
        write_json(os.path.join(d, "Terrain.tsj"), ts.tileset_json(biome))
    count = 0
    for folder, t in all_tiles():
        report_unreached(t)
        write_json(os.path.join(out, folder, "PreBuilts", t.name + ".tmj"), tile_map(t))
        count += 1
    for s in biomes.STAGES:
        props = stage_props(0, s["tilesetkey"], s["tilesize"], s.get("cathedral", False), s["totalpoints"],
                            s["title"], s["subtitle"], "0,0", "WORLD/%s/%s" % (s["folder"], s["background"]),
                            s["bosstime"], s["tint"], s["folder"])
        write_json(os.path.join(out, s["folder"], s["asset"] + ".tmj"), empty_stage(props))
    c = biomes.COLLECTOR_STAGE
    cav = collectors_caverns()
    start = "%d,%d" % (8 * T + 16, SEAM * T)
    cav.props = stage_props(1, 0, 3, False, 0, c["title"], c["subtitle"], start,
                            "WORLD/%s/%s" % (c["folder"], c["background"]), c["bosstime"], c["tint"], c["folder"])
    m = build_map(cav, tileset_source="Terrain.tsj", props=cav.props)
    # the fixed stage needs only a path or two for the odd spawned effect
    nodes = [o for o in m["layers"][-1]["objects"] if o["type"] == "WorldNode"]
    for o in nodes[2:]:
        m["layers"][-1]["objects"].remove(o)
    write_json(os.path.join(out, c["folder"], c["asset"] + ".tmj"), m)
    pictures = backdrops.write_all(biomes.BACKGROUNDS, os.path.join(out, ".."))
    for path, layers in biomes.BACKGROUNDS.items():
        write_json(os.path.join(out, path + ".json"), {"class": "Background", "layers": layers})
    print("wrote %d tiles, %d stages, %d backgrounds (%d pictures), %d tilesets into %s"
          % (count, len(biomes.STAGES) + 1, len(biomes.BACKGROUNDS), pictures, len(biomes.BIOMES), out))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
