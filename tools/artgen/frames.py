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
}


def make(assets):
    folder = os.path.join(assets, "SPRITES", "UI", "Frames")
    os.makedirs(folder, exist_ok=True)
    for name, (size, px) in FRAMES.items():
        write_png(os.path.join(folder, name + ".png"), size, size, px)
    return len(FRAMES)
