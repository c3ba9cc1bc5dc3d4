"""A jointed figure posed by angles: legs, torso, head and arms with what the
hands hold, drawn into a pixel Figure.  Angles are in degrees: a limb at 0
hangs straight down, at 90 points forward (the way the figure faces), at 180
points up.  A pose is a dict; what it leaves out takes the neutral stance."""
import math

NEUTRAL = {
    "x": 0.0, "y": 0.0,          # hip offset from its standing place
    "lean": 4.0, "head": 0.0,    # torso and head tilt, forward positive
    "lf": (12, -10), "lb": (-8, -12),   # legs: hip angle, knee bend (back is negative)
    "af": (14, 30), "ab": (-12, 24),    # arms: shoulder angle, elbow bend
    "wf": 0.0, "wb": 0.0,        # what each hand holds, turned from the forearm
    "flow": 0.0,                 # cloth trailing back (0 still .. 1 streaming)
    "ground": True,              # the lowest foot stands on the baseline
    "smear": None,               # (from, to, radius) of a swing, degrees around the front shoulder
    "held": None,                # overrides of what the hands hold: {"front": kind, "back": kind}
    "squash": 1.0,               # torso length factor
    "fade": 0,                   # 0 whole; 1..3 pixels thinned out (spawning, blinking)
    "eyes": True,
}


def lerp_pose(a, b, t):
    out = dict(a)
    for k, v in b.items():
        va = a.get(k, NEUTRAL.get(k, v))
        if isinstance(v, tuple) and isinstance(va, tuple):
            out[k] = tuple(x + (y - x) * t for x, y in zip(va, v))
        elif isinstance(v, (int, float)) and isinstance(va, (int, float)) and not isinstance(v, bool):
            out[k] = va + (v - va) * t
        else:
            out[k] = v if t >= 0.5 else va
    return out


def d(angle):
    r = math.radians(angle)
    return math.sin(r), math.cos(r)


class Body:
    """Where each joint of a pose lies, in frame pixels."""

    def __init__(self, pose, cx, base, k=1.0):
        p = dict(NEUTRAL)
        p.update(pose)
        self.p = p
        self.k = k
        self.thigh, self.shin = 6.5 * k, 6.5 * k
        self.torso = 10.0 * k * p["squash"]
        self.head_r = 4.2 * k
        self.upper, self.fore = 5.5 * k, 5.0 * k
        hip = (cx + p["x"], base - (self.thigh + self.shin + 1.2 * k))
        self.legs = {}
        for side in ("lf", "lb"):
            a, kn = p[side]
            knee = _add(hip, d(a), self.thigh)
            ankle = _add(knee, d(a + kn), self.shin)
            self.legs[side] = (knee, ankle)
        dy = p["y"]
        if p["ground"]:
            low = max(self.legs["lf"][1][1], self.legs["lb"][1][1])
            dy += (base - 1.2 * k) - low
        hip = (hip[0], hip[1] + dy)
        self.legs = {s: ((kn[0], kn[1] + dy), (an[0], an[1] + dy)) for s, (kn, an) in self.legs.items()}
        self.hip = hip
        lx, ly = math.sin(math.radians(p["lean"])), -math.cos(math.radians(p["lean"]))
        self.neck = (hip[0] + lx * self.torso, hip[1] + ly * self.torso)
        ha = p["lean"] + p["head"]
        self.head = (self.neck[0] + math.sin(math.radians(ha)) * (self.head_r + 0.6),
                     self.neck[1] - math.cos(math.radians(ha)) * (self.head_r + 0.6))
        self.arms = {}
        for side, off in (("af", 0.8), ("ab", -0.8)):
            sh = (self.neck[0] + off - lx * 1.8 * k, self.neck[1] - ly * 1.8 * k + 0.3)
            a, el = p[side]
            elbow = _add(sh, d(a), self.upper)
            hand = _add(elbow, d(a + el), self.fore)
            self.arms[side] = (sh, elbow, hand, a + el)


def _add(p, v, s):
    return (p[0] + v[0] * s, p[1] + v[1] * s)
