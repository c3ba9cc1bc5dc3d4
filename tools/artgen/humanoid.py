"""Draws a posed Body with a look: clothes, head gear and what the hands hold."""
import math

from rig import Body, d

SMEAR = [(255, 214, 120, 255), (255, 236, 190, 255), (255, 250, 235, 255), (255, 255, 255, 255)]


def draw(fig, pose, look, mats, cx, base, k=1.0):
    b = Body(pose, cx, base, k)
    p = b.p
    look = dict(look, _drawn=p.get("drawn", False), _nocked=p.get("nocked", False))
    m = mats
    held = dict(look.get("held", {}))
    if p["held"]:
        held.update(p["held"])
    flow = p["flow"]

    # Cloth behind everything: cloaks and scarf tails.
    if look.get("cloak"):
        sh = b.arms["ab"][0]
        back = -1 - 7 * flow
        pts = [(sh[0] + 2, sh[1] - 1), (sh[0] - 2.5, sh[1]), (b.hip[0] - 5 + back, b.hip[1] + 7 * k),
               (b.hip[0] - 1 + back * 0.6, b.hip[1] + 8 * k), (b.hip[0] + 1, b.hip[1])]
        fig.polygon(pts, m[look["cloak"]], bias=-1)
    if look.get("scarf"):
        n = b.neck
        tail = [(n[0] - 1, n[1] + 1), (n[0] - 2 - 6 * flow, n[1] + 7 - 5 * flow), (n[0] - 4 - 7 * flow, n[1] + 6 - 6 * flow),
                (n[0] - 2.5, n[1] - 0.5)]
        fig.polygon(tail, m[look["scarf"]])

    # Back arm, back leg.
    _arm(fig, b, "ab", look, m, held.get("back"), p["wb"], bias=-1)
    if not look.get("nolegs"):
        _leg(fig, b, "lb", look, m, bias=-1)
    if look.get("robe"):
        _robe(fig, b, look, m, flow, p)
    if not look.get("nolegs"):
        _leg(fig, b, "lf", look, m)
    if look.get("tails"):
        h = b.hip
        back = -2 - 4 * flow
        pts = [(h[0] - 3.5, h[1] - 2), (h[0] + 3.5, h[1] - 2), (h[0] + 3, h[1] + 4 * k), (h[0] - 3 + back, h[1] + 6 * k)]
        fig.polygon(pts, m[look["tails"]])
    _torso(fig, b, look, m)
    _head(fig, b, look, m, p)
    if p["smear"]:
        a0, a1, r = p["smear"]
        sh = b.arms["af"][0]
        fig.arc(sh[0], sh[1], r * 0.62, r, a0, a1, SMEAR if len(look.get("smear", [])) == 0 else look["smear"])
    _arm(fig, b, "af", look, m, held.get("front"), p["wf"])
    if held.get("both"):
        _weapon(fig, b, held["both"], b.arms["af"][2], b.arms["af"][3] + p["wf"], m, look, both=True)
    return b


def _leg(fig, b, side, look, m, bias=0):
    knee, ankle = b.legs[side]
    k = b.k * look.get("bulk", 1.0)
    fig.capsule(b.hip, knee, 1.9 * k, m[look["legs"]], r1=1.6 * k, bias=bias)
    fig.capsule(knee, ankle, 1.6 * k, m[look["boots"]], r1=1.5 * k, bias=bias)
    fig.ellipse(ankle[0] + 1.3 * k, ankle[1] + 0.2, 2.2 * k, 1.2 * k, m[look["boots"]], bias=bias)


def _arm(fig, b, side, look, m, item, turn, bias=0):
    sh, elbow, hand, fore = b.arms[side]
    k = b.k * look.get("bulk", 1.0)
    sleeve = m[look.get("sleeves", look["torso"])]
    fig.capsule(sh, elbow, 1.7 * k, sleeve, r1=1.5 * k, bias=bias)
    fig.capsule(elbow, hand, 1.5 * k, m[look.get("forearms", look.get("sleeves", look["torso"]))], r1=1.3 * k, bias=bias)
    if item:
        _weapon(fig, b, item, hand, fore + turn, m, look)
    fig.ellipse(hand[0], hand[1], 1.5 * k, 1.5 * k, m[look["hands"]], bias=bias)


