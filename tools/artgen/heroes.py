"""The six heroes: their materials, their look and a pose track for each
animation their prefab names.  Colours are the ones players know from the
placeholders."""
import motions as mo

SKIN = "#e2a47c"

HEROES = {
    "Wayfarer": {
        "prefab": "CHARACTERS/Players/WayfarerMain",
        "mats": {"skin": SKIN, "coat": "#8a5230", "pants": "#4a3b46", "boots": "#4a2c1c", "gold": "#f2b632",
                 "hat": "#6a3c22", "steel": "#c9d3e0", "iron": "#7e8894", "wood": "#7a4a28", "hair": "#3a2418"},
        "look": {"legs": "pants", "boots": "boots", "torso": "coat", "hands": "skin", "skin": "skin", "head": "hat",
                 "hat": "hat", "hatband": "gold", "scarf": "gold", "belt": "gold", "tails": "coat",
                 "held": {"front": "sword"}, "guard": "gold"},
    },
    "Azulmancer": {
        "prefab": "CHARACTERS/Players/AzulmancerMain",
        "mats": {"skin": SKIN, "robe": "#2f62d6", "inner": "#1d3a86", "trim": "#e6c25a", "boots": "#2a2450",
                 "wood": "#7a5232", "gem": ["#1a6fb0", "#3aa8f0", "#6ad8ff", "#b8f0ff", "#ffffff"], "gold": "#e6c25a"},
        "look": {"legs": "inner", "boots": "boots", "torso": "robe", "hands": "skin", "skin": "skin", "head": "hood",
                 "hood": "robe", "robe": "robe", "trim": "trim", "belt": "trim", "held": {"front": "staff"},
                 "eye": (150, 230, 255, 255)},
    },
    "Marauder": {
        "prefab": "CHARACTERS/Players/MarauderMain",
        "k": 1.1,
        "mats": {"skin": "#d89a70", "cloth": "#b3261e", "fur": "#7a5a3a", "leather": "#5c3a24", "iron": "#8a95a3",
                 "bone": "#e8dcc0", "wood": "#6e4426", "beard": "#b5562a"},
        "look": {"legs": "leather", "boots": "fur", "torso": "cloth", "sleeves": "skin", "forearms": "skin",
                 "hands": "leather", "skin": "skin", "head": "helm", "helm": "iron", "horns": "bone", "beard": "beard",
                 "pauldrons": "iron", "belt": "leather", "held": {"both": "axe"}},
    },
    "BountyHunter": {
        "prefab": "CHARACTERS/Players/BountyHunterMain",
        "mats": {"skin": SKIN, "leather": "#d6782a", "pants": "#5a3f2e", "boots": "#3e2a1e", "hat": "#8c5426",
                 "iron": "#6f7986", "wood": "#8a5a2c", "belt": "#3e2a1e", "band": "#e8c070"},
        "look": {"legs": "pants", "boots": "boots", "torso": "leather", "hands": "boots", "skin": "skin", "head": "hat",
                 "hat": "hat", "hatband": "band", "brim": 7.5, "bandolier": "belt", "belt": "belt", "tails": "leather",
                 "held": {"both": "blunderbuss"}},
    },
    "Hashashim": {
        "prefab": "CHARACTERS/Players/HashashimMain",
        "mats": {"skin": "#b9784e", "sand": "#d2b07a", "green": "#2f9a58", "pants": "#8a6a44", "boots": "#4a3a26",
                 "steel": "#d0d8e2", "veil": "#2a5a40"},
        "look": {"legs": "pants", "boots": "boots", "torso": "sand", "hands": "skin", "skin": "skin", "head": "wrap",
                 "wrap": "sand", "veil": "green", "sash": "green", "scarf": "green",
                 "held": {"front": "scimitar", "back": "scimitar"}},
    },
    "Pathfinder": {
        "prefab": "CHARACTERS/Players/PathfinderMain",
        "mats": {"skin": SKIN, "hood": "#2e7034", "tunic": "#5a9a3c", "leather": "#6a4a2c", "boots": "#3e3020",
                 "wood": "#8a5e30", "steel": "#c0c8d0"},
        "look": {"legs": "leather", "boots": "boots", "torso": "tunic", "sleeves": "hood", "hands": "leather",
                 "skin": "skin", "head": "hood", "hood": "hood", "hood_point": True, "cloak": "hood", "belt": "leather",
                 "held": {"front": "bow"}},
    },
}


