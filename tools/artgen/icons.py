"""Icons as data: each picture is a glyph (or a few) in two colours, on the
backing its family uses.  Items and relics stand free for their slot's
frame; mutations sit on a sickly disc (they strengthen the enemy), buffs on
a ring coloured good or bad, skills on a tile of their hero's colour."""
import os

import glyphs
import ramps
from pixels import Figure, write_png

C = {  # named colours of the icon palette
    "steel": "#c4ccd8", "iron": "#7c8694", "wood": "#8a5a30", "leather": "#8a5a34", "gold": "#f0c040",
    "brass": "#c8963a", "bone": "#e8dcc0", "red": "#d0342c", "blood": "#a01c28", "green": "#4cb04a",
    "jade": "#3ac08a", "blue": "#3a7ae0", "azure": "#48b8ff", "ice": "#a8e0ff", "white": "#f0f0f0",
    "violet": "#9a5ad8", "purple": "#6a3aa0", "orange": "#f08a2a", "fire": "#ff7a1a", "yellow": "#ffe060",
    "ecto": "#8af0a0", "amber": "#e8a030", "cloth": "#d0702c", "dark": "#3a3448", "brown": "#6a4424",
    "pink": "#e878a8", "sand": "#dcc48c", "forest": "#3a8a3e", "grey": "#9098a4", "black": "#2a2430",
    "sick": "#a0c040", "teal": "#3aa8a0",
}

ITEMS = {
    "bottomless_quiver": [("quill", "wood", "leather")], "star_in_a_bottle": [("bottle", "blue", "wood"), ("star", "yellow", "yellow", 0.45, 0, 0.15)],
    "pickaxe": [("pickaxe", "iron", "wood")], "shuriken": [("shuriken", "steel", "iron")],
    "push_dagger": [("dagger", "steel", "leather")], "powder_charged_boot": [("boot", "leather", "gold"), ("bolt", "yellow", "yellow", 0.4, 0.45, -0.45)],
    "powderhorn": [("horn", "bone", "brass")], "haunted_lantern": [("lantern", "iron", "ecto")],
    "bleeding_chalice": [("chalice", "gold", "blood")], "dragonstone": [("gem", "red", "orange")],
    "monks_sash": [("cloth", "cloth", "gold")], "distilled_ectoplasm": [("bottle", "ecto", "wood")],
    "amulet_of_the_hunt": [("amulet", "gold", "red")], "crackling_lodestone": [("stone", "iron", "azure"), ("bolt", "azure", "azure", 0.45, 0.4, -0.4)],
    "scorpion_tail": [("tail", "amber", "dark")], "lamp_root": [("root", "brown", "yellow")],
    "axe_of_alerik": [("axe", "steel", "wood")], "shield_of_alerik": [("shield", "steel", "gold")],
    "jade_dagger": [("dagger", "jade", "gold")], "bloodletter": [("dagger", "red", "dark")],
    "priestess_mask": [("mask", "white", "gold")], "warhammer": [("hammer", "iron", "wood")],
    "hound_vambrace": [("bracer", "leather", "steel")], "crow_bracer": [("bracer", "dark", "violet")],
    "polished_monocle": [("monocle", "gold", "ice")], "ram_skull": [("horned_skull", "bone", "brass")],
    "wurmskull": [("skull", "violet", "black")], "shamans_trinket": [("amulet", "bone", "green")],
    "flame_lash": [("whip", "fire", "leather")], "preserving_oil": [("bottle", "amber", "wood")],
    "bone_earring": [("ring", "bone", "red")], "liquid_courage": [("bottle", "gold", "wood")],
    "prikupine": [("quill", "bone", "brown")], "cleansing_wand": [("wand", "wood", "white")],
    "hunters_medallion": [("amulet", "brass", "green")], "permafrost": [("snowflake", "ice", "white")],
    "flagellants_flail": [("flail", "iron", "wood")], "wind_blade": [("swirl", "ice", "white")],
    "canopic_jar": [("jar", "sand", "azure")], "apothecary_belt": [("pack", "leather", "red")],
    "armor_polish": [("drop", "steel", "white")], "coconuts_halves": [("halves", "brown", "white")],
    "field_rations": [("pack", "sand", "brown")], "gnarled_root": [("root", "wood", "green")],
    "iron_amulet": [("amulet", "iron", "grey")], "lucky_rabbits_foot": [("foot", "white", "pink")],
    "practice_sword": [("sword", "wood", "brown")], "rusty_flintlock": [("gun", "iron", "wood")],
    "whetstone": [("stone", "grey", "white")],
}

