"""Figures that are not people: crawling bugs and beasts, winged things and
floating eyes and constructs.  Each is drawn from a pose of a few numbers:
the cycle phase `t` (walking, flapping), the attack `atk` (-1 wound up .. 1
struck), `hurt`, `dead` (0..1) and `fade`."""
import math

from rig import d


def crawler(fig, pose, m, cx, base, k, look):
    """A beetle: a domed shell on six legs, mandibles forward."""
    t, atk, dead = pose.get("t", 0), pose.get("atk", 0), pose.get("dead", 0)
    lift = 2 * k * max(0, -atk) - 1 * k * dead
    bx, by = cx - 1 * k * max(0, -atk) + 3 * k * max(0, atk), base - 5.5 * k - lift * 0.3 + 3 * k * dead
    for i, off in enumerate((-5, 0, 5)):
        ph = t * 2 * math.pi + i * 2.1
        for side, bias in ((-1, -1), (1, 0)):
            sw = math.sin(ph + (0 if side > 0 else math.pi)) * 2.2 * k
            hip = (bx + off * k * 0.9, by + 1 * k)
            knee = (hip[0] + sw + 2 * k * side * 0.3, hip[1] - 2 * k + dead * 3 * k)
            foot = (knee[0] + sw * 0.6 + off * 0.2, base - 0.5 - dead * 2 * k)
            fig.capsule(hip, knee, 0.8 * k, m["leg"], bias=bias)
            fig.capsule(knee, foot, 0.7 * k, m["leg"], r1=0.4, bias=bias)
    head = (bx + 8.5 * k, by + 1.2 * k - 1.5 * k * atk)
    jaw = 18 * (1 - abs(atk)) + 25 * max(0, -atk)
    for s in (-1, 1):
        a = 90 + s * jaw
        dd = d(a)
        fig.capsule(head, (head[0] + dd[0] * 4.5 * k, head[1] + dd[1] * 2.5 * k + s * 1.2 * k), 0.8 * k, m["jaw"], r1=0.3)
    fig.ellipse(head[0], head[1], 3 * k, 2.6 * k, m["shell"], bias=-1)
    fig.ellipse(bx, by - 1.5 * k, 8.5 * k, 5.2 * k, m["shell"])
    fig.line((bx - 1 * k, by - 6.2 * k), (bx + 0.5 * k, by + 2.5 * k), m["shell"][0])
    if not dead:
        fig.put(int(head[0] + 1.6 * k), int(head[1] - 0.6 * k), look.get("eye", (255, 220, 90, 255)))


def quillbeast(fig, pose, m, cx, base, k, look):
    """A low beast under a crest of quills, which it bristles to throw."""
    t, atk, dead = pose.get("t", 0), pose.get("atk", 0), pose.get("dead", 0)
    spike = 1 + 0.5 * max(0, pose.get("bristle", 0))
    bx, by = cx + 2 * k * max(0, atk), base - 6.5 * k + 3 * k * dead
    legs = ((-5, -1), (5, -1), (-4, 0), (6, 0))
    for i, (ox, bias) in enumerate(legs):
        sw = math.sin(t * 2 * math.pi + i * math.pi / 2 * (1 + (i % 2))) * 2 * k
        fig.capsule((bx + ox * k, by + 2 * k), (bx + ox * k + sw, base - 1 * k), 1.2 * k, m["fur"], r1=1.0 * k, bias=bias)
    for i in range(8):
        a = 200 - i * 14 + 8 * max(0, -atk)       # fanned back along the spine
        dd = d(a)
        root = (bx - 6 * k + i * 1.4 * k, by - 2.5 * k - math.sin(i / 7 * math.pi) * 2 * k)
        ln = (5 + 2.5 * math.sin(i / 7 * math.pi)) * k * spike
        tip = (root[0] + dd[0] * ln, root[1] + dd[1] * ln)
        fig.capsule(root, tip, 0.9 * k, m["quill"], r1=0.3, bias=-1 if i % 2 else 0)
    fig.ellipse(bx, by, 8.5 * k, 5 * k, m["fur"])
    hx, hy = bx + 8 * k, by + 0.5 * k - 1.5 * k * atk
    fig.ellipse(hx, hy, 3.6 * k, 3 * k, m["fur"])
    fig.ellipse(hx + 2.6 * k, hy + 0.8 * k, 1.6 * k, 1.2 * k, m["snout"])
    if not dead:
        fig.put(int(hx + 1 * k), int(hy - 1 * k), look.get("eye", (255, 90, 40, 255)))


