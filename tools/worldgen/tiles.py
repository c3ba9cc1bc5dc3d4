"""Layouts of every terrain tile, one function per tile, grouped by biome.

Heights count tiles above the seam surface (row 26); profile steps are (column, height).  Every
interior tile keeps height 0 in its first and last three columns so tiles join in any order.
"""
from layout import Layout

W = 60          # interior tile width in tiles
EDGE_W = 20

# folder -> (left edge, right edge, [interior tiles in table order])
TABLES = {
    "Plains": ("LeftPlainsEdge", "RightPlainsEdge", ["PlainsSet%d" % i for i in range(1, 5)]),
    "Woods": ("LeftWoodsEdge", "RightWoodsEdge", ["WoodsSet%d" % i for i in range(1, 7)]),
    "Snowy-Peaks": ("LeftSnowyPeakEdge", "RightSnowyPeakEdge", ["Snowy-PeakSet%d" % i for i in range(1, 11)]),
    "Desert-Wastes": ("LeftDesertWastesEdge", "RightDesertWastesEdge",
                      ["DesertWastesSet%d" % i for i in range(1, 10)]),
    "CherryBlossom": ("LeftCherryBlossomEdge", "RightCherryBlossomEdge",
                      ["CherryBlossomSet%d" % i for i in range(1, 5)]),
    "BloodHills": ("LeftBloodHillsEdge", "RightBloodHillsEdge", ["BloodHillsSet1", "BloodHillsSet2"]),
    "Crater": ("LeftCraterEdge", "RightCraterEdge", ["CraterSet%d" % i for i in range(1, 9)]),
    "CathedralofAzul": ("LeftCathedralofAzulEdge", "RightCathedralofAzulEdge",
                        ["CathedralofAzulSet%d" % i for i in range(1, 9)]),
}

LAYOUTS = {}


def tile(name):
    def reg(fn):
        LAYOUTS[name] = fn
        return fn
    return reg


def new(name):
    return Layout(name, W)


def prop(t, prefab, col, h, **fields):
    """A prop standing on the surface at height h in the middle of column col; fields set the prefab's own."""
    props = [{"name": "prefab", "type": "string", "value": "WORLD/PROPS/" + prefab}]
    for k, v in sorted(fields.items()):
        props.append({"name": k, "type": "float" if isinstance(v, float) else "string", "value": v})
    t.extra.append(("Prop", col * 32 + 16, (26 - h) * 32, None, props))
    return t


def unlock(t, key, col, h, kind="item", label="PRESS \"E\" TO TAKE"):
    return prop(t, "UnlockProp", col, h, itemkey=key, type=kind, label=label)


def climb(x, h0, h1, width, step):
    """Profile steps from height h0 to h1 (up or down) in steps of `step`, each `width` columns wide."""
    out, h = [], h0
    sign = 1 if h1 > h0 else -1
    while h != h1:
        h = h + sign * min(step, abs(h1 - h))
        out.append((x, h))
        x += width
    return out, x


# ------------------------------------------------------------------ Plains: gentle hills
@tile("PlainsSet1")
def plains1(t):
    t.profile([(0, 0), (7, 1), (11, 2), (15, 3), (24, 2), (28, 1), (32, 0), (38, -3), (43, 0), (48, 1), (53, 0)])
    t.plat(19, 7, 6).plat(36, 3, 9).feat(50, 51, 2, 2)


@tile("PlainsSet2")
def plains2(t):
    t.profile([(0, 0), (6, 2), (10, 4), (18, 2), (22, 0), (30, 3), (34, 6), (40, 3), (44, 0)])
    t.plat(13, 8, 5).plat(46, 4, 6).feat(26, 27, 1, 1).plat(52, 10, 4)
    # a chained giant waits on the high ledge; the pad below throws the hero up to him
    prop(t, "LaunchPad", 53, 0)
    unlock(t, "marauder", 53, 10, "character", "PRESS \"E\" TO FREE THE MARAUDER")


@tile("PlainsSet3")
def plains3(t):
    t.profile([(0, 0), (8, -2), (14, 0), (20, 5), (36, 8), (46, 4), (50, 2), (54, 0)])
    t.carve(20, 31, 4, 0)
    t.plat(16, 4, 3).plat(24, 8, 5).plat(40, 12, 4)


