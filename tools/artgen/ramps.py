"""Colour ramps: each material is a few shades of one colour whose hue drifts
cooler in the shadows and warmer in the lights, as hand-picked pixel-art
palettes do, rather than the same hue made darker."""
import colorsys

WARM, COOL = 0.12, 0.68   # hues the lights and the shadows lean toward


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def _toward(hue, target, amount):
    d = ((target - hue + 0.5) % 1.0) - 0.5
    return (hue + d * amount) % 1.0


def ramp(base, shades=5):
    """Shades from the deepest (index 0, also the inner line) to the highlight."""
    r, g, b = (c / 255.0 for c in hex_rgb(base))
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    steps = {5: (-2, -1, 0, 1, 2), 4: (-2, -1, 0, 1), 3: (-1, 0, 1)}[shades]
    out = []
    for k in steps:
        if k < 0:
            hh = _toward(h, COOL, 0.07 * -k)
            ss = min(1.0, s * (1 + 0.06 * -k) + 0.03 * -k)
            vv = v * (1 - 0.21 * -k)
        elif k > 0:
            hh = _toward(h, WARM, 0.06 * k)
            ss = s * (1 - 0.13 * k)
            vv = min(1.0, v + (1 - v) * 0.28 * k + 0.05 * k)
        else:
            hh, ss, vv = h, s, v
        rr, gg, bb = colorsys.hsv_to_rgb(hh, max(0.0, ss), max(0.0, vv))
        out.append((round(rr * 255), round(gg * 255), round(bb * 255), 255))
    return out


def materials(table):
    """{name: "#rrggbb"} to {name: ramp}; a list value is taken as the ramp itself."""
    out = {}
    for name, base in table.items():
        out[name] = [hex_rgb(c) + (255,) for c in base] if isinstance(base, list) else ramp(base)
    return out
