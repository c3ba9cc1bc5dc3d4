"""Nine-slice frames of the menus and the HUD: each picture is 3 x 3 equal cells (8 art pixels, 4 for a bar's).  The game
draws the corners as they are, repeats the edge cells along the sides and the middle cell over the inside,
so any cell may carry its own pattern (an edge's must repeat every 8 pixels along its side)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "worldgen"))
from colours import light, shadow  # noqa: E402
from png import write_png  # noqa: E402

CELL = 8
OUTLINE = (10, 10, 18)
GOLD = (212, 168, 76)


def depth(x, y, radius, size):
    """How many pixels (x, y) lies inside the frame's outer edge, the corners rounded by `radius`."""
    cx = min(max(x, radius), size - 1 - radius)
    cy = min(max(y, radius), size - 1 - radius)
    if (cx, cy) != (x, y):
        return int(radius - math.hypot(x - cx, y - cy) + 0.5)
    return min(x, y, size - 1 - x, size - 1 - y)


def frame(rings, fill, radius=2, bevel=None, corner=None, cell=CELL):
    """A frame's (size, pixels).  rings: colours from the outer edge in; fill: the inside (RGBA).
    bevel: (ring index, lit colour, shaded colour) for a ring lit on the upper left.
    corner(x, y): an ornament's colour in the upper left corner cell (mirrored to the others) or None."""
    size = 3 * cell
    px = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            d = depth(x, y, radius, size)
            if d < 0:
                continue
            c = rings[d] if d < len(rings) else fill
            if bevel and d == bevel[0]:
                c = bevel[1] if x + y < size - 1 and min(x, y) <= d else bevel[2]
            if corner:
                mx = x if x < cell else size - 1 - x if x >= 2 * cell else None
                my = y if y < cell else size - 1 - y if y >= 2 * cell else None
                if mx is not None and my is not None:
                    c = corner(mx, my) or c
            if len(c) == 3:
                c = c + (255,)
            px[(y * size + x) * 4:(y * size + x) * 4 + 4] = bytes(c)
    return size, px


def rivet(at, colour):
    """A small lit stud at `at` in the corner cell."""
    x0, y0 = at

    def paint(x, y):
        if (x, y) == (x0, y0):
            return light(colour, 0.5)
        if (x, y) in ((x0 + 1, y0), (x0, y0 + 1)):
            return colour
        if (x, y) == (x0 + 1, y0 + 1):
            return shadow(colour, 0.35)
        return None
    return paint


def bracket(colour):
    """An L-shaped gold bracket with a jewel: the corner of a journal page."""
    def paint(x, y):
        if (x == 3 and 3 <= y <= 7) or (y == 3 and 3 <= x <= 7):
            return light(colour, 0.2) if x + y < 8 else colour
        if (x, y) in ((5, 5), (6, 5), (5, 6)):
            return (120, 200, 255) if (x, y) == (5, 5) else (58, 110, 200)
        return None
    return paint


def horns(colour):
    """Sharp gold points on the boss bar's corners."""
    def paint(x, y):
        if x + y <= 3 and x + y >= 2:
            return light(colour, 0.3) if x < y else colour
        return None
    return paint


def tick(colour):
    """A bold check mark over a clear 9 x 9: a gold stroke, lit along its top, in a dark outline."""
    def far(x, y, a, b):
        (ax, ay), (bx, by) = a, b
        t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
        return math.hypot(x - ax - t * (bx - ax), y - ay - t * (by - ay))
    stroke = [(1.5, 4.5), (3.5, 6.5), (7.5, 1.5)]
    px = bytearray(9 * 9 * 4)
    for y in range(9):
        for x in range(9):
            d = min(far(x + 0.5, y + 0.5, stroke[i], stroke[i + 1]) for i in range(2))
            dup = min(far(x + 0.5, y - 0.5, stroke[i], stroke[i + 1]) for i in range(2))
            if d < 1.05:
                c = light(colour, 0.4) if dup >= 1.05 else colour if d < 0.6 or y < 5 else shadow(colour, 0.3)
            elif d < 1.8:
                c = OUTLINE
            else:
                continue
            px[(y * 9 + x) * 4:(y * 9 + x) * 4 + 4] = bytes(c) + b"\xff"
    return 9, px