@tile("PlainsSet4")
def plains4(t):
    t.profile([(0, 0), (5, 1), (9, 0), (16, -3), (22, 0), (27, 2), (31, 5), (35, 2), (39, 0), (44, 3), (52, 0)])
    t.plat(14, 3, 8).plat(29, 9, 8).plat(46, 7, 5).feat(6, 6, 2, 2)


# ------------------------------------------------------------------ Woods: roots and overhangs
@tile("WoodsSet1")
def woods1(t):
    t.profile([(0, 0), (10, 1), (14, 0), (22, 2), (30, 0), (38, -2), (44, 0)])
    t.feat(12, 24, 9, 8).feat(40, 41, 7, 3)
    t.plat(6, 4, 4).plat(26, 6, 4).plat(46, 4, 6).plat(53, 10, 4)
    prop(t, "LaunchPad", 54, 0)
    unlock(t, "marauder", 54, 10, "character", "PRESS \"E\" TO FREE THE MARAUDER")


@tile("WoodsSet2")
def woods2(t):
    t.profile([(0, 0), (8, 3), (12, 6), (40, 6), (44, 3), (48, 0)])
    t.carve(10, 45, 4, 1)
    t.feat(25, 26, 5, 4)  # a root column holding the arch up
    t.plat(18, 10, 6).plat(32, 10, 5)


@tile("WoodsSet3")
def woods3(t):
    t.profile([(0, 0), (6, 2), (12, 0), (20, -3), (26, 0), (34, 4), (42, 1), (50, 0)])
    t.feat(10, 27, 12, 11).feat(14, 15, 10, 5)
    t.plat(18, 4, 6).plat(28, 8, 4).plat(44, 6, 5)


@tile("WoodsSet4")
def woods4(t):
    t.profile([(0, 0), (6, 1), (9, 3), (13, 6), (21, 3), (25, 0), (34, -3), (40, 0), (46, 2), (51, 0)])
    t.carve(14, 22, 5, 3).feat(28, 29, 4, 1)
    t.feat(42, 54, 9, 8).plat(34, 3, 6).plat(38, 6, 3)


@tile("WoodsSet5")
def woods5(t):
    t.profile([(0, 0), (4, -2), (10, 0), (14, 2), (18, -2), (26, 1), (30, 3), (36, -1), (44, 2), (50, 0), (53, -2),
               (57, 0)])
    t.feat(19, 29, 8, 7).feat(22, 23, 6, 2)
    t.plat(10, 6, 4).plat(31, 7, 5).plat(45, 6, 5)


@tile("WoodsSet6")
def woods6(t):
    # a great hollow trunk: walk through its root arch, or climb to the crown
    t.profile([(0, 0), (8, 1), (14, 0), (46, 1), (52, 0)])
    t.feat(27, 33, 16, 5).carve(29, 31, 14, 5)
    t.feat(22, 38, 18, 17)
    t.plat(20, 4, 5).plat(14, 8, 5).plat(20, 12, 5).plat(16, 15, 4)
    t.plat(39, 5, 5).plat(44, 9, 5)


# ------------------------------------------------------------------ Snowy Peaks: steep climbs
@tile("Snowy-PeakSet1")
def snowy1(t):
    t.profile([(0, 0), (6, 3), (10, 6), (14, 9), (18, 12), (26, 9), (30, 6), (34, 3), (38, 0)])
    t.plat(42, 4, 6).feat(48, 52, 2, 1).plat(20, 16, 4)


@tile("Snowy-PeakSet2")
def snowy2(t):
    t.profile([(0, 0), (5, 4), (12, 8), (18, 12), (24, 8), (28, 4), (32, 0), (40, -4), (45, 0), (50, 2), (54, 0)])
    t.feat(20, 21, 14, 13).plat(36, 4, 4)


@tile("Snowy-PeakSet3")
def snowy3(t):
    t.profile([(0, 0), (18, 12), (40, 7), (44, 6), (48, 3), (52, 0)])
    t.plat(13, 4, 4).plat(7, 8, 4).plat(13, 11, 5).plat(41, 11, 3)
    t.carve(24, 39, 11, 8).feat(28, 30, 16, 15)


@tile("Snowy-PeakSet4")
def snowy4(t):
    t.profile([(0, 0), (4, 2), (8, 0), (14, 3), (18, 6), (22, 9), (26, 6), (30, 9), (34, 12), (40, 8), (44, 4),
               (48, 0)])
    t.feat(46, 47, 8, 5).plat(49, 4, 5)


