"""The mobs and bosses: body plan, size, materials and how each animation of
their prefab moves.  Mobs are outlined in a dark tone of their own; bosses
are drawn at two to four times a mob's height."""
import math

import motions as mo
from rig import lerp_pose

SETUP_CALLS = {"Set_Parent_Target", "Set_Target", "Start", "Stop", "Giant_Hit_Location", "Slam_Particles",
               "Throw_Particles"}

BEAST = {"fur": "#7a4a2c", "snout": "#b88a62", "skin": "#a06a44", "leather": "#4e3422", "boots": "#3a2a1e",
         "bone": "#e6d8b8", "wood": "#6a4426", "iron": "#7c8490"}

MOBS = {
    # -- walking people and beasts drawn on the jointed figure -------------------
    "BeastmanRunt": {"prefab": "CHARACTERS/Mobs/Beastman/BeastmanRunt", "plan": "humanoid", "k": 0.68,
                     "mats": BEAST, "outline": (30, 14, 10, 255),
                     "look": {"legs": "leather", "boots": "fur", "torso": "fur", "sleeves": "fur", "hands": "skin",
                              "skin": "skin", "head": "beast", "fur": "fur", "snout": "snout", "belt": "leather",
                              "held": {"front": "handaxe"}},
                     "attacks": {"Basic_Attack-1": "swipe", "Basic_Attack-2": "throw"}},
    "BeastmanAlpha": {"prefab": "CHARACTERS/Mobs/Beastman/BeastmanAlpha", "plan": "humanoid", "k": 0.98,
                      "mats": dict(BEAST, fur="#6a3420", snout="#a87452"), "outline": (30, 10, 8, 255),
                      "look": {"legs": "leather", "boots": "fur", "torso": "fur", "sleeves": "fur", "hands": "skin",
                               "skin": "skin", "head": "beast", "fur": "fur", "snout": "snout", "belt": "bone",
                               "bulk": 1.35, "pauldrons": "bone", "held": {"front": "club"}},
                      "attacks": {"Basic_Attack-1": "smash"}},
    "Giant": {"prefab": "CHARACTERS/Mobs/Beastman/Giant", "plan": "humanoid", "k": 2.7, "boss": True,
              "mats": dict(BEAST, fur="#8a6a4a", snout="#c09a74", leather="#5a3a26"), "outline": (26, 14, 10, 255),
              "look": {"legs": "leather", "boots": "fur", "torso": "fur", "sleeves": "skin", "forearms": "skin",
                       "hands": "skin", "skin": "skin", "head": "beast", "fur": "fur", "snout": "snout", "belt": "bone",
                       "bulk": 1.45, "pauldrons": "iron", "held": {"front": "club"}, "eye": (255, 200, 40, 255)},
              "attacks": {"Basic_Attack-1": "smash", "Skill_1": "throw", "Skill_2": "smash"}},
    "Yeti": {"prefab": "CHARACTERS/Mobs/Yeti/Yeti", "plan": "humanoid", "k": 1.0,
             "mats": {"fur": "#d4e0ea", "skin": "#7c8ca8", "bone": "#e8e0d0", "boots": "#b8c8d6"},
             "outline": (24, 30, 52, 255),
             "look": {"legs": "fur", "boots": "boots", "torso": "fur", "hands": "skin", "skin": "skin", "head": "yeti",
                      "fur": "fur", "bulk": 1.6}, "attacks": {"Basic_Attack-1": "smash"}},
    "Cyclops": {"prefab": "CHARACTERS/Mobs/Yeti/Cyclops", "plan": "humanoid", "k": 2.25, "boss": True,
                "mats": {"skin": "#8ea0b4", "fur": "#dfe8f0", "leather": "#4a5468", "boots": "#394258", "bone": "#f0e8d8",
                         "eyewhite": "#f4f4e8", "iris": "#2aa4e8", "wood": "#8ac8e8", "iron": "#6a7890"},
                "outline": (20, 26, 44, 255),
                "look": {"legs": "leather", "boots": "boots", "torso": "fur", "sleeves": "skin", "forearms": "skin",
                         "hands": "skin", "skin": "skin", "head": "cyclops", "belt": "leather", "bulk": 1.5,
                         "held": {"front": "club"}},
                "attacks": {"Basic_Attack-1": "smash", "Skill_1": "throw", "Skill_2": "cast", "Skill_3": "smash"}},
    "Wraith": {"prefab": "CHARACTERS/Mobs/Wraith/Wraith", "plan": "humanoid", "k": 0.86, "float": True,
               "mats": {"robe": "#7e8cb8", "void": "#14142a", "skin": "#b8c0dc", "boots": "#5a6494"},
               "outline": (16, 14, 36, 255),
               "look": {"legs": "robe", "boots": "boots", "torso": "robe", "hands": "skin", "skin": "skin", "head": "wraith",
                        "hood": "robe", "robe": "robe", "nolegs": True}, "attacks": {"Basic_Attack-1": "swipe"}},
    "WraithPriest": {"prefab": "CHARACTERS/Mobs/Wraith/WraithPriest", "plan": "humanoid", "k": 0.9, "float": True,
                     "mats": {"robe": "#5262b0", "void": "#12102a", "skin": "#b4b8e0", "boots": "#3a4284", "wood": "#4a3a5a",
                              "gem": ["#4a1a7a", "#8a3ad0", "#c070ff", "#e8b8ff", "#ffffff"], "trim": "#c0a8ff"},
                     "outline": (14, 12, 36, 255),
                     "look": {"legs": "robe", "boots": "boots", "torso": "robe", "hands": "skin", "skin": "skin",
                              "head": "wraith", "hood": "robe", "robe": "robe", "nolegs": True, "belt": "trim",
                              "held": {"front": "staff"}, "eye": (220, 160, 255, 255)},
                     "attacks": {"Basic_Attack-1": "swipe", "Basic_Attack-2": "cast"}},
    "WraithLord": {"prefab": "CHARACTERS/Mobs/Wraith/WraithLord", "plan": "humanoid", "k": 2.5, "float": True, "boss": True,
                   "mats": {"robe": "#343c74", "void": "#0a0a18", "skin": "#9aa4d8", "boots": "#242a58", "steel": "#9ad8c8",
                            "gold": "#c8a040", "trim": "#80f0c0"},
                   "outline": (10, 8, 26, 255),
                   "look": {"legs": "robe", "boots": "boots", "torso": "robe", "hands": "skin", "skin": "skin",
                            "head": "wraith", "hood": "robe", "robe": "robe", "nolegs": True, "belt": "trim",
                            "pauldrons": "robe", "held": {"front": "greatsword"}, "eye": (120, 255, 200, 255)},
                   "attacks": {"Basic_Attack-1": "smash", "Skill_1": "cast", "Skill_2": "cast", "Skill_3": "smash"}},
    "FallenKeeper": {"prefab": "CHARACTERS/Mobs/Treeman/FallenKeeper", "plan": "humanoid", "k": 2.6, "boss": True,
                     "mats": {"bark": "#6a5030", "leaf": "#d078a8", "moss": "#5a8a3a", "skin": "#6a5030", "boots": "#4a3820"},
                     "outline": (24, 16, 10, 255),
                     "look": {"legs": "bark", "boots": "boots", "torso": "bark", "hands": "moss", "skin": "skin",
                              "head": "tree", "bark": "bark", "leaf": "leaf", "bulk": 1.4, "belt": "moss",
                              "pauldrons": "moss"},
                     "attacks": {"Basic_Attack-1": "smash", "Skill_1": "cast", "Skill_2": "smash", "Skill_3": "cast"}},
    "VethrimOne": {"prefab": "CHARACTERS/Mobs/VethrimOne/VethrimOne", "plan": "humanoid", "k": 2.75, "boss": True,
                   "mats": {"armor": "#2c5ac8", "dark": "#1c2a6a", "gold": "#e8c050", "skin": "#2c5ac8", "boots": "#1c2a6a",
                            "steel": ["#2a6ab0", "#4ab0f0", "#8ae0ff", "#d0f8ff", "#ffffff"], "plume": "#e8c050",
                            "cape": "#8a1a3a"},
                   "outline": (8, 10, 30, 255),
                   "look": {"legs": "dark", "boots": "armor", "torso": "armor", "hands": "gold", "skin": "skin",
                            "head": "knight", "helm": "armor", "plume": "plume", "belt": "gold", "pauldrons": "gold",
                            "cloak": "cape", "bulk": 1.2, "held": {"front": "greatsword"}, "guard": "gold"},
                   "attacks": {"Basic_Attack-1": "smash", "Skill_1": "cast", "Skill_2": "smash", "Skill_3": "cast"}},
    # -- other body plans --------------------------------------------------------
    "Crawler": {"prefab": "CHARACTERS/Mobs/Crawler/Crawler", "plan": "crawler", "k": 0.85, "frame": (28, 18),
                "mats": {"shell": "#6e8c3c", "leg": "#3a4a22", "jaw": "#c8b870"}, "outline": (20, 26, 12, 255)},
    "QuillBeast": {"prefab": "CHARACTERS/Mobs/Crawler/QuillBeast", "plan": "quillbeast", "k": 0.9, "frame": (32, 26),
                   "mats": {"fur": "#8a6434", "quill": "#e0c890", "snout": "#c09070"}, "outline": (32, 20, 10, 255),
                   "bristle": {"Basic_Attack-2"}},
    "Tortusk": {"prefab": "CHARACTERS/Mobs/Tortusk/Tortusk", "plan": "tortusk", "k": 3.2, "frame": (150, 96), "boss": True,
                "mats": {"shell": "#4e6e34", "plate": "#6e8a44", "moss": "#7aa040", "skin": "#8a7a5a", "bone": "#efe4c8"},
                "outline": (18, 24, 12, 255)},
    "BileHornet": {"prefab": "CHARACTERS/Mobs/Hornet/BileHornet", "plan": "hornet", "k": 0.95, "frame": (26, 26), "fly": True,
                   "mats": {"body": "#a6b83c", "stripe": "#3a3a22", "wing": "#cfe8f0"}, "outline": (24, 30, 10, 255),
                   "look": {"eye": (200, 255, 80, 255)}},
    "Scornet": {"prefab": "CHARACTERS/Mobs/Hornet/Scornet", "plan": "hornet", "k": 1.05, "frame": (28, 24), "fly": True,
                "mats": {"body": "#d0682c", "stripe": "#2a1a14", "wing": "#f0dcc8"}, "outline": (34, 14, 8, 255)},
    "HiveQueen": {"prefab": "CHARACTERS/Mobs/Hornet/HiveQueen", "plan": "queen", "k": 3.6, "frame": (104, 110), "fly": True,
                  "boss": True, "mats": {"body": "#d8a828", "stripe": "#3a2410", "wing": "#f4ecd0", "crown": "#ffe070"},
                  "outline": (36, 20, 6, 255), "look": {"crown": True}},
    "Vulture": {"prefab": "CHARACTERS/Mobs/Vulture", "plan": "vulture", "k": 1.0, "frame": (34, 26), "fly": True,
                "mats": {"wing": "#76607c", "body": "#5a4a64", "skin": "#d89a9a", "beak": "#e8d0a0", "ruff": "#e8e0e8"},
                "outline": (20, 14, 26, 255)},
    "Beholder": {"prefab": "CHARACTERS/Mobs/Beholder/Beholder", "plan": "eye", "k": 1.0, "frame": (32, 32), "fly": True,
                 "mats": {"body": "#a8447e", "eyewhite": "#f4ece0", "iris": "#3ac86a"}, "outline": (34, 10, 28, 255),
                 "look": {"eye_kind": "beholder"}},
    "Constructor": {"prefab": "CHARACTERS/Mobs/Beholder/Constructor", "plan": "eye", "k": 0.95, "frame": (24, 24), "fly": True,
                    "mats": {"stone": "#8c7c5c", "rune": "#70e0ff", "eyewhite": "#d0f4ff", "iris": "#2a8ad0"},
                    "outline": (30, 24, 14, 255), "look": {"eye_kind": "constructor"}},
    "Guardian": {"prefab": "CHARACTERS/Mobs/Beholder/Guardian", "plan": "eye", "k": 0.85, "frame": (32, 32), "fly": True,
                 "mats": {"stone": "#3c8c8c", "eyewhite": "#e0fff8", "iris": "#d04a2a"}, "outline": (10, 28, 30, 255),
                 "look": {"eye_kind": "guardian"}},
    "TrainingDummy": {"prefab": "CHARACTERS/TrainingDummy", "plan": "dummy", "k": 1.0, "frame": (24, 34),
                      "mats": {"wood": "#7a5230", "straw": "#d8b868", "rope": "#8a6a3a", "paint": "#c83a2a"},
                      "outline": (34, 24, 12, 255), "texture": "SPRITES/CHARACTERS/TrainingDummy.png"},
    "WillowWisp": {"prefab": "CHARACTERS/Mobs/Treeman/WillowWisp", "plan": "wisp", "k": 2.15, "frame": (98, 104), "fly": True,
                   "boss": True, "mats": {"petal": "#e890b8", "stem": "#5a8a3a", "heart": "#ffd0e4",
                                          "core": ["#ffe0a0", "#fff0c0", "#fff8e0", "#ffffff", "#ffffff"]},
                   "outline": (60, 20, 44, 255)},
}