def _torso(fig, b, look, m):
    k = b.k * look.get("bulk", 1.0)
    fig.capsule(b.hip, b.neck, 3.4 * k, m[look["torso"]], r1=3.9 * k)
    if look.get("bulk", 1.0) > 1.1:
        # Heavy figures carry a broad chest over the hips.
        cx, cy = b.hip[0] + (b.neck[0] - b.hip[0]) * 0.68, b.hip[1] + (b.neck[1] - b.hip[1]) * 0.68
        fig.ellipse(cx + 0.5 * k, cy, 4.6 * k, 3.6 * k, m[look["torso"]])
    if look.get("belt"):
        h = b.hip
        lx = math.sin(math.radians(b.p["lean"]))
        fig.line((h[0] - 3.3 * k + lx, h[1] - 1), (h[0] + 3.3 * k + lx, h[1] - 1), m[look["belt"]][2], 1)
        fig.put(int(h[0] + 2 + lx), int(h[1] - 1), m[look["belt"]][4])
    if look.get("bandolier"):
        n, h = b.neck, b.hip
        fig.line((n[0] - 2.5, n[1] + 1), (h[0] + 3, h[1] - 2), m[look["bandolier"]][2])
    if look.get("pauldrons"):
        for side, bias in (("ab", -1), ("af", 0)):
            sh = b.arms[side][0]
            fig.ellipse(sh[0], sh[1] + 0.3, 2.6 * k, 2.2 * k, m[look["pauldrons"]], bias=bias)
    if look.get("scarf"):
        n = b.neck
        fig.ellipse(n[0] + 0.3, n[1] + 0.6, 3.2 * k, 1.6 * k, m[look["scarf"]])
    if look.get("sash"):
        h = b.hip
        fig.ellipse(h[0] + 0.5, h[1] - 1.2, 3.6 * k, 1.3 * k, m[look["sash"]])


def _robe(fig, b, look, m, flow, p):
    h, k = b.hip, b.k
    if look.get("nolegs"):
        # A ghost's robe ends in a ragged tail that trails where it came from.
        tip = (h[0] - 4 * k - 5 * k * flow, h[1] + 12 * k)
        pts = [(h[0] - 4.2 * k, h[1] - 3), (h[0] + 4.2 * k, h[1] - 3), (h[0] + 3.5 * k, h[1] + 6 * k),
               (h[0] + 1 * k, h[1] + 8 * k), tip, (h[0] - 3 * k, h[1] + 6 * k)]
        fig.polygon(pts, m[look["robe"]])
        return
    ankle_f, ankle_b = b.legs["lf"][1], b.legs["lb"][1]
    front = max(ankle_f[0], ankle_b[0]) + 1.5
    backx = min(ankle_f[0], ankle_b[0]) - 2 - 3 * flow
    hem = max(ankle_f[1], ankle_b[1]) - 1.2 * k
    pts = [(h[0] - 3.6 * k, h[1] - 3), (h[0] + 3.6 * k, h[1] - 3), (front + 1, hem), (backx - 1, hem + 0.5)]
    fig.polygon(pts, m[look["robe"]])
    fig.line((backx, hem), (front, hem), m[look.get("trim", look["robe"])][3])


def _head(fig, b, look, m, p):
    hx, hy = b.head
    r = b.head_r
    k = b.k
    gear = look["head"]
    skin = m[look["skin"]]
    lean = p["lean"] + p["head"]
    fx = math.cos(math.radians(lean))  # the face turns with the tilt only a little
    if gear == "hood":
        hood = m[look["hood"]]
        fig.ellipse(hx - 0.8, hy - 0.4, r + 1.2, r + 1.0, hood)
        if look.get("hood_point"):
            fig.polygon([(hx - r - 0.5, hy - 1), (hx - r - 4, hy + 3), (hx - r + 1, hy + 2)], hood, bias=-1)
        fig.ellipse(hx + 1.6 * fx, hy + 0.7, r * 0.62, r * 0.75, skin, bias=-1)
        if p["eyes"]:
            fig.put(int(hx + 2.6 * fx), int(hy + 0.2), look.get("eye", (30, 20, 30, 255)))
        return
    if gear in HEADS:
        HEADS[gear](fig, b, look, m, p, hx, hy, r, k)
        return
    fig.ellipse(hx, hy, r, r * 1.02, skin)
    if look.get("hair"):
        fig.ellipse(hx - 1.2, hy - 1.2, r * 0.85, r * 0.8, m[look["hair"]])
    if look.get("beard"):
        fig.ellipse(hx + 1.4, hy + 2.6, r * 0.55, r * 0.5, m[look["beard"]])
    if gear == "hat":
        hat = m[look["hat"]]
        brim = look.get("brim", 6.5) * k
        fig.ellipse(hx - 0.2, hy - r * 1.05, r * 0.8, r * 0.62, hat)
        if look.get("hatband"):
            fig.line((hx - r * 0.75, hy - r * 0.72), (hx + r * 0.6, hy - r * 0.72), m[look["hatband"]][3])
        fig.ellipse(hx + 0.3, hy - r * 0.5, brim, 1.2 * k, hat)
    elif gear == "helm":
        iron = m[look["helm"]]
        fig.ellipse(hx - 0.2, hy - 1.1, r * 1.02, r * 0.78, iron)
        horn = m[look["horns"]]
        for sx, bias in ((-1, -1), (1, 0)):
            base = (hx + sx * r * 0.75, hy - 1.6)
            fig.capsule(base, (base[0] + sx * 2.2 * k, base[1] - 2.6 * k), 1.2 * k, horn, r1=0.9 * k, bias=bias)
            fig.capsule((base[0] + sx * 2.2 * k, base[1] - 2.6 * k), (base[0] + sx * 1.6 * k, base[1] - 4.8 * k),
                        0.9 * k, horn, r1=0.4, bias=bias)
    elif gear == "wrap":
        wrap = m[look["wrap"]]
        fig.ellipse(hx - 0.6, hy - 1.5, r * 1.05, r * 0.8, wrap)
        fig.ellipse(hx + 1.0, hy + 1.9, r * 0.85, r * 0.55, m[look["veil"]])
        fig.capsule((hx - r * 0.8, hy - 0.5), (hx - r - 1.5 - 1.5 * p["flow"], hy + 3.5 - p["flow"]), 1.0, wrap, r1=0.6,
                    bias=-1)
    if p["eyes"]:
        fig.put(int(hx + 2.2 * fx), int(hy + 0.6), look.get("eye", (30, 20, 30, 255)))