@tile("Snowy-PeakSet5")
def snowy5(t):
    # an ice wall climbed by narrow ledges
    t.profile([(0, 0), (10, 2), (16, 0), (44, 4), (50, 0)])
    t.feat(24, 27, 14, 1)
    t.plat(19, 4, 5).plat(14, 8, 5).plat(19, 12, 5).plat(28, 13, 4).plat(33, 9, 5).plat(38, 5, 5)


@tile("Snowy-PeakSet6")
def snowy6(t):
    t.profile([(0, 0), (5, 3), (9, 6), (13, 9), (22, 5), (26, 1), (30, -3), (36, 1), (40, 5), (44, 9), (50, 5),
               (52, 2), (54, 0)])
    t.plat(30, 4, 6).feat(16, 18, 11, 10)


@tile("Snowy-PeakSet7")
def snowy7(t):
    # an overhanging cornice over a cold hollow
    t.profile([(0, 0), (6, 4), (10, 8), (24, 4), (28, 0), (34, -3), (40, 0), (46, 3), (52, 0)])
    t.feat(12, 30, 11, 11).carve(12, 27, 7, 5)
    t.plat(31, 4, 5).plat(32, 8, 4).plat(46, 7, 4)


@tile("Snowy-PeakSet8")
def snowy8(t):
    t.profile([(0, 0), (4, 3), (8, 7), (12, 11), (16, 14), (24, 11), (28, 7), (32, 3), (36, 7), (40, 11),
               (46, 7), (50, 3), (54, 0)])
    t.feat(19, 20, 16, 15)


@tile("Snowy-PeakSet9")
def snowy9(t):
    # a frozen lake in a bowl, with ice floes
    t.profile([(0, 0), (6, 3), (12, 0), (16, -3), (44, 0), (48, 3), (54, 0)])
    t.feat(16, 43, -3, -3)
    t.plat(20, 1, 5).plat(31, 1, 5).plat(26, 5, 4).plat(37, 5, 4)


@tile("Snowy-PeakSet10")
def snowy10(t):
    t.profile([(0, 0), (6, 2), (10, 5), (14, 8), (20, 11), (30, 7), (33, 3), (36, 7), (40, 11), (48, 7), (52, 3),
               (55, 0)])
    t.carve(22, 31, 10, 8).plat(33, 10, 4).feat(44, 45, 14, 13)


# ------------------------------------------------------------------ Desert Wastes: dunes and ruins
@tile("DesertWastesSet1")
def desert1(t):
    t.profile([(0, 0), (8, 1), (16, 2), (24, 3), (32, 2), (38, 1), (44, 0), (48, 1), (53, 0)])
    t.feat(27, 28, 7, 4).feat(35, 36, 5, 3).plat(26, 8, 12)


@tile("DesertWastesSet2")
def desert2(t):
    # a ruined colonnade
    t.profile([(0, 0), (6, 1), (54, 0)])
    for x in (10, 22, 34, 46):
        t.feat(x, x + 1, 4, 2).feat(x - 2, x + 3, 5, 5)
    t.plat(15, 8, 5).plat(39, 8, 5).plat(27, 9, 4)


@tile("DesertWastesSet3")
def desert3(t):
    # the sunken temple: stairs down into a sand court, a ziggurat above
    t.profile([(0, 0), (5, -1), (8, -2), (11, -3), (14, -4), (46, -3), (49, -2), (52, -1), (55, 0)])
    t.feat(22, 38, -1, -3).feat(25, 35, 2, 0).feat(28, 32, 5, 3)
    t.plat(16, 1, 4).plat(41, 1, 4).plat(28, 9, 5)


@tile("DesertWastesSet4")
def desert4(t):
    t.profile([(0, 0), (7, 2), (13, 4), (21, 2), (27, 0), (33, 2), (39, 4), (46, 2), (52, 0)])
    t.feat(16, 17, 8, 5).plat(18, 8, 5).feat(43, 44, 6, 5)


@tile("DesertWastesSet5")
def desert5(t):
    # a sand pit crossed by a broken bridge; sand has drifted up between its piers, so no hollow is deeper
    # than a hero climbs out of
    t.profile([(0, 0), (6, 2), (14, 4), (18, 0), (20, -3), (38, 0), (40, 4), (46, 2), (52, 0)])
    t.plat(18, 4, 5).plat(27, 4, 4).plat(35, 4, 5).feat(25, 26, 3, -3).feat(32, 33, 3, -3)
    t.earth(27, 31, 0, -2)