def _common(tracks, stance=None, run=None):
    s = stance or {}
    tracks.setdefault("Idle", mo.idle(s))
    tracks.setdefault("Running", mo.run(dict(s, **(run or {}))))
    tracks.setdefault("AirborneRising", mo.air("rise", s))
    tracks.setdefault("AirborneTransition", mo.air("transition", s))
    tracks.setdefault("AirborneFalling", mo.air("fall", s))
    tracks.setdefault("Hit", mo.hit())
    tracks.setdefault("Dead", mo.dead())
    tracks.setdefault("Spawn", mo.appear(s))
    tracks.setdefault("TeleportEnd", mo.appear(s, 3))
    return tracks


def wayfarer():
    ready = {"af": (40, 50), "wf": -20}
    t = {
        "Basic_Attack-1": [
            (0, {"af": (120, 40), "wf": 10, "lean": 0, "lf": (24, -10), "lb": (-22, -10)}),
            ("@Basic_Attack-0.05", {"af": (165, 10), "wf": 10, "lean": -6, "lf": (26, -14), "lb": (-22, -12)}),
            ("@Basic_Attack", {"af": (95, -5), "wf": -50, "lean": 18, "lf": (34, -20), "lb": (-30, -6),
                               "smear": (-110, 20, 15)}),
            ("@Basic_Attack+0.07", {"af": (60, 0), "wf": -40, "lean": 16, "lf": (34, -20), "lb": (-30, -6)}),
            ("@Basic_Attack+0.15", {"af": (40, 40), "wf": -20, "lean": 8, "lf": (26, -14), "lb": (-24, -10)}),
        ],
        "Basic_Attack-2": [
            (0, {"af": (10, 20), "wf": 60, "lean": 6, "lf": (24, -10), "lb": (-22, -10)}),
            ("@Basic_Attack-0.05", {"af": (-20, 10), "wf": 90, "lean": 10, "lf": (28, -20), "lb": (-24, -10)}),
            ("@Basic_Attack", {"af": (150, 0), "wf": -40, "lean": -4, "lf": (30, -10), "lb": (-28, -8),
                               "smear": (-95, 50, 15)}),
            ("@Basic_Attack+0.08", {"af": (165, 10), "wf": -30, "lean": -6}),
            ("@Basic_Attack+0.17", {"af": (60, 40), "wf": -20, "lean": 4}),
        ],
        "Basic_Attack-3": [
            (0, {"af": (60, 30), "wf": 0, "lean": 4}),
            ("@Basic_Attack_Dash", {"af": (200, 10), "wf": -10, "lean": -10, "lf": (30, -40), "lb": (-16, -50), "y": 1}),
            ("@Basic_Attack_Hold", {"af": (210, 0), "wf": 0, "lean": -12, "lf": (40, -50), "lb": (-10, -60), "y": 2}),
            ("@Basic_Attack", {"af": (95, 0), "wf": -90, "lean": 26, "lf": (46, -30), "lb": (-40, -4),
                               "smear": (-150, 40, 17)}),
            ("@Basic_Attack+0.1", {"af": (85, 0), "wf": -80, "lean": 24, "lf": (46, -30), "lb": (-40, -4)}),
            ("@Basic_Attack+0.18", {"af": (50, 30), "wf": -30, "lean": 10, "lf": (30, -16), "lb": (-24, -10)}),
        ],
        "Skill_1": [
            (0, {"af": (50, 30), "held": {"front": "pistol"}, "ab": (20, 60)}),
            ("@Skill_1_Cast-0.06", {"af": (90, 0), "wf": -90, "held": {"front": "pistol"}, "lean": 2, "ab": (0, 50)}),
            ("@Skill_1_Cast", {"af": (104, -4), "wf": -90, "held": {"front": "pistol"}, "lean": -8, "head": -6,
                               "ab": (0, 50), "x": -1}),
            ("@Skill_1_Cast+0.1", {"af": (96, 0), "wf": -90, "held": {"front": "pistol"}, "lean": -3, "ab": (0, 50)}),
            ("@Skill_1_Cast+0.2", {"af": (60, 30), "wf": -60, "held": {"front": "pistol"}, "ab": (10, 50)}),
        ],
        "Skill_2": [
            (0, {"lean": 40, "af": (-60, 10), "wf": 60, "ab": (-40, 20), "lf": (60, -40), "lb": (-50, -10),
                 "flow": 1, "fade": 1}),
            (0.34, {"lean": 42, "af": (-70, 10), "wf": 60, "ab": (-50, 20), "lf": (50, -30), "lb": (-56, -10),
                    "flow": 1}),
            (0.67, {"lean": 36, "af": (-50, 20), "wf": 60, "ab": (-40, 20), "lf": (56, -40), "lb": (-46, -20),
                    "flow": 1, "fade": 1}),
        ],
        "Skill_3": [
            (0, {"af": (60, 40), "lean": 4, "lf": (20, -20), "lb": (-16, -20)}),
            (0.2, {"af": (140, 20), "wf": -20, "lean": 0, "head": -8, "lf": (20, -30), "lb": (-16, -30)}),
            (0.4, {"af": (178, 0), "wf": -90, "lean": -4, "head": -14, "lf": (14, -6), "lb": (-12, -8)}),
            (0.75, {"af": (172, 0), "wf": -90, "lean": -3, "head": -10, "lf": (14, -6), "lb": (-12, -8)}),
        ],
    }
    return _common(t, {"af": (40, 50), "wf": -20})