def tortusk(fig, pose, m, cx, base, k, look):
    """A great tusked tortoise: a mossy shell, stumpy legs and a heavy head."""
    t, atk, dead = pose.get("t", 0), pose.get("atk", 0), pose.get("dead", 0)
    rear = max(0, -atk) * 5 * k
    bx, by = cx - 4 * k, base - 11 * k + 4 * k * dead
    for i, (ox, bias) in enumerate(((-10, -1), (8, -1), (-7, 0), (11, 0))):
        sw = math.sin(t * 2 * math.pi + i * math.pi) * 2.5 * k
        front = ox > 0
        top = (bx + ox * k, by + 4 * k - (rear if front else 0))
        foot = (bx + ox * k + sw, base - 2 * k - (rear * 1.2 if front else 0))
        fig.capsule(top, foot, 3 * k, m["skin"], r1=2.8 * k, bias=bias)
        fig.ellipse(foot[0] + 0.5 * k, foot[1] + 0.8 * k, 3.2 * k, 1.6 * k, m["skin"], bias=bias - 1)
    hx, hy = bx + 17 * k + 3 * k * max(0, atk), by + 1 * k - rear * 0.8 + 3 * k * max(0, atk)
    fig.capsule((bx + 10 * k, by + 1 * k - rear * 0.5), (hx, hy), 3.5 * k, m["skin"])
    fig.ellipse(hx, hy, 5 * k, 4.2 * k, m["skin"])
    fig.capsule((hx + 2 * k, hy + 2.5 * k), (hx + 6 * k, hy - 1 * k), 1.3 * k, m["bone"], r1=0.5)
    fig.ellipse(bx, by - 3 * k - rear * 0.3, 15 * k, 9 * k, m["shell"])
    for i in range(4):
        fig.ellipse(bx - 9 * k + i * 6 * k, by - 6 * k - rear * 0.3 - (1 - abs(i - 1.5) / 1.5) * 3 * k, 2.6 * k, 2 * k,
                    m["plate"], inner=False)
    fig.ellipse(bx - 1 * k, by - 10.5 * k - rear * 0.3, 8 * k, 2.2 * k, m["moss"])
    fig.line((bx - 15 * k, by + 3 * k), (bx + 15 * k, by + 3 * k), m["shell"][0])
    if not dead:
        fig.put(int(hx + 1.5 * k), int(hy - 1.5 * k), look.get("eye", (255, 230, 120, 255)))


def hornet(fig, pose, m, cx, cy, k, look):
    """A wasp in the air: a striped abdomen hung back under buzzing wings, the sting curled forward to strike."""
    t, atk, dead = pose.get("t", 0), pose.get("atk", 0), pose.get("dead", 0)
    flap = math.sin(t * 2 * math.pi)
    by = cy + 0.8 * k * flap + 4 * k * dead
    curl = max(0, atk) + 0.4 * max(0, -atk)
    for side, bias in ((-1, -1), (1, 0)):
        wing = [c[:3] + (150,) for c in m["wing"]]   # a blur of beating wings, the sky shows through
        fig.ellipse(cx - 2.5 * k + side * 0.8 * k, by - 4 * k - flap * 1.6 * k * (1 if side > 0 else 0.6), 4.6 * k,
                    1.7 * k, wing, bias=bias, inner=False)
    ac = (cx - 5.5 * k, by + 2 * k + 1.5 * k * curl)
    fig.ellipse(ac[0], ac[1], 5 * k, 3.4 * k, m["body"])
    for i in (-1, 1):
        fig.line((ac[0] + i * 1.7 * k, ac[1] - 3 * k), (ac[0] + i * 1.7 * k + 0.6 * k, ac[1] + 3 * k), m["stripe"][1],
                 max(1, int(k)))
    sting = (ac[0] - 5 * k + 6 * k * curl, ac[1] + 2 * k + 3 * k * curl)
    fig.capsule((ac[0] - 3.5 * k, ac[1] + 1 * k), sting, 1.0 * k, m["stripe"], r1=0.3)
    fig.ellipse(cx, by, 3.2 * k, 2.8 * k, m["stripe"])
    head = (cx + 4 * k, by - 0.6 * k)
    fig.ellipse(head[0], head[1], 2.6 * k, 2.4 * k, m["body"])
    for s in (-1, 1):
        fig.capsule((cx + 0.5 * k, by + 2 * k), (cx + 0.5 * k + s * 1.4 * k, by + 4.6 * k), 0.5 * k, m["stripe"], r1=0.3)
    fig.capsule((head[0] + 1 * k, head[1] - 2 * k), (head[0] + 3 * k, head[1] - 4 * k), 0.4 * k, m["stripe"], r1=0.3)
    if look.get("crown"):
        for i in range(3):
            fig.capsule((head[0] - 1.2 * k + i * 1.1 * k, head[1] - 2 * k), (head[0] - 1.4 * k + i * 1.4 * k, head[1] - 4.4 * k),
                        0.6 * k, m["crown"], r1=0.3)
    if not dead:
        fig.put(int(head[0] + 1.2 * k), int(head[1] - 0.6 * k), look.get("eye", (255, 60, 40, 255)))


