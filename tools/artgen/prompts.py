"""Gamepad prompts: the face buttons in their diamond with the pressed one
lit, shoulder buttons, triggers, sticks, the pad's arrows and the select
button, in the light-on-dark look of the HUD. Beside them, one set per brand
of pad (Xbox, PlayStation, Nintendo) with that pad's own letters, symbols
and colours, so a prompt shows the button printed on the player's pad."""
import os

from pixels import Figure, write_png

FONT = {  # 3 x 5 pixel letters
    "L": ["x..", "x..", "x..", "x..", "xxx"], "R": ["xx.", "x.x", "xx.", "x.x", "x.x"],
    "1": [".x.", "xx.", ".x.", ".x.", "xxx"], "2": ["xx.", "..x", ".x.", "x..", "xxx"],
    "3": ["xx.", "..x", ".x.", "..x", "xx."], "?": ["xx.", "..x", ".x.", "...", ".x."],
    "A": [".x.", "x.x", "xxx", "x.x", "x.x"], "B": ["xx.", "x.x", "xx.", "x.x", "xx."],
    "X": ["x.x", "x.x", ".x.", "x.x", "x.x"], "Y": ["x.x", "x.x", ".x.", ".x.", ".x."],
    "S": [".xx", "x..", ".x.", "..x", "xx."], "T": ["xxx", ".x.", ".x.", ".x.", ".x."],
    "Z": ["xxx", "..x", ".x.", "x..", "xxx"], "-": ["...", "...", "xxx", "...", "..."],
}
LIGHT, DARK, EDGE, BACK = (240, 236, 220, 255), (60, 56, 72, 255), (18, 14, 24, 255), (36, 32, 44, 255)
FACE = {"Bottom": (90, 200, 90, 255), "Right": (220, 70, 60, 255), "Left": (70, 130, 230, 255), "Top": (240, 200, 60, 255)}


def text(f, s, x, y, c):
    for ch in s:
        for j, row in enumerate(FONT[ch]):
            for i, v in enumerate(row):
                if v == "x":
                    f.put(x + i, y + j, c)
        x += 4


def circle(f, cx, cy, r, fill, edge=EDGE):
    for y in range(f.h):
        for x in range(f.w):
            dd = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            if dd <= r:
                f.put(x, y, edge if dd > r - 1 else fill)


def box(f, x0, y0, x1, y1, fill, edge=EDGE, round_=True):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if round_ and x in (x0, x1) and y in (y0, y1):
                continue
            f.put(x, y, edge if x in (x0, x1) or y in (y0, y1) else fill)


def face(which):
    f = Figure(16, 16)
    spots = {"Top": (8, 3.5), "Bottom": (8, 12.5), "Left": (3.5, 8), "Right": (12.5, 8)}
    for name, (x, y) in spots.items():
        circle(f, x, y, 3.4, FACE[name] if name == which else DARK)
        if name == which:
            f.put(int(x) - 1, int(y) - 1, (255, 255, 255, 255))
    return f


def shoulder(label, trigger):
    f = Figure(16, 16)
    if trigger:
        box(f, 2, 1, 13, 14, BACK)
        box(f, 3, 2, 12, 6, LIGHT)
    else:
        box(f, 1, 4, 14, 12, BACK)
    x = 6 if len(label) == 1 else 3 if label[0] == "L" else 4
    text(f, label, x, 8 if trigger else 6, LIGHT)
    return f


def stick(label):
    f = Figure(16, 16)
    circle(f, 8, 8, 7.5, BACK)
    circle(f, 8, 8, 5, DARK)
    text(f, label, 7 if len(label) == 1 else 4, 6, LIGHT)
    return f


def dpad(which):
    f = Figure(16, 16)
    box(f, 5, 0, 10, 15, BACK, round_=False)
    box(f, 0, 5, 15, 10, BACK, round_=False)
    for x in range(6, 10):
        for y in range(1, 15):
            f.put(x, y, DARK)
    for y in range(6, 10):
        for x in range(1, 15):
            f.put(x, y, DARK)
    arm = {"Up": (6, 1, 9, 5), "Down": (6, 10, 9, 14), "Left": (1, 6, 5, 9), "Right": (10, 6, 14, 9)}[which]
    for y in range(arm[1], arm[3] + 1):
        for x in range(arm[0], arm[2] + 1):
            f.put(x, y, LIGHT)
    return f


def select():
    f = Figure(16, 16)
    box(f, 1, 4, 14, 11, BACK)
    for y in (6, 9):
        for x in range(4, 12):
            f.put(x, y, LIGHT)
    return f


def unassigned():
    f = Figure(16, 16)
    circle(f, 8, 8, 7.5, BACK, (120, 110, 130, 255))
    text(f, "?", 7, 5, LIGHT)
    return f


def lettered(label, fill, ink=LIGHT):
    """One round face button with its letter, as printed on Xbox and Nintendo pads."""
    f = Figure(16, 16)
    circle(f, 8, 8, 7.5, fill)
    text(f, label, 7, 6, ink)
    return f