def azulmancer():
    st = {"af": (30, 60), "wf": -50}
    t = {
        "Basic_Attack-1": [
            (0, {"af": (40, 70), "wf": -60, "ab": (10, 60)}),
            ("@Launch_Basic_Attack_Projectile-0.08", {"af": (150, -10), "wf": -40, "lean": -6, "ab": (-30, 30)}),
            ("@Launch_Basic_Attack_Projectile", {"af": (95, -10), "wf": -70, "lean": 14, "ab": (-40, 20),
                                                 "lf": (26, -12), "lb": (-26, -8)}),
            ("@Launch_Basic_Attack_Projectile+0.16", {"af": (90, -5), "wf": -70, "lean": 12, "ab": (-40, 20),
                                                      "lf": (26, -12), "lb": (-26, -8)}),
            (0.72, {"af": (50, 50), "wf": -55, "lean": 6}),
        ],
        "Skill_1": [
            (0, {"af": (120, 10), "wf": -20, "ab": (120, 10), "lean": -4}),
            ("@Create_Flame_Wall-0.05", {"af": (175, 0), "wf": -10, "ab": (160, 10), "lean": -8, "head": -8}),
            ("@Create_Flame_Wall", {"af": (70, 0), "wf": -40, "ab": (60, 10), "lean": 20, "lf": (30, -40),
                                    "lb": (-20, -50)}),
            ("@Create_Flame_Wall+0.12", {"af": (64, 0), "wf": -40, "ab": (56, 10), "lean": 18, "lf": (30, -40),
                                         "lb": (-20, -50)}),
            (0.78, {"af": (40, 40), "wf": -50, "lean": 8}),
        ],
        "Skill_2": [
            (0, dict(st, fade=1, lean=8)),
            ("@Skill_2_Cast", dict(st, fade=3, lean=10)),
            (0.6, dict(st, fade=2, lean=6)),
            (0.85, dict(st, fade=1, lean=4)),
        ],
        "Skill_3": [(0, {"af": (60, 40), "wf": -50, "ab": (50, 40)})],
    }
    for i, time in enumerate(["@Skill_3_Projectile", 0.3, 0.47, 0.63, 0.8]):
        front = i % 2 == 0
        t["Skill_3"].append((time if i == 0 else "@Skill_3_Projectile+%.2f" % (0.1 * i),
                             {"af": (100 if front else 70, -10), "wf": -70, "ab": (80 if not front else 40, 0),
                              "lean": 12 if front else 8}))
    return _common(t, st, {"af": (50, 50), "wf": -60})