@tile("DesertWastesSet6")
def desert6(t):
    # a walled ruin with a gate and a roof to stand on
    t.profile([(0, 0), (6, 1), (10, 0), (50, 1), (54, 0)])
    t.feat(16, 17, 7, 1).feat(40, 41, 7, 1).feat(16, 41, 8, 8)
    t.carve(16, 17, 4, 1).carve(40, 41, 4, 1)
    t.feat(26, 29, 3, 1).plat(10, 4, 5).plat(42, 4, 5).plat(21, 12, 5).plat(33, 12, 5)


@tile("DesertWastesSet7")
def desert7(t):
    t.profile([(0, 0), (4, 2), (9, 4), (14, 6), (20, 4), (24, 1), (28, -2), (34, 1), (38, 3), (44, 5), (48, 2),
               (52, 0)])
    t.feat(15, 16, 9, 7).plat(29, 3, 4)


@tile("DesertWastesSet8")
def desert8(t):
    # twin obelisks and a buried arch
    t.profile([(0, 0), (8, 1), (12, 2), (48, 1), (52, 0)])
    t.feat(18, 19, 6, 3).feat(38, 39, 6, 3).feat(24, 33, 10, 9).feat(24, 25, 4, 3).feat(32, 33, 4, 3)
    t.plat(12, 6, 5).plat(20, 9, 3).plat(35, 9, 3).plat(42, 6, 5)


@tile("DesertWastesSet9")
def desert9(t):
    t.profile([(0, 0), (5, 1), (9, 2), (13, 3), (17, 4), (23, 5), (33, 4), (37, 2), (40, -1), (46, 1), (50, 0)])
    t.feat(24, 31, 7, 6).carve(26, 29, 7, 6).plat(41, 2, 4)


# ------------------------------------------------------------------ Cherry Blossom: terraces
@tile("CherryBlossomSet1")
def cherry1(t):
    t.profile([(0, 0), (6, 2), (14, 4), (22, 6), (32, 4), (40, 2), (50, 0)])
    t.plat(16, 9, 6).plat(26, 10, 5).plat(42, 6, 5).plat(34, 14, 4)
    prop(t, "LaunchPad", 35, 4)
    unlock(t, "lamp_root", 35, 14)


@tile("CherryBlossomSet2")
def cherry2(t):
    # a shrine on a terrace, its roof a place to stand
    t.profile([(0, 0), (5, 2), (10, 4), (44, 2), (50, 0)])
    t.feat(18, 19, 8, 8).feat(32, 33, 8, 8).feat(15, 36, 9, 9).feat(17, 34, 10, 10)
    t.plat(11, 7, 4).plat(37, 7, 4).carve(24, 27, 4, 4)
    t.plat(24, 3, 4)


@tile("CherryBlossomSet3")
def cherry3(t):
    # terraces falling to a pond, crossed by a red bridge
    t.profile([(0, 0), (4, 3), (10, 6), (16, 3), (20, -3), (38, 3), (44, 6), (50, 3), (54, 0)])
    t.plat(22, 3, 14).plat(26, 7, 6).plat(20, 0, 3).plat(35, 0, 3)


@tile("CherryBlossomSet4")
def cherry4(t):
    t.profile([(0, 0), (6, -2), (12, 1), (18, 4), (26, 7), (34, 4), (40, 1), (46, -2), (52, 0)])
    t.feat(28, 31, 11, 10).plat(20, 8, 4).plat(36, 8, 4).plat(8, 3, 3).plat(48, 3, 3)


# ------------------------------------------------------------------ Blood Hills: rolling crimson
@tile("BloodHillsSet1")
def blood1(t):
    t.profile([(0, 0), (6, 1), (10, 2), (13, 3), (18, 4), (24, 3), (27, 2), (30, 0), (33, -2), (38, 0), (42, 2),
               (46, 3), (51, 1), (54, 0)])
    t.plat(20, 8, 5).feat(44, 45, 5, 4).plat(32, 2, 7)
    unlock(t, "bloodletter", 22, 8)


@tile("BloodHillsSet2")
def blood2(t):
    t.profile([(0, 0), (5, -1), (9, -2), (14, 0), (17, 2), (20, 4), (23, 6), (32, 4), (35, 2), (38, 0), (43, 2),
               (49, 1), (54, 0)])
    t.carve(24, 34, 5, 3).plat(10, 3, 4).plat(25, 10, 5).feat(47, 47, 3, 2)