def _weapon(fig, b, kind, hand, angle, m, look, both=False):
    k = b.k
    dx, dy = d(angle)
    hx, hy = hand
    if kind == "sword":
        blade = m[look.get("blade", "steel")]
        bd = d(angle + 90)
        tip = (hx + bd[0] * 12 * k, hy + bd[1] * 12 * k)
        fig.capsule((hx + bd[0] * 1.5, hy + bd[1] * 1.5), tip, 1.1 * k, blade, r1=0.5)
        perp = d(angle + 180)
        fig.line((hx + bd[0] * 1.6 + perp[0] * 2.2, hy + bd[1] * 1.6 + perp[1] * 2.2),
                 (hx + bd[0] * 1.6 - perp[0] * 2.2, hy + bd[1] * 1.6 - perp[1] * 2.2), m[look.get("guard", "gold")][3])
    elif kind == "pistol":
        bd = d(angle + 90)
        fig.capsule((hx, hy), (hx + bd[0] * 5, hy + bd[1] * 5), 1.0, m["iron"])
        fig.capsule((hx, hy), (hx - bd[0] * 1 + dx * 2.5, hy - bd[1] * 1 + dy * 2.5), 1.0, m["wood"])
    elif kind == "staff":
        bd = d(angle + 90)
        top = (hx + bd[0] * 9 * k, hy + bd[1] * 9 * k)
        bot = (hx - bd[0] * 14 * k, hy - bd[1] * 14 * k)
        fig.capsule(bot, top, 0.9 * k, m["wood"])
        fig.ellipse(top[0] + bd[0] * 1.5, top[1] + bd[1] * 1.5, 2.0 * k, 2.0 * k, m["gem"])
    elif kind == "axe":
        bd = d(angle + 90)
        end = (hx + bd[0] * 13 * k, hy + bd[1] * 13 * k)
        fig.capsule((hx - bd[0] * 5, hy - bd[1] * 5), end, 1.0 * k, m["wood"])
        perp = d(angle + 180)   # the edge faces where the haft swings
        c = (end[0] - bd[0] * 2, end[1] - bd[1] * 2)
        pts = [(c[0] + bd[0] * 3, c[1] + bd[1] * 3), (c[0] + perp[0] * 6 * k + bd[0] * 5, c[1] + perp[1] * 6 * k + bd[1] * 5),
               (c[0] + perp[0] * 7 * k - bd[0] * 4, c[1] + perp[1] * 7 * k - bd[1] * 4), (c[0] - bd[0] * 2.5, c[1] - bd[1] * 2.5)]
        fig.polygon(pts, m["iron"])
    elif kind in ("blunderbuss", "rifle"):
        bd = d(angle + 90)
        length = 13 if kind == "rifle" else 10
        muzzle = (hx + bd[0] * length, hy + bd[1] * length)
        stock = (hx - bd[0] * 5 + dx * 1.5, hy - bd[1] * 5 + dy * 1.5)
        fig.capsule(stock, (hx + bd[0] * 2, hy + bd[1] * 2), 1.4, m["wood"])
        fig.capsule((hx, hy), muzzle, 1.1, m["iron"], r1=1.1 if kind == "rifle" else 1.9)
    elif kind == "scimitar":
        bd = d(angle + 90)
        mid = (hx + bd[0] * 6 * k, hy + bd[1] * 6 * k)
        curve = d(angle + 180)
        tip = (hx + bd[0] * 10 * k + curve[0] * 2.5, hy + bd[1] * 10 * k + curve[1] * 2.5)
        fig.capsule((hx + bd[0], hy + bd[1]), mid, 1.2, m["steel"], r1=1.3)
        fig.capsule(mid, tip, 1.3, m["steel"], r1=0.4)
    elif kind == "bow":
        bd = d(angle + 90)          # where the arrow flies
        perp = (-bd[1], bd[0])
        top = (hx + perp[0] * 8 - bd[0] * 1.5, hy + perp[1] * 8 - bd[1] * 1.5)
        bot = (hx - perp[0] * 8 - bd[0] * 1.5, hy - perp[1] * 8 - bd[1] * 1.5)
        fig.capsule(top, (hx + bd[0] * 1.2, hy + bd[1] * 1.2), 0.9, m["wood"])
        fig.capsule((hx + bd[0] * 1.2, hy + bd[1] * 1.2), bot, 0.9, m["wood"])
        string_at = b.arms["ab"][2] if look.get("_drawn") else (hx - bd[0] * 1.5, hy - bd[1] * 1.5)
        fig.line(top, string_at, (235, 230, 210, 255))
        fig.line(string_at, bot, (235, 230, 210, 255))
        if look.get("_nocked"):
            fig.line(string_at, (hx + bd[0] * 3, hy + bd[1] * 3), m["wood"][3])
            fig.put(int(hx + bd[0] * 3.5), int(hy + bd[1] * 3.5), m["steel"][4])
    elif kind == "club":
        bd = d(angle + 90)
        end = (hx + bd[0] * 11 * k, hy + bd[1] * 11 * k)
        fig.capsule((hx - bd[0] * 1.5, hy - bd[1] * 1.5), end, 1.0 * k, m["wood"], r1=2.2 * k)
        fig.put(int(end[0]), int(end[1] - 2 * k), m["bone"][3])
    elif kind == "handaxe":
        bd = d(angle + 90)
        end = (hx + bd[0] * 7 * k, hy + bd[1] * 7 * k)
        fig.capsule((hx - bd[0], hy - bd[1]), end, 0.8 * k, m["wood"])
        perp = d(angle + 180)
        fig.polygon([(end[0], end[1]), (end[0] + perp[0] * 4 * k + bd[0] * 1.5, end[1] + perp[1] * 4 * k + bd[1] * 1.5),
                     (end[0] + perp[0] * 4 * k - bd[0] * 3, end[1] + perp[1] * 4 * k - bd[1] * 3),
                     (end[0] - bd[0] * 2.5, end[1] - bd[1] * 2.5)], m["iron"])
    elif kind == "greatsword":
        blade = m[look.get("blade", "steel")]
        bd = d(angle + 90)
        tip = (hx + bd[0] * 17 * k, hy + bd[1] * 17 * k)
        fig.capsule((hx + bd[0] * 1.5, hy + bd[1] * 1.5), tip, 1.6 * k, blade, r1=0.6 * k)
        perp = d(angle + 180)
        fig.capsule((hx + bd[0] * 1.6 + perp[0] * 3 * k, hy + bd[1] * 1.6 + perp[1] * 3 * k),
                    (hx + bd[0] * 1.6 - perp[0] * 3 * k, hy + bd[1] * 1.6 - perp[1] * 3 * k), 0.8 * k, m[look.get("guard", "gold")])
    elif kind == "orb":
        fig.ellipse(hx + dx * 2 * k, hy + dy * 2 * k, 2.4 * k, 2.4 * k, m["gem"])
    elif kind == "chakram":
        fig.ellipse(hx + dx, hy + dy, 3.2, 3.2, m["steel"])
        fig.ellipse(hx + dx, hy + dy, 1.3, 1.3, m[look["torso"]], inner=False)


