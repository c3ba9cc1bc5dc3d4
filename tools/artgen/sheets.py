"""Turns pose tracks into a sheet: one PNG of frames and, beside it, the JSON
layout the game reads (drawn size, foot offset, grid, each animation's frame
times, placed so the key-frame calls of the prefab fall on the pose made for
them)."""
import json
import os

from pixels import Figure, Sheet

SCALE = 3   # screen pixels per art pixel at 1920 x 1080


def key_time(prefab_anim, when):
    """A track time: a fraction of the length, or "@Call+0.02"."""
    length = prefab_anim.get("length", 1.0)
    if isinstance(when, (int, float)):
        return when * length
    name, off = when[1:], 0.0
    for sign in ("+", "-"):
        if sign in name:
            name, o = name.split(sign, 1)
            off = float(o) * (1 if sign == "+" else -1)
    for k in prefab_anim.get("keys", []):
        if k.get("call") == name:
            return k.get("time", 0.0) + off
    raise KeyError("no key frame calls %s" % name)


def post(fig, pose):
    """Whole-frame touches after drawing: fading out, tumbling, spinning."""
    fade = int(round(pose.get("fade", 0)))
    if fade:
        keep = {1: lambda x, y: (x + y) % 4 != 0, 2: lambda x, y: (x + y) % 2 == 0,
                3: lambda x, y: (x % 2 == 0 and y % 2 == 0)}[min(3, fade)]
        for y in range(fig.h):
            for x in range(fig.w):
                if not keep(x, y):
                    fig.col[y * fig.w + x] = None
    return fig


def rotate_quarter(rgba, w, h, turns, pivot):
    """Exact quarter turns of a frame about a pixel (a tumbling roll)."""
    out = bytearray(len(rgba))
    px, py = pivot
    for y in range(h):
        for x in range(w):
            dx, dy = x - px, y - py
            for _ in range(turns % 4):
                dx, dy = -dy, dx
            sx, sy = px + dx, py + dy
            if 0 <= sx < w and 0 <= sy < h:
                i, j = (y * w + x) * 4, (sy * w + sx) * 4
                out[i:i + 4] = rgba[j:j + 4]
    return out


def mirror(rgba, w, h):
    out = bytearray(len(rgba))
    for y in range(h):
        for x in range(w):
            i, j = (y * w + x) * 4, (y * w + (w - 1 - x)) * 4
            out[i:i + 4] = rgba[j:j + 4]
    return out


def build(asset_dir, prefab_path, tracks, render, fw, fh, base, outline=(22, 14, 26, 255), columns=8, texture=None):
    """render(fig, pose) draws one pose; tracks: {animation: [(time, pose)]}."""
    with open(os.path.join(asset_dir, prefab_path + ".json")) as f:
        prefab = json.load(f)
    texture = texture or prefab["sprite"]["texture"]
    sheet = Sheet(fw, fh, columns)
    layout = {}
    seen = {}
    for name, anim in prefab.get("animations", {}).items():
        track = tracks.get(name)
        if not track:
            raise KeyError("%s: no poses for the animation %s" % (prefab_path, name))
        length = anim.get("length", 1.0)
        frames = {}
        for when, pose in track:
            t = round(max(0.0, min(length - 1e-3, key_time(anim, when))), 3)
            fig = Figure(fw, fh, outline)
            render(fig, pose)
            post(fig, pose)
            rgba = fig.rgba()
            if pose.get("roll") is not None:
                rgba = rotate_quarter(rgba, fw, fh, pose["roll"], (fw // 2, base - 6))
            if pose.get("spin") in (1, 3):
                rgba = mirror(rgba, fw, fh)
            key = bytes(rgba)
            if key not in seen:
                seen[key] = sheet.add(rgba)
            frames[t] = seen[key]
        layout[name] = sorted(frames.items())
    cols, rows = sheet.save(os.path.join(asset_dir, texture))
    figure = opaque_size(sheet.frames[layout["Idle"][0][1]] if "Idle" in layout else sheet.frames[0], fw, fh)
    write_layout(os.path.join(asset_dir, texture[:-4] + ".json"), fw, fh, base, cols, rows, layout, figure)
    return texture, len(sheet.frames)


def opaque_size(rgba, w, h):
    """Width and height on screen of what a frame shows."""
    xs, ys = [], []
    for y in range(h):
        for x in range(w):
            if rgba[(y * w + x) * 4 + 3]:
                xs.append(x)
                ys.append(y)
    return [(max(xs) - min(xs) + 1) * SCALE, (max(ys) - min(ys) + 1) * SCALE] if xs else [0, 0]


def write_layout(path, fw, fh, base, cols, rows, layout, figure):
    sprite = {"size": [fw * SCALE, fh * SCALE], "offset": [0, -(base - fh / 2) * SCALE], "hframes": cols, "vframes": rows}
    if sprite["offset"][1] == int(sprite["offset"][1]):
        sprite["offset"][1] = int(sprite["offset"][1])
    lines = ['{', '  "class": "SpriteSheet",', '  "sprite": %s,' % json.dumps(sprite),
             '  "figure": %s,' % json.dumps(figure), '  "animations": {']
    items = list(layout.items())
    for i, (name, frames) in enumerate(items):
        fr = ", ".join("[%s, %d]" % (_num(t), n) for t, n in frames)
        lines.append('    %s: {"frames": [%s]}%s' % (json.dumps(name), fr, "," if i < len(items) - 1 else ""))
    lines += ['  }', '}']
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def _num(t):
    s = ("%.3f" % t).rstrip("0").rstrip(".")
    return s if s else "0"