PANEL_FILL = (9, 10, 17, 220)
FRAMES = {
    "Panel": frame([OUTLINE, GOLD, shadow(GOLD, 0.5), OUTLINE], PANEL_FILL, 2, corner=rivet((4, 4), GOLD)),
    "JournalPage": frame([OUTLINE, GOLD, OUTLINE, (30, 30, 52, 235), shadow(GOLD, 0.35)], (14, 15, 28, 235), 3,
                         corner=bracket(GOLD)),
    "HudPanel": frame([OUTLINE + (200,), shadow(GOLD, 0.2) + (170,), (8, 9, 15, 170)], (8, 9, 15, 150), 2),
    "Button": frame([OUTLINE, (60, 64, 84), (24, 26, 38)], (23, 26, 38, 235), 1,
                    bevel=(1, (96, 102, 128), (44, 46, 62))),
    "ButtonHover": frame([OUTLINE, (110, 116, 146), (38, 41, 58)], (38, 41, 58, 242), 1,
                         bevel=(1, (150, 156, 186), (70, 74, 98))),
    "ButtonDown": frame([OUTLINE, shadow(GOLD, 0.45), (77, 59, 23)], (77, 59, 23, 242), 1,
                        bevel=(1, shadow(GOLD, 0.55), light(GOLD, 0.1))),
    "ButtonFocus": frame([OUTLINE, light(GOLD, 0.35), GOLD, (38, 41, 58)], (38, 41, 58, 242), 1,
                         corner=rivet((2, 2), light(GOLD, 0.2))),
    "Slot": frame([OUTLINE, light(GOLD, 0.25), shadow(GOLD, 0.3), OUTLINE], (13, 14, 20, 230), 2,
                  bevel=(1, light(GOLD, 0.35), shadow(GOLD, 0.1))),
    "SlotDim": frame([OUTLINE, (90, 94, 118), (50, 52, 68), OUTLINE], (13, 14, 20, 230), 2),
    "BossBar": frame([OUTLINE, GOLD, shadow(GOLD, 0.45), OUTLINE], (5, 5, 10, 217), 1, corner=horns(GOLD)),
    # the rim laid over a gauge's bar: its middle stays clear
    "Bar": frame([OUTLINE, (150, 140, 120), (70, 64, 58)], (0, 0, 0, 0), 1, cell=4,
                 bevel=(1, (196, 186, 160), (92, 84, 76))),
    # a mob's health bar: an outline and a lit rim round the bar, a soft shade just inside it
    "MobBar": frame([OUTLINE, (112, 100, 92), (0, 0, 0, 90)], (0, 0, 0, 0), 1, cell=4,
                    bevel=(1, (150, 136, 120), (60, 52, 50))),
    # a slider's groove, sunk into its row: shaded on the upper left
    "SliderTrack": frame([OUTLINE, (6, 6, 10, 235)], (0, 0, 0, 150), 1, cell=3,
                         bevel=(1, (4, 4, 8, 240), (58, 60, 78, 230))),
    "SliderKnob": frame([OUTLINE, (236, 232, 220), (178, 176, 170)], (178, 176, 170), 1, cell=3,
                        bevel=(1, (250, 248, 240), (112, 110, 116))),
    "SliderKnobFocus": frame([OUTLINE, light(GOLD, 0.4), GOLD], GOLD, 1, cell=3,
                             bevel=(1, light(GOLD, 0.5), shadow(GOLD, 0.35))),
    "CheckBox": frame([OUTLINE, (60, 64, 84), (4, 4, 8, 200)], (0, 0, 0, 153), 1, cell=5,
                      bevel=(1, (44, 46, 62), (96, 102, 128))),
    "CheckBoxFocus": frame([OUTLINE, GOLD, (4, 4, 8, 200)], (0, 0, 0, 153), 1, cell=5,
                           bevel=(1, shadow(GOLD, 0.3), light(GOLD, 0.35))),
    "CheckMark": tick(GOLD),
    "CheckMarkDim": tick((128, 128, 140)),
}

GLOBE = 101  # art pixels across: twice that on screen is the health globe's 196 plus its rim


def globe():
    """The health globe's gold rim and glass, drawn whole over the liquid: all but the rim and glints is clear."""
    px = bytearray(GLOBE * GLOBE * 4)
    c = (GLOBE - 1) / 2
    for y in range(GLOBE):
        for x in range(GLOBE):
            dx, dy = x - c, y - c
            d = c + 0.5 - math.hypot(dx, dy)  # pixels in from the outer edge
            if d < 0:
                continue
            lit = (-dx - dy) / (math.hypot(dx, dy) or 1)  # 1 on the upper left, -1 on the lower right
            colour = None
            if d < 1:
                colour = OUTLINE
            elif d < 3:
                colour = light(GOLD, 0.3) if lit > 0.35 else GOLD if lit > -0.35 else shadow(GOLD, 0.4)
                if d >= 2 and colour != shadow(GOLD, 0.4):
                    colour = GOLD if lit > 0.35 else shadow(GOLD, 0.2)
            elif d < 4:
                colour = OUTLINE + (200,)
            elif d < 5:
                colour = (0, 0, 0, 90)
            elif 6 <= d < 8 and lit > 0.55:
                colour = (255, 255, 255, 70 if d < 7 else 40)  # the glass's curve catching the light
            elif 5 <= d < 6 and lit < -0.6:
                colour = (255, 220, 200, 45)  # light through the liquid on the far side
            if colour is None:
                # one bright glint high on the left
                gx, gy = x - c * 0.55, y - c * 0.45
                if gx * gx + 2 * gy * gy <= 6:
                    colour = (255, 255, 255, 150 if gx * gx + 2 * gy * gy <= 2 else 80)
            if colour:
                if len(colour) == 3:
                    colour = colour + (255,)
                px[(y * GLOBE + x) * 4:(y * GLOBE + x) * 4 + 4] = bytes(colour)
    return px


def make(assets):
    folder = os.path.join(assets, "SPRITES", "UI", "Frames")
    os.makedirs(folder, exist_ok=True)
    for name, (size, px) in FRAMES.items():
        write_png(os.path.join(folder, name + ".png"), size, size, px)
    write_png(os.path.join(folder, "Globe.png"), GLOBE, GLOBE, globe())
    return len(FRAMES) + 1