def strikes(anim):
    ts = sorted({k["time"] for k in anim.get("keys", []) if k.get("call") not in SETUP_CALLS and "time" in k})
    return ts or [anim.get("length", 1.0) * 0.5]


def attack_track(anim, rest, wind, strike, recover, cap=4):
    """Wind-up, the blow on each key-frame call, a held recovery; long volleys
    reuse their poses."""
    L = anim.get("length", 1.0)
    ts = strikes(anim)
    track = [(0.0, lerp_pose(rest, wind, 0.45))]
    if ts[0] > 0.12:
        track.append((max(0.05, ts[0] - min(0.2, ts[0] * 0.5)) / L, wind))
    for i, t in enumerate(ts):
        track.append((t / L, strike))
        nxt = ts[i + 1] if i + 1 < len(ts) else L
        if nxt - t > 0.06:
            last = i == len(ts) - 1
            track.append(((t + min(0.14, (nxt - t) * 0.5)) / L, recover if last else lerp_pose(strike, wind, 0.7)))
    if L - ts[-1] > 0.35:
        track.append(((ts[-1] + (L - ts[-1]) * 0.7) / L, lerp_pose(recover, rest, 0.6)))
    return track


STYLES = {
    "smash": ({"af": (195, 10), "ab": (185, 20), "wf": -10, "lean": -10, "head": -6, "lf": (24, -16), "lb": (-20, -14)},
              {"af": (80, 0), "ab": (70, 10), "wf": -40, "lean": 22, "lf": (36, -30), "lb": (-30, -8),
               "smear": (-120, 40, 16)},
              {"af": (50, 10), "ab": (40, 20), "wf": -40, "lean": 18, "lf": (34, -26), "lb": (-28, -8)}),
    "swipe": ({"af": (-50, 70), "lean": -6, "lf": (20, -10), "lb": (-20, -14)},
              {"af": (100, -10), "wf": -60, "lean": 18, "lf": (34, -20), "lb": (-30, -8), "smear": (-60, 50, 14)},
              {"af": (70, 10), "wf": -40, "lean": 14, "lf": (30, -20), "lb": (-26, -8)}),
    "throw": ({"af": (-130, 40), "lean": -10, "head": -6, "lf": (26, -20), "lb": (-20, -10)},
              {"af": (110, 0), "wf": -60, "lean": 18, "lf": (36, -24), "lb": (-30, -6), "held": {"front": None}},
              {"af": (70, 20), "lean": 10, "held": {"front": None}}),
    "cast": ({"af": (160, -20), "ab": (170, -20), "wf": -20, "lean": -8, "head": -12},
             {"af": (100, -10), "ab": (90, -10), "wf": -60, "lean": 12, "head": 2},
             {"af": (90, 0), "ab": (80, 0), "wf": -60, "lean": 8}),
}