def queen(fig, pose, m, cx, cy, k, look):
    """The Hive Queen upright: crowned head over broad wings, a long banded abdomen hanging to a curled sting."""
    t, atk, dead = pose.get("t", 0), pose.get("atk", 0), pose.get("dead", 0)
    flap = math.sin(t * 2 * math.pi)
    by = cy + 0.8 * k * flap + 4 * k * dead
    curl = max(0, atk) + 0.4 * max(0, -atk)
    wing = [c[:3] + (150,) for c in m["wing"]]
    for sx, bias in ((-1, -1), (1, 0)):
        fig.ellipse(cx + sx * 4.5 * k, by - 7.5 * k - flap * 1.5 * k, 2.6 * k, 6 * k, wing, bias=bias, inner=False)
        fig.ellipse(cx + sx * 3.5 * k, by - 2.5 * k + flap * 0.8 * k, 2 * k, 4 * k, wing, bias=bias - 1, inner=False)
    ab = (cx - 0.5 * k + 1.5 * k * curl, by + 5 * k)
    fig.ellipse(ab[0], ab[1], 4.2 * k, 6.5 * k, m["body"])
    for i in (-1, 1, 3):
        y = ab[1] + i * 1.8 * k
        half = 4.2 * k * math.sqrt(max(0.0, 1 - ((y - ab[1]) / (6.5 * k)) ** 2))
        fig.line((ab[0] - half + 1, y), (ab[0] + half - 1, y), m["stripe"][1], max(1, int(k)))
    fig.capsule((ab[0], ab[1] + 6 * k), (ab[0] + 3 * k * curl + 1 * k, ab[1] + 9 * k), 1.0 * k, m["stripe"], r1=0.3)
    for sx in (-1, 1):
        fig.capsule((cx + sx * 1.5 * k, by - 1 * k), (cx + sx * 4.5 * k, by + 2 * k), 0.6 * k, m["stripe"], r1=0.35)
    fig.ellipse(cx, by - 3 * k, 3.4 * k, 3.2 * k, m["stripe"])
    head = (cx + 0.8 * k, by - 8 * k)
    fig.ellipse(head[0], head[1], 2.8 * k, 2.6 * k, m["body"])
    for i in range(5):
        x = head[0] - 2 * k + i * 1 * k
        fig.capsule((x, head[1] - 2 * k), (x + 0.2 * k, head[1] - (4.2 if i % 2 == 0 else 3.2) * k), 0.5 * k, m["crown"], r1=0.3)
    if not dead:
        for ex in (-0.9, 1.2):
            fig.put(int(head[0] + ex * k), int(head[1] - 0.3 * k), look.get("eye", (255, 60, 40, 255)))