AZUL = {
    "Knife_of_Prometheus": [("dagger", "azure", "fire")], "Weeping_Heartstone": [("heart", "azure", "ice")],
    "Tricksters_Band": [("ring", "azure", "violet")], "Soul_Catcher": [("lantern", "blue", "azure")],
    "Righteous_Fury": [("fist", "azure", "gold")], "Deathmask_of_Kings": [("mask", "gold", "azure")],
    "Brass_Crown": [("crown", "brass", "azure")], "Totem_of_the_Crow": [("bird", "dark", "azure")],
    "Soulstone_of_Alerik": [("gem", "azure", "white")],
}

MUTATIONS = {
    "Accurate": [("eye", "red", "red")], "Amplify": [("burst", "violet", "white")], "Azulborne": [("gem", "azure", "white")],
    "Chilling": [("snowflake", "ice", "white")], "Dense": [("stone", "grey", "white")], "Explosive": [("burst", "orange", "yellow")],
    "Firestorm": [("flame", "fire", "yellow")], "Freezing": [("snowflake", "azure", "white")], "Hasten": [("chevrons", "yellow", "white")],
    "Lacerating": [("drops", "red", "white")], "LightningStorm": [("bolt", "yellow", "white")], "Mitosis": [("cells", "sick", "green")],
    "Molten": [("drops", "fire", "yellow")], "Onslaught": [("fist", "red", "orange")], "Phasing": [("swirl", "violet", "white")],
    "Piercing": [("arrow", "steel", "wood")], "Poisonous": [("drop", "sick", "white")], "Potent": [("bottle", "purple", "violet")],
    "Resilient": [("shield", "grey", "violet")], "Stoneskin": [("stone", "brown", "grey")], "Titanic": [("hammer", "grey", "brown")],
    "Trollflesh": [("heart", "green", "sick")], "Unstable": [("shards", "violet", "pink")], "Vampiric": [("heart", "blood", "red")],
}

BUFFS = {  # (glyph layers, is it bad)
    "ApothecaryBuff": ([("bottle", "red", "wood")], False), "Armored": ([("shield", "steel", "iron")], False),
    "ArmoredBroken": ([("broken_shield", "steel", "iron")], True), "AxeofAlerik": ([("axe", "steel", "wood")], False),
    "AzulBuff": ([("gem", "azure", "white")], False), "AzulDebuff": ([("shards", "purple", "azure")], True),
    "Berserk": ([("fist", "red", "orange")], False), "Bleed": ([("drops", "red", "white")], True),
    "BoneEarring": ([("ring", "bone", "red")], False), "Burning": ([("flame", "fire", "yellow")], True),
    "Commander": ([("crown", "gold", "red")], False), "Crippled": ([("foot", "grey", "red")], True),
    "Diseased": ([("drop", "purple", "sick")], True), "DiseasedElite": ([("skull", "sick", "purple")], True),
    "Ectoplasm": ([("bottle", "ecto", "wood")], False), "FieldRationsBuff": ([("pack", "sand", "brown")], False),
    "Freeze": ([("snowflake", "ice", "white")], True), "HuntersMedallion": ([("amulet", "brass", "green")], False),
    "Inspired": ([("star", "gold", "white")], False), "Mortar": ([("bomb", "black", "orange")], True),
    "Poisoned": ([("drop", "sick", "white")], True), "PreservationOil": ([("bottle", "amber", "wood")], False),
    "RedLadyOffering": ([("heart", "red", "pink")], False), "ShamansTrinket": ([("amulet", "bone", "green")], False),
    "ShieldofAlerik": ([("shield", "gold", "steel")], False), "SoulCatcher": ([("lantern", "blue", "azure")], False),
    "WayfarerSkill3": ([("star", "gold", "orange")], False),
}

