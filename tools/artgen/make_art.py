#!/usr/bin/env python3
"""Draws every picture of the game into assets/: figure sheets, icons, props,
effects and the frames of menus and the HUD.  Deterministic: running it again gives the same
files byte for byte.  Usage: make_art.py [--only KIND ...] [assets dir]"""
import argparse
import json
import os

import beasts
import frames
import heroes
import humanoid
import icons
import mobs
import objects
import portraits
import prompts
import ramps
import sheets

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))


def make_heroes(assets):
    fw, fh, base = 64, 64, 62
    for name, hero in heroes.HEROES.items():
        mats = ramps.materials(hero["mats"])
        look, k = hero["look"], hero.get("k", 1.0)

        def render(fig, pose):
            humanoid.draw(fig, pose, look, mats, fw // 2, base, k)

        tex, n = sheets.build(assets, hero["prefab"], heroes.TRACKS[name](), render, fw, fh, base)
        print("%-48s %3d frames" % (tex, n))


def make_mobs(assets, only=None):
    for name, mob in mobs.MOBS.items():
        if only and name not in only:
            continue
        mats = ramps.materials(mob["mats"])
        look, k = dict(mob.get("look", {})), mob["k"]
        with open(os.path.join(assets, mob["prefab"] + ".json")) as f:
            prefab = json.load(f)
        if mob["plan"] == "humanoid":
            fh = int(34 * k * 1.5) + 6
            fw = int(34 * k * 2.0) + 8
            base = fh - 2
            tracks = mobs.humanoid_tracks(mob, prefab)

            def render(fig, pose, look=look, mats=mats, fw=fw, base=base, k=k):
                fig.grain = 0.1 if k >= 2 else 0.0
                humanoid.draw(fig, pose, look, mats, fw // 2, base, k)
        else:
            fw, fh = mob["frame"]
            fly = mob.get("fly")
            base = fh // 2 if fly else fh - 2
            tracks = mobs.beast_tracks(mob, prefab)
            plan = beasts.PLANS[mob["plan"]]

            def render(fig, pose, plan=plan, look=look, mats=mats, fw=fw, base=base, k=k):
                fig.grain = 0.1 if k >= 2 else 0.0
                plan(fig, pose, mats, fw / 2, base, k, look)
        tex = mob.get("texture", "SPRITES/CHARACTERS/MOBS/%s.png" % name)
        tex, n = sheets.build(assets, mob["prefab"], tracks, render, fw, fh, base, mob["outline"], texture=tex)
        print("%-48s %3d frames %dx%d" % (tex, n, fw, fh))


def make_icons(assets):
    n = icons.make(assets) + portraits.make(assets) + prompts.make(assets)
    print("%d icons, portraits and prompts" % n)


def make_objects(assets):
    print("%d carrier, effect and prop pictures" % objects.make(assets))


def make_frames(assets):
    print("%d menu and HUD frames" % frames.make(assets))


KINDS = {"heroes": make_heroes, "mobs": make_mobs, "icons": make_icons, "objects": make_objects,
         "frames": make_frames}


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("assets", nargs="?", default=DEFAULT_ASSETS)
    ap.add_argument("--only", action="append", choices=sorted(KINDS))
    a = ap.parse_args()
    for kind in a.only or KINDS:
        KINDS[kind](a.assets)


if __name__ == "__main__":
    main()