def marauder():
    st = {"af": (40, 50), "ab": (30, 60), "wf": -10}
    up = {"af": (190, 10), "ab": (185, 15), "wf": -10, "lean": -8, "head": -6}
    t = {
        "Basic_Attack-1": [
            (0, dict(st, lean=2)),
            ("@Basic_Attack-0.13", dict(up, lf=(24, -16), lb=(-20, -14))),
            ("@Basic_Attack-0.05", dict(up, af=(200, 10), ab=(195, 10), lean=-12, lf=(26, -20), lb=(-20, -16))),
            ("@Basic_Attack", {"af": (90, 0), "ab": (85, 5), "wf": -40, "lean": 22, "lf": (40, -40), "lb": (-30, -10),
                               "smear": (-120, 40, 18)}),
            ("@Basic_Attack+0.1", {"af": (55, 0), "ab": (50, 5), "wf": -40, "lean": 26, "lf": (40, -40), "lb": (-30, -10)}),
            ("@Basic_Attack+0.2", dict(st, lean=10, lf=(26, -20), lb=(-22, -10))),
        ],
        "Skill_1": [
            (0, dict(up, lean=0)),
            ("@Summon_Rock_Spikes-0.06", dict(up, af=(205, 0), ab=(200, 5), lean=-14)),
            ("@Summon_Rock_Spikes", {"af": (60, 0), "ab": (55, 0), "wf": -50, "lean": 34, "lf": (50, -70), "lb": (-30, -40),
                                     "smear": (-100, 70, 18)}),
            ("@Summon_Rock_Spikes+0.12", {"af": (55, 0), "ab": (50, 0), "wf": -50, "lean": 30, "lf": (50, -70),
                                          "lb": (-30, -40)}),
            (0.8, dict(st, lean=10)),
        ],
        "Skill_2": [
            (0, dict(up, ground=False, lf=(50, -80), lb=(10, -70), y=-2, flow=1)),
            (0.5, dict(up, af=(200, 5), ab=(195, 10), ground=False, lf=(44, -70), lb=(4, -60), y=-3, flow=1)),
        ],
        "Skill_2_Land": [
            (0, {"af": (40, 0), "ab": (35, 0), "wf": -40, "lean": 36, "lf": (60, -90), "lb": (-30, -70),
                 "smear": (-60, 80, 18)}),
            (0.3, {"af": (42, 0), "ab": (38, 0), "wf": -40, "lean": 30, "lf": (60, -90), "lb": (-30, -70)}),
            (0.65, dict(st, lean=12, lf=(30, -40), lb=(-20, -30))),
        ],
        "Skill_3": [
            (0, dict(st, lean=10, head=10)),
            ("@Skill_3_Areas-0.1", {"af": (60, 80), "ab": (50, 80), "wf": -10, "lean": 14, "head": 12,
                                    "lf": (30, -40), "lb": (-24, -40)}),
            ("@Skill_3_Areas", {"af": (150, -20), "ab": (200, -10), "wf": -30, "lean": -10, "head": -20,
                                "lf": (30, -4), "lb": (-30, -4), "held": {"both": None, "front": "axe"}}),
            ("@Skill_3_Areas+0.2", {"af": (145, -20), "ab": (195, -10), "wf": -30, "lean": -8, "head": -16,
                                    "lf": (30, -4), "lb": (-30, -4), "held": {"both": None, "front": "axe"}}),
            (0.85, dict(st, lean=4)),
        ],
    }
    return _common(t, st, {"af": (60, 40), "ab": (40, 50), "wf": -10})