# ------------------------------------------------------------------ Crater: jagged pits
@tile("CraterSet1")
def crater1(t):
    t.profile([(0, 0), (6, 2), (10, 0), (14, -4), (22, 0), (26, 3), (32, -1), (36, -4), (44, 0), (50, 2), (54, 0)])
    t.spikes(15, 21, -4, 3, 1).spikes(37, 43, -4, 3, 1)
    t.plat(16, 2, 4).plat(38, 2, 4).plat(27, 12, 4)
    prop(t, "LaunchPad", 28, 3)
    unlock(t, "bloodletter", 28, 12)


@tile("CraterSet2")
def crater2(t):
    # the burning rim: a ring of ember rock around a deep bowl
    t.profile([(0, 0), (5, 3), (9, 6), (13, 3), (16, -1), (20, -4), (40, -1), (44, 3), (48, 6), (52, 3), (55, 0)])
    t.feat(26, 33, -1, -4).plat(21, 0, 4).plat(35, 0, 4).plat(27, 4, 6)


@tile("CraterSet3")
def crater3(t):
    t.profile([(0, 0), (7, 4), (11, 8), (15, 4), (19, 0), (24, -3), (29, 0), (33, 4), (37, 8), (42, 4), (46, 0)])
    t.feat(11, 14, 8, 7).feat(37, 41, 8, 7).spikes(24, 28, -3, 2, 1).plat(22, 4, 8)


@tile("CraterSet4")
def crater4(t):
    # shattered slabs; rubble fills the cracks beside the tall one up to the tops of the low ones
    t.profile([(0, 0), (8, -3), (50, 0)])
    t.feat(10, 15, 0, -2).feat(19, 25, 3, -2).feat(29, 34, 6, -2).feat(38, 43, 3, -2).feat(46, 49, 0, -2)
    t.earth(26, 28, 3, -2).earth(35, 37, 3, -2)
    t.plat(30, 10, 4)


@tile("CraterSet5")
def crater5(t):
    t.profile([(0, 0), (4, 2), (8, 5), (14, 2), (18, -2), (24, 1), (28, -3), (35, 1), (39, 4), (44, 1), (48, -1),
               (53, 0)])
    t.spikes(29, 34, -3, 2, 2).feat(20, 22, 7, 6).plat(28, 3, 7)


@tile("CraterSet6")
def crater6(t):
    # a lava tube under a cracked crust
    t.profile([(0, 0), (10, 4), (49, 0)])
    t.carve(6, 52, 3, -1).feat(18, 19, -1, -1).feat(34, 35, -1, -1).plat(6, 3, 3).plat(50, 3, 3)
    t.feat(12, 13, 7, 5).feat(40, 41, 6, 5).plat(25, 8, 5)


@tile("CraterSet7")
def crater7(t):
    t.profile([(0, 0), (5, 3), (8, 6), (11, 9), (17, 5), (21, 1), (24, -3), (29, 1), (32, -3), (37, 1), (40, 5),
               (45, 9), (49, 5), (51, 2), (53, 0)])
    t.spikes(25, 28, -3, 3, 1).spikes(33, 36, -3, 3, 1).plat(24, 5, 4).plat(32, 5, 4)


@tile("CraterSet8")
def crater8(t):
    # a meteor core jutting from the ground
    t.profile([(0, 0), (10, 1), (16, 0), (44, 1), (50, 0)])
    t.feat(22, 36, 7, 1).feat(25, 33, 10, 8).feat(28, 30, 12, 11).carve(22, 36, 3, 1)
    t.feat(28, 30, 3, 1).plat(16, 5, 5).plat(37, 5, 5)


# ------------------------------------------------------------------ Cathedral of Azul: halls and pillars
def vault(t, x0=3, x1=56, top=25, bot=23):
    """A vaulted ceiling; the air under it is the hall (its back wall shows)."""
    t.feat(x0, x1, top, bot)
    t.hall(x0, x1, bot - 1, -8)


def pillars(t, xs, bot=11, top=22, w=2):
    """Columns hanging from the vault, ending in a wider capital at height bot."""
    for x in xs:
        t.feat(x, x + w - 1, top, bot + 1)
        t.feat(x - 1, x + w, bot, bot)


@tile("CathedralofAzulSet1")
def cathedral1(t):
    t.profile([(0, 0)])
    vault(t)
    pillars(t, (12, 24, 36, 48))
    t.plat(5, 4, 5).plat(16, 4, 6).plat(28, 4, 5).plat(40, 4, 6).plat(51, 4, 4).plat(29, 8, 4)