def _glow_eyes(fig, xs, y, c):
    for x in xs:
        fig.put(int(x), int(y), c)


def _beast_head(fig, b, look, m, p, hx, hy, r, k):
    fur, snout = m[look["fur"]], m[look["snout"]]
    fig.polygon([(hx - r * 0.6, hy - r * 0.6), (hx - r * 0.2, hy - r * 1.7), (hx + r * 0.3, hy - r * 0.6)], fur, bias=-1)
    fig.ellipse(hx, hy, r, r, fur)
    fig.ellipse(hx + r * 0.85, hy + r * 0.35, r * 0.6, r * 0.45, snout)
    fig.capsule((hx + r * 0.9, hy + r * 0.7), (hx + r * 1.1, hy - r * 0.05), 0.7 * k, m["bone"], r1=0.3)
    if p["eyes"]:
        _glow_eyes(fig, [hx + r * 0.45], hy - r * 0.2, look.get("eye", (255, 80, 40, 255)))


def _cyclops_head(fig, b, look, m, p, hx, hy, r, k):
    fig.ellipse(hx, hy, r * 1.05, r, m[look["skin"]])
    fig.capsule((hx - r * 0.2, hy - r * 0.8), (hx - r * 0.5, hy - r * 1.6), 1.1 * k, m["bone"], r1=0.4)
    if p["eyes"]:
        fig.ellipse(hx + r * 0.45, hy - r * 0.1, r * 0.42, r * 0.38, m["eyewhite"], inner=False)
        fig.ellipse(hx + r * 0.6, hy - r * 0.08, r * 0.17, r * 0.2, m["iris"], inner=False, flat=True)
    fig.line((hx + r * 0.2, hy + r * 0.55), (hx + r * 0.85, hy + r * 0.5), m[look["skin"]][0])