def humanoid_tracks(mob, prefab):
    rest = {"af": (20, 40), "ab": (-10, 30), "wf": -30}
    floating = mob.get("float")
    t = {}
    if floating:
        # Drifting ghosts bob instead of walking.
        idle = [(i / 4, dict(rest, ground=False, y=-3 - 1.5 * math.sin(i / 4 * 2 * math.pi), flow=0.3)) for i in range(4)]
        t["Idle"] = idle
        t["Running"] = [(i / 4, dict(rest, ground=False, lean=14, y=-3 - 1.5 * math.sin(i / 4 * 2 * math.pi), flow=1,
                                     af=(-30, 40), ab=(-40, 30))) for i in range(4)]
        for name in ("AirborneRising", "AirborneTransition", "AirborneFalling"):
            t[name] = [(0, dict(rest, ground=False, y=-4, flow=0.6))]
    for name, anim in prefab["animations"].items():
        style = mob.get("attacks", {}).get(name)
        if style:
            wind, strike, recover = STYLES[style]
            if floating:
                wind, strike, recover = (dict(p, ground=False, y=-3) for p in (wind, strike, recover))
            t[name] = attack_track(anim, rest, wind, strike, recover)
        elif name == "TeleportStart":
            t[name] = [(i / 3, dict(rest, fade=i + 1, ground=not floating, y=-3 if floating else 0)) for i in range(3)]
    if floating:
        t.setdefault("Hit", [(0, dict(rest, ground=False, y=-3, lean=-14, head=-10, eyes=False))])
        t.setdefault("Dead", [(i / 4, dict(rest, ground=False, y=-3 + 2 * i, lean=-10 * i, fade=i)) for i in range(4)])
        t.setdefault("Spawn", [(i / 4, dict(rest, ground=False, y=-3, fade=3 - i)) for i in range(4)])
        t.setdefault("TeleportEnd", [(i / 3, dict(rest, ground=False, y=-3, fade=2 - i)) for i in range(3)])
    t.setdefault("Idle", mo.idle(rest))
    t.setdefault("Running", mo.run(rest))
    t.setdefault("AirborneRising", mo.air("rise", rest))
    t.setdefault("AirborneTransition", mo.air("transition", rest))
    t.setdefault("AirborneFalling", mo.air("fall", rest))
    t.setdefault("Hit", mo.hit())
    t.setdefault("Dead", mo.dead())
    t.setdefault("Spawn", mo.appear(rest))
    t.setdefault("TeleportEnd", mo.appear(rest, 3))
    return t


