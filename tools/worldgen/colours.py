"""Colour helpers shared by the world's pictures: shades with a hue shift (shadows cooler, lights warmer)."""


def clamp(v):
    return max(0, min(255, int(round(v))))


def mix(a, b, t):
    return tuple(clamp(a[i] + (b[i] - a[i]) * t) for i in range(3))


def shadow(c, k=0.25):
    """Darker and a little cooler."""
    d = tuple(v * (1 - k) for v in c[:3])
    return mix(d, (d[0] * 0.8, d[1] * 0.9, d[2] * 1.15 + 8), 0.5)


def light(c, k=0.2):
    """Lighter and a little warmer."""
    return mix(c, (255, 244, 214), k)


def ramp(c):
    """Four shades of one material: deep shadow, shadow, body, lit."""
    return shadow(c, 0.4), shadow(c, 0.2), c, light(c, 0.22)