def _wraith_head(fig, b, look, m, p, hx, hy, r, k):
    hood = m[look["hood"]]
    fig.ellipse(hx - 0.6 * k, hy - 0.5 * k, r * 1.15, r * 1.1, hood)
    fig.polygon([(hx - r * 0.9, hy - r * 0.6), (hx - r * 1.9, hy + r * 0.2), (hx - r * 0.8, hy + r * 0.5)], hood, bias=-1)
    fig.ellipse(hx + r * 0.45, hy + r * 0.15, r * 0.55, r * 0.7, m["void"], inner=False, flat=True)
    if p["eyes"]:
        c = look.get("eye", (160, 255, 220, 255))
        _glow_eyes(fig, [hx + r * 0.3, hx + r * 0.75], hy, c)


def _tree_head(fig, b, look, m, p, hx, hy, r, k):
    bark, leaf = m[look["bark"]], m[look["leaf"]]
    for ang, ln in ((-30, 1.8), (10, 2.1), (45, 1.6)):
        import math as _m
        ex = hx + _m.sin(_m.radians(ang)) * r * ln
        ey = hy - _m.cos(_m.radians(ang)) * r * ln
        fig.capsule((hx, hy - r * 0.5), (ex, ey), 0.9 * k, bark, r1=0.4)
        fig.ellipse(ex, ey - r * 0.2, r * 0.7, r * 0.55, leaf)
    fig.ellipse(hx, hy, r, r * 1.1, bark)
    if p["eyes"]:
        _glow_eyes(fig, [hx + r * 0.3, hx + r * 0.75], hy - r * 0.1, look.get("eye", (255, 190, 60, 255)))


def _knight_head(fig, b, look, m, p, hx, hy, r, k):
    helm = m[look["helm"]]
    fig.capsule((hx - r * 0.3, hy - r * 0.9), (hx - r * 1.6, hy - r * 0.2), 1.3 * k, m[look["plume"]], r1=0.5)
    fig.ellipse(hx, hy, r * 1.02, r * 1.05, helm)
    fig.line((hx + r * 0.1, hy - r * 0.05), (hx + r * 0.95, hy - r * 0.05), look.get("eye", (120, 230, 255, 255)), 1)


def _yeti_head(fig, b, look, m, p, hx, hy, r, k):
    fur = m[look["fur"]]
    fig.ellipse(hx - r * 0.1, hy - r * 0.1, r * 1.15, r * 1.1, fur)
    fig.ellipse(hx + r * 0.5, hy + r * 0.2, r * 0.55, r * 0.55, m[look["skin"]])
    fig.capsule((hx - r * 0.3, hy - r * 0.8), (hx - r * 0.9, hy - r * 1.5), 0.8 * k, m["bone"], r1=0.3)
    if p["eyes"]:
        _glow_eyes(fig, [hx + r * 0.6], hy, look.get("eye", (40, 30, 60, 255)))


HEADS = {"beast": _beast_head, "cyclops": _cyclops_head, "wraith": _wraith_head, "tree": _tree_head,
         "knight": _knight_head, "yeti": _yeti_head}