def vulture(fig, pose, m, cx, cy, k, look):
    """A carrion bird: broad ragged wings, a bald head on a crooked neck."""
    t, atk, dead = pose.get("t", 0), pose.get("atk", 0), pose.get("dead", 0)
    flap = math.sin(t * 2 * math.pi)
    by = cy + 2 * k + flap * 1.2 * k + 4 * k * dead
    for side, bias in ((-1, -1), (1, 0)):
        lift = (5 + 5 * flap) * k * (1 if side > 0 else 0.8)
        off = -2 * k if side < 0 else 0
        pts = [(cx - 5 * k + off, by - 1 * k), (cx + 3 * k + off, by - 1 * k), (cx - 1 * k + off, by - 2 * k - lift),
               (cx - 7 * k + off, by - 1.5 * k - lift * 1.1), (cx - 13 * k + off, by - lift * 0.6)]
        fig.polygon(pts, m["wing"], bias=bias)
        for i in range(3):
            x = cx - 12 * k + off + i * 2.2 * k
            fig.put(int(x), int(by - lift * 0.6 + 1 + i), m["wing"][0])
    fig.ellipse(cx - 1 * k, by, 6.5 * k, 3.2 * k, m["body"])
    fig.polygon([(cx - 6 * k, by - 1 * k), (cx - 11 * k, by + 1.5 * k), (cx - 6 * k, by + 2 * k)], m["wing"], bias=-1)
    neck = (cx + 7 * k + 2 * k * max(0, atk), by - 2 * k + 3 * k * max(0, atk))
    fig.ellipse(cx + 3.5 * k, by - 1 * k, 2.4 * k, 1.8 * k, m["ruff"])
    fig.capsule((cx + 4 * k, by - 1 * k), neck, 1.1 * k, m["skin"])
    fig.ellipse(neck[0], neck[1] - 0.5 * k, 2.1 * k, 1.7 * k, m["skin"])
    fig.polygon([(neck[0] + 1.2 * k, neck[1] - 1.4 * k), (neck[0] + 4.2 * k, neck[1] - 0.2 * k),
                 (neck[0] + 1.2 * k, neck[1] + 0.6 * k)], m["beak"], bevel=False)
    for s in (-1, 1):
        fig.capsule((cx, by + 2.5 * k), (cx + s * 1.5 * k + 1 * k, by + 5 * k), 0.6 * k, m["beak"], r1=0.4)
    if not dead:
        fig.put(int(neck[0] + 0.5 * k), int(neck[1] - 1.2 * k), (255, 200, 60, 255))


def eye(fig, pose, m, cx, cy, k, look):
    """A floating eye: a fleshy ball, a staring iris, stalks or a shell."""
    t, atk, dead = pose.get("t", 0), pose.get("atk", 0), pose.get("dead", 0)
    bob = math.sin(t * 2 * math.pi) * 1.2 * k
    y = cy + bob + 3 * k * dead
    kind = look["eye_kind"]
    r = 9 * k
    if kind == "beholder":
        for i in range(5):
            a = -70 + i * 35 + math.sin(t * 2 * math.pi + i) * 8
            dd = d(180 - a)
            tip = (cx - dd[0] * r * 1.6, y - abs(dd[1]) * r * 1.5)
            fig.capsule((cx - dd[0] * r * 0.6, y - abs(dd[1]) * r * 0.6), tip, 1.0 * k, m["body"], r1=0.7 * k, bias=-1)
            fig.ellipse(tip[0], tip[1], 1.6 * k, 1.6 * k, m["eyewhite"], inner=False)
            fig.put(int(tip[0] + 0.5), int(tip[1]), m["iris"][1])
        fig.ellipse(cx, y, r, r, m["body"])
        fig.polygon([(cx + 2 * k, y + 5 * k), (cx + 7 * k, y + 4 * k), (cx + 6 * k, y + 7 * k)], m["body"], bias=-1)
    elif kind == "constructor":
        r = 8 * k
        fig.polygon([(cx - r, y - r), (cx + r, y - r), (cx + r, y + r), (cx - r, y + r)], m["stone"])
        fig.polygon([(cx - r + 2 * k, y - r - 2 * k), (cx + r - 2 * k, y - r - 2 * k), (cx + r - 3 * k, y - r + 1),
                     (cx - r + 3 * k, y - r + 1)], m["stone"], bias=1)
        for i in (-1, 1):
            fig.line((cx + i * r * 0.55, y - r + 2 * k), (cx + i * r * 0.55, y + r - 2 * k), m["rune"][3])
        r = 4 * k
    elif kind == "guardian":
        spin = t * 360
        for i in range(6):
            a = spin / 3 + i * 60
            dd = d(a)
            fig.ellipse(cx + dd[0] * 11 * k, y + dd[1] * 11 * k, 2.6 * k, 2.6 * k, m["stone"])
        fig.ellipse(cx, y, 7 * k, 7 * k, m["stone"])
        r = 5 * k
    glare = 1 + 0.25 * max(0, -atk)
    if not dead:
        fig.ellipse(cx + 1.5 * k, y - 0.5 * k, r * 0.62, r * 0.62 * (0.4 if pose.get("blink") else 1), m["eyewhite"],
                    inner=False)
        fig.ellipse(cx + 2.6 * k + 1.5 * k * max(0, atk), y - 0.5 * k, r * 0.3 * glare, r * 0.34 * glare, m["iris"],
                    inner=False)
        fig.put(int(cx + 2.8 * k), int(y - 1.8 * k), (255, 255, 255, 255))
    else:
        fig.line((cx - r * 0.3, y), (cx + r * 0.7, y), m["body" if "body" in m else "stone"][0])