def symbol(which):
    """A PlayStation face button: its symbol in its colour on a dark button."""
    f = Figure(16, 16)
    circle(f, 8, 8, 7.5, DARK)
    colour = PS_SYMBOL[which]
    if which == "Cross":
        for i in range(7):
            f.put(5 + i, 5 + i, colour)
            f.put(11 - i, 5 + i, colour)
    elif which == "Circle":
        for y in range(16):
            for x in range(16):
                dd = ((x + 0.5 - 8) ** 2 + (y + 0.5 - 8) ** 2) ** 0.5
                if 2.6 <= dd <= 3.9:
                    f.put(x, y, colour)
    elif which == "Square":
        for i in range(5, 12):
            for j in (5, 11):
                f.put(i, j, colour)
                f.put(j, i, colour)
    else:  # Triangle
        for y in range(4, 12):
            half = (y - 4) * 0.5
            for x in (round(8 - half) - 1, round(7 + half)):
                f.put(x, y, colour)
        for x in range(4, 12):
            f.put(x, 11, colour)
    return f


def view():
    """The Xbox View button: two overlapping windows."""
    f = Figure(16, 16)
    circle(f, 8, 8, 7.5, BACK)
    for x0, y0 in ((4, 5), (7, 8)):
        for i in range(6):
            for j in (0, 3):
                f.put(x0 + i, y0 + j, LIGHT)
        for j in range(4):
            f.put(x0, y0 + j, LIGHT)
            f.put(x0 + 5, y0 + j, LIGHT)
    return f


def share():
    """The PlayStation Share button: a small pill with three rays above."""
    f = Figure(16, 16)
    box(f, 4, 6, 11, 12, BACK)
    for x in (5, 8, 10):
        f.put(x, 3, LIGHT)
        f.put(x, 4, LIGHT)
    for y in range(8, 11):
        for x in range(6, 10):
            f.put(x, y, LIGHT)
    return f


def minus():
    f = Figure(16, 16)
    circle(f, 8, 8, 7.5, BACK)
    for x in range(4, 12):
        for y in (7, 8):
            f.put(x, y, LIGHT)
    return f


PS_SYMBOL = {"Cross": (120, 160, 240, 255), "Circle": (236, 84, 84, 255), "Square": (230, 130, 200, 255),
             "Triangle": (70, 210, 170, 255)}
XBOX_FACE = {"Bottom": ("A", FACE["Bottom"]), "Right": ("B", FACE["Right"]), "Left": ("X", FACE["Left"]),
             "Top": ("Y", FACE["Top"])}
NINTENDO_FACE = {"Bottom": "B", "Right": "A", "Left": "Y", "Top": "X"}
PS_FACE = {"Bottom": "Cross", "Right": "Circle", "Left": "Square", "Top": "Triangle"}


def brand_sets():
    """Name -> {picture name -> figure} for each brand of pad."""
    arrows = {"DPAD" + w: dpad(w) for w in ("Up", "Down", "Left", "Right")}
    xbox = {"FaceButton" + w: lettered(*XBOX_FACE[w]) for w in FACE}
    xbox.update({"L1": shoulder("LB", False), "R1": shoulder("RB", False), "L2": shoulder("LT", True),
                 "R2": shoulder("RT", True), "L3": stick("LS"), "R3": stick("RS"), "Select": view()})
    ps = {"FaceButton" + w: symbol(PS_FACE[w]) for w in FACE}
    ps.update({"L1": shoulder("L1", False), "R1": shoulder("R1", False), "L2": shoulder("L2", True),
               "R2": shoulder("R2", True), "L3": stick("L3"), "R3": stick("R3"), "Select": share()})
    nintendo = {"FaceButton" + w: lettered(NINTENDO_FACE[w], DARK) for w in FACE}
    nintendo.update({"L1": shoulder("L", False), "R1": shoulder("R", False), "L2": shoulder("ZL", True),
                     "R2": shoulder("ZR", True), "L3": stick("L"), "R3": stick("R"), "Select": minus()})
    for pics in (xbox, ps, nintendo):
        pics.update(arrows)
    return {"Xbox": xbox, "PlayStation": ps, "Nintendo": nintendo}


def make(assets):
    out = os.path.join(assets, "SPRITES", "UI", "ControllerInputs")
    os.makedirs(out, exist_ok=True)
    pics = {"FaceButton" + w: face(w) for w in FACE}
    pics.update({"L1": shoulder("L1", False), "R1": shoulder("R1", False), "L2": shoulder("L2", True),
                 "R2": shoulder("R2", True), "L3": stick("L3"), "R3": stick("R3"), "Select": select(),
                 "NotAssigned": unassigned()})
    pics.update({"DPAD" + w: dpad(w) for w in ("Up", "Down", "Left", "Right")})
    for name, f in pics.items():
        write_png(os.path.join(out, name + ".png"), f.w, f.h, f.rgba(outline=False))
    made = len(pics)
    for brand, brand_pics in brand_sets().items():
        os.makedirs(os.path.join(out, brand), exist_ok=True)
        for name, f in brand_pics.items():
            write_png(os.path.join(out, brand, name + ".png"), f.w, f.h, f.rgba(outline=False))
        made += len(brand_pics)
    return made