def bounty_hunter():
    aim = {"af": (70, 20), "ab": (40, 50), "wf": -90, "lean": 2}
    def fire(kick):
        return {"af": (82 + kick, 10), "ab": (44, 50), "wf": -90 - 0, "lean": -4 - kick, "head": -4, "x": -1}
    t = {
        "Basic_Attack-1": [
            (0, aim),
            ("@Blunderbuss_Shot", dict(fire(8), smear=None)),
            ("@Blunderbuss_Shot+0.1", fire(4)),
            ("@Blunderbuss_Shot+0.26", {"af": (55, 30), "ab": (30, 40), "wf": -80, "lean": 6}),
            ("@Blunderbuss_Shot+0.4", aim),
        ],
        "Skill_1": [
            (0, {"af": (90, 0), "ab": (70, 40), "wf": -90, "held": {"both": "rifle"}, "lean": 0}),
            ("@Piercing_Shot", {"af": (104, -6), "ab": (76, 40), "wf": -90, "held": {"both": "rifle"}, "lean": -10,
                                "head": -6, "x": -1.5}),
            ("@Piercing_Shot+0.12", {"af": (96, -2), "ab": (72, 40), "wf": -90, "held": {"both": "rifle"}, "lean": -4}),
            (0.7, {"af": (70, 20), "ab": (40, 50), "wf": -90, "held": {"both": "rifle"}}),
        ],
        "Skill_2": [(i / 4, {"roll": i, "lean": 70, "head": 20, "lf": (110, -130), "lb": (90, -120),
                             "af": (120, 60), "ab": (110, 60), "wf": -60, "flow": 0.6}) for i in range(4)],
        "Skill_3": [(0, {"af": (150, -20), "ab": (110, 20), "wf": -90, "lean": -6, "lf": (30, -60), "lb": (-30, -70)})],
    }
    for i in range(4):
        k = "@Fire_Mortar+%.2f" % (0.15 * i) if i else "@Fire_Mortar"
        t["Skill_3"].append((k, {"af": (160, -24), "ab": (116, 20), "wf": -90, "lean": -12, "lf": (30, -60),
                                 "lb": (-30, -70), "y": 1}))
        t["Skill_3"].append(("@Fire_Mortar+%.2f" % (0.15 * i + 0.07),
                             {"af": (150, -20), "ab": (110, 20), "wf": -90, "lean": -6, "lf": (30, -60), "lb": (-30, -70)}))
    return _common(t, aim, {"af": (60, 30), "ab": (30, 50), "wf": -80})


def hashashim():
    st = {"af": (30, 50), "ab": (-20, 40), "wf": 0, "wb": 20}
    t = {
        "Basic_Attack-1": [
            (0, dict(st, lean=10)),
            ("@Basic_Attack_Hold", {"af": (160, 20), "wf": 0, "ab": (-30, 30), "lean": 6, "lf": (30, -20), "lb": (-26, -10)}),
            ("@Basic_Attack", {"af": (90, 0), "wf": -60, "ab": (-40, 30), "lean": 24, "lf": (40, -20), "lb": (-36, -6),
                               "smear": (-100, 30, 15)}),
            ("@Basic_Attack+0.08", {"af": (55, 10), "wf": -40, "ab": (-40, 30), "lean": 20, "lf": (40, -20), "lb": (-36, -6)}),
            ("@Basic_Attack+0.15", dict(st, lean=12)),
        ],
        "Basic_Attack-2": [
            (0, dict(st, lean=10)),
            ("@Basic_Attack_Hold", {"ab": (170, 10), "wb": 0, "af": (-20, 30), "lean": 4, "lf": (30, -20), "lb": (-26, -10)}),
            ("@Basic_Attack", {"ab": (100, 0), "wb": -50, "af": (-40, 40), "lean": 26, "lf": (40, -20), "lb": (-36, -6),
                               "smear": (-60, 60, 15)}),
            ("@Basic_Attack+0.09", {"ab": (70, 10), "wb": -40, "af": (-30, 40), "lean": 22, "lf": (40, -20), "lb": (-36, -6)}),
            ("@Basic_Attack+0.18", dict(st, lean=12)),
        ],
        "Skill_1": [
            (0, {"af": (-60, 60), "held": {"front": "chakram"}, "lean": 0, "ab": (20, 40)}),
            ("@Chakram-0.05", {"af": (-90, 40), "held": {"front": "chakram"}, "lean": -6, "ab": (30, 40),
                               "lf": (30, -20), "lb": (-26, -10)}),
            ("@Chakram", {"af": (95, 0), "held": {"front": None}, "lean": 20, "ab": (-30, 40), "lf": (40, -20),
                          "lb": (-36, -6)}),
            ("@Chakram+0.1", {"af": (80, 10), "held": {"front": None}, "lean": 14, "ab": (-30, 40)}),
        ],
        "Skill_2": [(i / 4, {"spin": i, "af": (95, 0), "ab": (-95, 0), "wf": -90, "wb": -90, "lean": 0,
                             "lf": (20, -10), "lb": (-20, -10), "smear": (-180 + 90 * i, -60 + 90 * i, 16), "flow": 1})
                    for i in range(4)],
        "Skill_3": [
            (0, dict(st, lean=16, lf=(40, -60), lb=(-20, -60))),
            ("@Skill_3_Initial_Particle", dict(st, lean=20, lf=(40, -60), lb=(-20, -60), fade=2)),
            ("@Skill_3_Ground_Check", dict(st, lean=20, fade=3)),
            ("@Skill_3_Final_Particle", {"af": (170, 10), "ab": (160, 10), "wf": 0, "wb": 0, "lean": 0, "fade": 1,
                                         "lf": (30, -30), "lb": (-20, -30)}),
            ("@Skill_3_Hit", {"af": (80, 0), "ab": (70, 0), "wf": -50, "wb": -50, "lean": 28, "lf": (44, -30),
                              "lb": (-36, -6), "smear": (-130, 60, 17)}),
            ("@Skill_3_Hit+0.12", {"af": (50, 10), "ab": (45, 10), "wf": -40, "wb": -40, "lean": 24, "lf": (44, -30),
                                   "lb": (-36, -6)}),
            (0.8, dict(st, lean=12)),
        ],
    }
    return _common(t, st, {"af": (-40, 60), "ab": (-60, 60), "wf": 20, "wb": 20, "lean": 22})