def wisp(fig, pose, m, cx, cy, k, look):
    """The Willow Wisp: a blossom spirit, petals circling a bright heart."""
    t, atk, dead = pose.get("t", 0), pose.get("atk", 0), pose.get("dead", 0)
    y = cy + math.sin(t * 2 * math.pi) * 2 * k + 6 * k * dead
    open_ = 1 + 0.35 * max(0, -atk) + 0.2 * max(0, atk)
    for i in range(7):
        a = t * 51 + i * 360 / 7
        dd = d(a)
        px, py = cx + dd[0] * 12 * k * open_, y + dd[1] * 12 * k * open_
        fig.ellipse(px, py, 4.5 * k, 3 * k, m["petal"], bias=-1 if dd[1] > 0 else 0)
    fig.capsule((cx, y + 6 * k), (cx - 3 * k, y + 22 * k), 2 * k, m["stem"], r1=0.5, bias=-1)
    fig.ellipse(cx, y, 8 * k, 8 * k, m["heart"])
    fig.ellipse(cx - 1.5 * k, y - 1.5 * k, 4 * k, 4 * k, m["core"], inner=False)
    if not dead:
        for ex in (cx + 1 * k, cx + 4 * k):
            fig.put(int(ex), int(y - 0.5 * k), (60, 20, 50, 255))


PLANS = {"queen": queen, "crawler": crawler, "quillbeast": quillbeast, "tortusk": tortusk, "hornet": hornet, "vulture": vulture,
         "eye": eye, "wisp": wisp}


def dummy(fig, pose, m, cx, base, k, look):
    """The training dummy: a straw sack on a post, a painted target on its chest."""
    hurt, dead = pose.get("hurt", 0), pose.get("dead", 0)
    lean = 2 * k * hurt
    fig.capsule((cx, base - 1), (cx, base - 14 * k), 1.4 * k, m["wood"])
    fig.capsule((cx - 7 * k, base - 1), (cx + 7 * k, base - 1), 1.2 * k, m["wood"], bias=-1)
    if dead:
        fig.ellipse(cx + 4 * k, base - 3 * k, 7 * k, 3 * k, m["straw"])
        return
    top = (cx + lean, base - 27 * k)
    fig.capsule((cx - 8 * k + lean * 0.8, base - 22 * k), (cx + 8 * k + lean * 0.8, base - 22 * k), 1.2 * k, m["wood"], bias=-1)
    fig.ellipse(cx + lean * 0.6, base - 17 * k, 6 * k, 8 * k, m["straw"])
    fig.ellipse(top[0], top[1], 4 * k, 4 * k, m["straw"])
    fig.line((cx - 5 * k + lean * 0.6, base - 12 * k), (cx + 5 * k + lean * 0.6, base - 12 * k), m["rope"][2], max(1, int(k)))
    fig.ellipse(cx + 1 * k + lean * 0.6, base - 18 * k, 2.8 * k, 2.8 * k, m["paint"], inner=False)
    fig.ellipse(cx + 1 * k + lean * 0.6, base - 18 * k, 1.2 * k, 1.2 * k, m["straw"], inner=False, flat=True)


PLANS["dummy"] = dummy