def beast_tracks(mob, prefab):
    fly = mob.get("fly")
    cyc = 4 if fly else 6
    t = {
        "Idle": [(i / 4, {"t": i / 4}) for i in range(4)],
        "Running": [(i / cyc, {"t": i / cyc}) for i in range(cyc)],
        "AirborneRising": [(0, {"t": 0.25}), (0.5, {"t": 0.75})],
        "AirborneTransition": [(0, {"t": 0.5})],
        "AirborneFalling": [(0, {"t": 0.0}), (0.5, {"t": 0.5})],
        "Hit": [(0, {"t": 0.1, "atk": -0.4, "hurt": 1}), (0.5, {"t": 0.3, "hurt": 0.5})],
        "Dead": [(0, {"dead": 0.3}), (0.25, {"dead": 0.7}), (0.5, {"dead": 1.0}), (0.75, {"dead": 1.0, "fade": 2})],
        "Spawn": [(i / 4, {"t": i / 4, "fade": 3 - i}) for i in range(4)],
        "TeleportEnd": [(i / 3, {"fade": 2 - i}) for i in range(3)],
        "TeleportStart": [(i / 3, {"fade": i + 1}) for i in range(3)],
    }
    for name, anim in prefab["animations"].items():
        if name.startswith("Basic_Attack") or name.startswith("Skill"):
            bristle = name in mob.get("bristle", ())
            t[name] = attack_track(anim, {"t": 0}, {"t": 0.5, "atk": -1, "bristle": bristle},
                                   {"t": 0.75, "atk": 1, "bristle": bristle}, {"t": 0.25, "atk": 0.3})
    return t
