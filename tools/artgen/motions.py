"""Poses shared by every walking figure: standing, the run cycle, jumps, the
hit, the fall to the ground, appearing.  A track is a list of (time, pose):
a time is a fraction of the animation's length, or "@Call+0.02", the time of
that key-frame call of the prefab give or take seconds."""
import math


def idle(extra=None):
    e = extra or {}
    out = []
    for i in range(4):
        s = math.sin(i / 4 * 2 * math.pi)
        p = {"squash": 1 - 0.025 * (1 + s), "y": 0.4 * (1 + s), "af": (14 + 3 * s, 30 + 4 * s),
             "ab": (-12 - 2 * s, 24 + 3 * s), "flow": 0.1 + 0.05 * s}
        p.update(e)
        out.append((i / 4, p))
    return out


def run(extra=None, frames=8, stride=1.0):
    e = extra or {}
    out = []
    for i in range(frames):
        ph = i / frames * 2 * math.pi
        s, c = math.sin(ph), math.cos(ph)
        lf = (34 * s * stride + 6, -14 - 62 * max(0.0, -c) * stride)
        lb = (-34 * s * stride + 6, -14 - 62 * max(0.0, c) * stride)
        p = {"lean": 14, "lf": lf, "lb": lb, "af": (-34 * s + 20, 70), "ab": (34 * s - 10, 60),
             "y": -0.8 * abs(math.cos(ph)), "flow": 0.7 + 0.15 * s, "head": -4}
        p.update(e)
        out.append((i / frames, p))
    return out


RISE = {"ground": False, "lf": (40, -70), "lb": (-4, -40), "af": (40, 50), "ab": (150, 30), "flow": 0.5, "lean": 6, "y": -2}
TRANSITION = {"ground": False, "lf": (60, -90), "lb": (20, -80), "af": (90, 40), "ab": (110, 40), "flow": 0.3, "lean": 10, "y": -3}
FALL = {"ground": False, "lf": (20, -20), "lb": (-16, -30), "af": (120, 20), "ab": (150, 10), "flow": 0.9, "lean": 0, "y": -1}


def air(which, extra=None):
    e = extra or {}
    base = {"rise": RISE, "transition": TRANSITION, "fall": FALL}[which]
    a = dict(base, **e)
    if which == "transition":
        return [(0, a)]
    b = dict(a)
    b["flow"] = a["flow"] + 0.15
    b["af"] = (a["af"][0] + 8, a["af"][1])
    return [(0, a), (0.5, b)]


def hit(extra=None):
    e = extra or {}
    a = {"lean": -16, "head": -14, "af": (70, -10), "ab": (110, 10), "x": -1.5, "lf": (24, -10), "lb": (-20, -20), "eyes": False}
    b = {"lean": -8, "head": -6, "af": (40, 20), "ab": (60, 20), "x": -1, "lf": (16, -10), "lb": (-14, -16)}
    a.update(e)
    b.update(e)
    return [(0, a), (0.5, b)]


def dead(extra=None):
    e = extra or {}
    poses = [
        {"lean": -20, "head": -16, "af": (80, -10), "ab": (120, 10), "lf": (24, -10), "lb": (-20, -20), "eyes": False},
        {"lean": -35, "head": -10, "af": (110, -20), "ab": (140, 0), "lf": (30, -40), "lb": (-10, -60), "y": 2, "eyes": False},
        {"lean": -62, "head": -8, "af": (140, -30), "ab": (170, 0), "lf": (60, -40), "lb": (40, -70), "y": 5, "eyes": False},
        {"lean": -84, "head": -4, "af": (-150, 10), "ab": (-130, 20), "lf": (86, -12), "lb": (78, -22), "eyes": False},
        {"lean": -88, "head": 0, "af": (-170, 0), "ab": (-140, 10), "lf": (89, -4), "lb": (84, -10), "eyes": False},
    ]
    out = []
    for i, p in enumerate(poses):
        p.update(e)
        out.append(([0, 0.12, 0.26, 0.42, 0.6][i], p))
    return out


def appear(extra=None, frames=4):
    """Spawning or arriving: crouched and faint, rising whole."""
    e = extra or {}
    out = []
    for i in range(frames):
        f = i / max(1, frames - 1)
        p = {"fade": round(3 * (1 - f)), "lf": (40 - 28 * f, -70 + 60 * f), "lb": (10 - 18 * f, -60 + 48 * f),
             "lean": 20 - 16 * f, "af": (40, 40), "ab": (-10, 40)}
        p.update(e)
        out.append((i / frames, p))
    return out