def pathfinder():
    st = {"af": (30, 20), "wf": 0, "ab": (10, 40)}
    def draw(aim, pull=True, nock=True, **kw):
        p = {"af": (aim, 0), "wf": -90, "ab": (aim + (-20 if pull else 10), 130 if pull else 20),
             "drawn": pull, "nocked": nock, "lean": 2}
        p.update(kw)
        return p
    t = {
        "Basic_Attack-1": [
            (0, draw(70, False, True)),
            ("@Arrow_Shot-0.06", draw(90)),
            ("@Arrow_Shot", draw(90, False, False, lean=-2, x=-0.5)),
            ("@Arrow_Shot+0.12", draw(88, False, False)),
            (0.75, dict(st)),
        ],
        "Skill_1": [
            (0, draw(70, False, True)),
            ("@Energy_Arrow-0.1", draw(92)),
            ("@Energy_Arrow-0.04", draw(92, lean=-2, y=0.5)),
            ("@Energy_Arrow", draw(92, False, False, lean=-6, x=-1)),
            ("@Energy_Arrow+0.12", draw(90, False, False)),
        ],
        "Skill_2": [
            (0, draw(60, ground=False, y=-3, lf=(40, -70), lb=(0, -50))),
            ("@Tri_Shot", draw(50, False, False, ground=False, y=-4, lf=(40, -70), lb=(0, -50))),
            ("@Tri_Shot+0.03", draw(50, True, True, ground=False, y=-4, lf=(40, -70), lb=(0, -50))),
            ("@Tri_Shot+0.06", draw(48, False, False, ground=False, y=-4, lf=(40, -70), lb=(0, -50))),
            (0.7, draw(60, False, False, ground=False, y=-2, lf=(30, -40), lb=(-10, -40))),
        ],
        "Skill_3": [
            (0, dict(st, lf=(40, -70), lb=(-10, -60), lean=14)),
            ("@Barrage_Teleport", dict(st, fade=3, lf=(40, -70), lb=(-10, -60), lean=14)),
            ("@Barrage_Teleport+0.06", draw(140, fade=1, lean=-10, head=-14)),
            ("@Fire_Barrage-0.08", draw(145, lean=-12, head=-16)),
            ("@Fire_Barrage", draw(145, False, False, lean=-14, head=-16, x=-1)),
            ("@Fire_Barrage+0.16", draw(140, False, False, lean=-8, head=-10)),
        ],
    }
    return _common(t, st, {"af": (20, 30), "wf": 0})


TRACKS = {"Wayfarer": wayfarer, "Azulmancer": azulmancer, "Marauder": marauder, "BountyHunter": bounty_hunter,
          "Hashashim": hashashim, "Pathfinder": pathfinder}