SKILLS = {  # hero folder and file stem: tile colour, the four skills
    ("WAYFARER", "Wayfarer-Skill_"): ("#8a5230", [[("sword", "steel", "gold")], [("gun", "iron", "wood")],
                                                [("chevrons", "gold", "white")], [("star", "gold", "white")]]),
    ("AZULMANCER", "Azulmancer-Skill_"): ("#2f62d6", [[("flame", "azure", "white")], [("flame", "fire", "yellow")],
                                                    [("swirl", "ice", "white")], [("shards", "azure", "white")]]),
    ("MARAUDER", "Marauder-Skill_"): ("#b3261e", [[("axe", "steel", "wood")], [("shards", "brown", "grey")],
                                                [("hammer", "iron", "wood")], [("burst", "orange", "yellow")]]),
    ("BOUNTYHUNTER", "BountyHunter-Skill_"): ("#d6782a", [[("gun", "iron", "wood")], [("arrow", "steel", "yellow")],
                                                        [("bomb", "black", "orange")], [("burst", "fire", "yellow")]]),
    ("HASHASHIM", "Hashashim_Skill_"): ("#2f9a58", [[("dagger", "steel", "sand")], [("shuriken", "steel", "green")],
                                                  [("swirl", "sand", "white")], [("dagger", "violet", "black")]]),
    ("PATHFINDER", "Pathfinder_Skill_"): ("#2e7034", [[("arrow", "steel", "wood")], [("arrow", "ecto", "yellow")],
                                                    [("chevrons", "green", "white")], [("shards", "steel", "wood")]]),
}


def _ramp(name):
    return ramps.ramp(C[name]) if name in C else ramps.ramp(name)


def draw_layers(fig, layers, cx, cy, s):
    for layer in layers:
        g, a, b = layer[:3]
        scale, dx, dy = (layer[3:] + (1.0, 0, 0))[:3] if len(layer) > 3 else (1.0, 0, 0)
        glyphs.GLYPHS[g](fig, cx + dx * s, cy + dy * s, s * scale, _ramp(a), _ramp(b))


def disc(fig, cx, cy, r, fill, edge):
    for y in range(fig.h):
        for x in range(fig.w):
            dd = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            if dd <= r:
                fig.put(x, y, edge if dd > r - 1.2 else fill)


def tile(fig, fill, edge):
    w, h = fig.w, fig.h
    for y in range(h):
        for x in range(w):
            corner = (x in (0, w - 1)) and (y in (0, h - 1))
            if corner:
                continue
            border = x in (0, w - 1) or y in (0, h - 1)
            t = y / h
            c = tuple(int(fill[i] * (1.15 - 0.4 * t)) for i in range(3)) + (255,)
            fig.put(x, y, edge if border else tuple(min(255, v) for v in c[:3]) + (255,))


def save(fig, path, outline=True):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, fig.w, fig.h, fig.rgba(outline))


def make(assets):
    ui = os.path.join(assets, "SPRITES", "UI")
    n = 0
    for key, layers in ITEMS.items():
        f = Figure(24, 24, (20, 14, 22, 255))
        draw_layers(f, layers, 12, 12, 10.5)
        save(f, os.path.join(ui, "Items", key + ".png"))
        n += 1
    for key, layers in AZUL.items():
        f = Figure(24, 24, (10, 16, 40, 255))
        draw_layers(f, layers, 12, 12, 10.5)
        save(f, os.path.join(ui, "AzulItems", key + ".png"))
        n += 1
    for key, layers in MUTATIONS.items():
        f = Figure(24, 24, (18, 10, 26, 255))
        disc(f, 12, 12, 11.5, (52, 30, 64, 255), (120, 200, 90, 255))
        draw_layers(f, layers, 12, 12, 8.5)
        save(f, os.path.join(ui, "Mutations", key + ".png"), outline=False)
        n += 1
    for key, (layers, bad) in BUFFS.items():
        f = Figure(16, 16, (16, 12, 20, 255))
        disc(f, 8, 8, 7.8, (40, 34, 48, 255), (220, 70, 60, 255) if bad else (120, 210, 110, 255))
        draw_layers(f, layers, 8, 8, 6.2)
        save(f, os.path.join(ui, "Buffs", key + ".png"), outline=False)
        n += 1
    for (folder, stem), (colour, skills) in SKILLS.items():
        base = ramps.ramp(colour)
        for i, layers in enumerate(skills):
            f = Figure(24, 24, (16, 12, 20, 255))
            tile(f, base[1], base[4])
            draw_layers(f, layers, 12, 12, 9.5)
            save(f, os.path.join(assets, "SPRITES", "CHARACTERS", folder, "%s%d.png" % (stem, i + 1)), outline=False)
            n += 1
    # The lock over a hero not yet won, closed and opening.
    for i, turn in ((1, 0.0), (2, -0.25)):
        f = Figure(24, 24, (16, 12, 20, 255))
        draw_layers(f, [("lock", "grey", "gold")], 12, 13 - 3 * -turn, 10)
        save(f, os.path.join(assets, "SPRITES", "CHARACTERS", "WAYFARER", "lock_%d.png" % i))
        n += 1
    return n