@tile("CathedralofAzulSet2")
def cathedral2(t):
    # the nave steps up to a raised choir
    t.profile([(0, 0), (8, 1), (11, 2), (14, 3), (44, 2), (47, 1), (50, 0)])
    vault(t)
    pillars(t, (18, 30, 42), 14)
    t.plat(20, 7, 8).plat(32, 7, 8).plat(23, 11, 5).plat(34, 11, 5)


@tile("CathedralofAzulSet3")
def cathedral3(t):
    # a crypt below a stone gallery
    t.profile([(0, 0), (8, -3), (52, 0)])
    t.earth(12, 19, 4, 2).earth(40, 47, 4, 2).feat(20, 39, 4, 4)
    t.hall(8, 51, -1, -2)
    vault(t, 3, 56, 25, 24)
    pillars(t, (16, 42), 10)
    t.plat(5, 4, 4).plat(51, 4, 4).plat(22, 0, 5).plat(33, 0, 5).plat(26, 8, 8)


@tile("CathedralofAzulSet4")
def cathedral4(t):
    t.profile([(0, 0), (26, 1), (34, 0)])
    vault(t)
    # the capitals stand high enough over the upper landings for a hero to walk off them
    pillars(t, (8, 16, 24, 32, 40, 48), 13)
    for x in (11, 19, 35, 43, 51):
        t.plat(x, 4, 4)
    t.plat(27, 5, 4).plat(20, 8, 3).plat(36, 8, 3)


@tile("CathedralofAzulSet5")
def cathedral5(t):
    # a balcony hall: stone galleries on both sides, a bridge between them
    t.profile([(0, 0)])
    vault(t)
    t.feat(10, 21, 7, 7).feat(38, 49, 7, 7)
    pillars(t, (15, 43), 12)
    t.plat(6, 4, 4).plat(50, 4, 4).plat(22, 7, 16).plat(27, 11, 6)


@tile("CathedralofAzulSet6")
def cathedral6(t):
    # a sunken reliquary between two stairs
    t.profile([(0, 0), (6, 2), (9, 4), (12, 6), (18, 2), (22, -2), (38, 2), (42, 6), (48, 4), (51, 2), (54, 0)])
    vault(t, 3, 56, 25, 22)
    pillars(t, (26, 33), 10, 21)
    t.plat(22, 2, 4).plat(34, 2, 4).plat(28, 6, 4)


@tile("CathedralofAzulSet7")
def cathedral7(t):
    # the chandelier hall: a great hanging organ case over the nave
    t.profile([(0, 0), (20, 1), (40, 0)])
    vault(t)
    pillars(t, (10, 48))
    t.feat(26, 33, 22, 13).feat(25, 34, 12, 12)
    t.plat(13, 4, 6).plat(41, 4, 6).plat(19, 8, 5).plat(36, 8, 5)


@tile("CathedralofAzulSet8")
def cathedral8(t):
    # the organ loft: a high gallery reached by a winding stair of landings
    t.profile([(0, 0), (30, 1), (34, 0)])
    vault(t)
    t.feat(31, 55, 13, 12)
    pillars(t, (8,), 13)
    t.plat(12, 4, 5).plat(18, 8, 5).plat(25, 12, 5).plat(38, 4, 5).plat(46, 8, 5)


# ------------------------------------------------------------------ edges
def edge(name, side, width=EDGE_W, cls="WorldEdge"):
    t = Layout(name, width, cls)
    t.profile([(0, 0)])
    if side == "left":
        t.earth(0, 2, 26, 0).earth(3, 4, 16, 0).earth(5, 5, 8, 0).earth(6, 6, 3, 0)
        t.plat(8, 5, 4)
    else:
        w = width
        t.earth(w - 3, w - 1, 26, 0).earth(w - 5, w - 4, 16, 0).earth(w - 6, w - 6, 8, 0).earth(w - 7, w - 7, 3, 0)
        t.plat(w - 12, 5, 4)
    return t


def cathedral_arena(name):
    """The cathedral's last tile: the final boss's hall, with the altar on a dais."""
    t = Layout(name, 40, "WorldTile")
    t.profile([(0, 0)])
    t.earth(37, 39, 26, 0).earth(35, 36, 18, 0)
    vault(t, 3, 34, 25, 23)
    pillars(t, (9, 27), 11)
    t.earth(16, 21, 1, 1)
    t.plat(3, 4, 6).plat(29, 4, 6)
    return t
