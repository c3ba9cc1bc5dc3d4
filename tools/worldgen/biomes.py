"""Biome palettes, stage settings and background layer stacks."""


def hexc(s):
    s = s.lstrip("#")
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4))


# Ground: body colour, dark, light; the surface on open tops (top) and its colours (lipc: main, highlight,
# shade);
# feature material (second solid); platform colours; decor kinds; back wall.
BIOMES = {
    "Plains": dict(
        body="#8b5a2b", dark="#5e3b1c", light="#a8733d", grain="soil",
        top="grass", lipc=("#5cab3a", "#8ad14f", "#3d7f26"), style="grass",
        feat="stone", featc=("#8c8a84", "#5f5d58", "#b0aea6"), featcap="#6fb646", featstyle="rock",
        plat=("#a0703c", "#6b4620", "#c48a4c"), platstyle="wood",
        decor=[("bush", "#4e9a30"), ("tuft", "#6cbd3e"), ("flower", "#f4d03f"), ("flower", "#e8553a"),
               ("pebble", "#9a968e"), ("mushroom", "#d8453a"), ("lantern", "#ffd27a"), ("fence", "#8a6236")],
        back="#4a3420"),
    "Woods": dict(
        body="#4a3626", dark="#2c1f14", light="#5e4632", grain="soil",
        top="moss", lipc=("#4f7d2a", "#74a53c", "#35591c"), style="grass",
        feat="bark", featc=("#5a3e28", "#38261a", "#75553a"), featcap="#5d8f30", featstyle="wood",
        plat=("#6b4a2e", "#3e2a18", "#8a6440"), platstyle="wood",
        decor=[("mushroom", "#c8b070"), ("tuft", "#5f9a34"), ("bush", "#2f6a2a"), ("bones", "#d8d2c0"),
               ("lantern", "#b8f070"), ("crystal", "#7ee0a0"), ("mushroom", "#8a4ac0"), ("roots", "#5a3e28")],
        back="#241c14"),
    "Snowy-Peaks": dict(
        body="#6e7378", dark="#474b50", light="#8c9298", grain="stone",
        top="snow", lipc=("#f4f8fc", "#ffffff", "#b8cfe0"), style="rock",
        feat="ice", featc=("#9fd3ee", "#6aa8cc", "#d6f2ff"), featcap="#ffffff", featstyle="ice",
        plat=("#8a9aa8", "#566470", "#c4d4e0"), platstyle="platform",
        decor=[("pine", "#3e5a50"), ("crystal", "#bfeaff"), ("pebble", "#8c9298"), ("bones", "#e8e4d8"),
               ("tuft", "#a89a70"), ("lantern", "#ffd080"), ("pine", "#2e4a44"), ("crystal", "#8fd0f8")],
        back="#3a3f45"),
    "Desert-Wastes": dict(
        body="#c08a42", dark="#8a5e28", light="#d8a45c", grain="soil",
        top="sand", lipc=("#e8c878", "#f6e0a0", "#c8a058"), style="dirt",
        feat="brick", featc=("#b87a48", "#7e4e2a", "#d49a64"), featcap="#e8c878", featstyle="brick",
        plat=("#9a6a3a", "#5e3e1e", "#c08a50"), platstyle="wood",
        decor=[("cactus", "#5a8a3a"), ("bones", "#f0e6d0"), ("pebble", "#a0764a"), ("tuft", "#c8a860"),
               ("lantern", "#ffb060"), ("cactus", "#4a7a34"), ("pot", "#b0603a"), ("bones", "#e0d4b8")],
        back="#6e4e28"),
    "CherryBlossom": dict(
        body="#4a2e2a", dark="#2e1a18", light="#63403a", grain="soil",
        top="petals", lipc=("#f0a0c0", "#ffc8dc", "#c87098"), style="grass",
        feat="bark", featc=("#5a3628", "#3a2018", "#74483a"), featcap="#f0a0c0", featstyle="wood",
        plat=("#a83a32", "#6a1e1a", "#cc5a48"), platstyle="wood",
        decor=[("flower", "#ff9ec0"), ("lantern", "#ff5a40"), ("bush", "#e888b0"), ("tuft", "#7aa050"),
               ("pebble", "#8a7a78"), ("flower", "#ffffff"), ("bush", "#d06a98"), ("lantern", "#ffd070")],
        back="#301c1a"),
    "Crater": dict(
        body="#5a5654", dark="#3a3736", light="#c8401a", grain="ember",
        top="ash", lipc=("#7a7470", "#948e88", "#5a5450"), style="rock",
        feat="ember", featc=("#2e2a2a", "#1a1616", "#ff7a2a"), featcap="#ff7a2a", featstyle="rock",
        plat=("#4a4644", "#2a2726", "#ff6a20"), platstyle="platform",
        decor=[("crystal", "#ff4a1a"), ("bones", "#cfc6b8"), ("pebble", "#6a6664"), ("tuft", "#8a8078"),
               ("lantern", "#ff8a30"), ("vent", "#ff5a20"), ("crystal", "#ffa040"), ("pebble", "#4a4644")],
        back="#2a2626"),
    "CathedralofAzul": dict(
        body="#3a5a9a", dark="#22386a", light="#5274b4", grain="brick",
        top="trim", lipc=("#d4af37", "#f6dc70", "#9a7a1e"), style="brick",
        feat="brick", featc=("#2f4a86", "#1a2c5a", "#4a68a8"), featcap="#d4af37", featstyle="gold",
        plat=("#c8a030", "#7a5c14", "#f0d060"), platstyle="platform",
        decor=[("candle", "#f6e0a0"), ("crystal", "#5ab4ff"), ("lantern", "#7ac8ff"), ("banner", "#2a64c8"),
               ("bones", "#d8d0c0"), ("pebble", "#4a6aa8"), ("candle", "#ffd070"), ("banner", "#d4af37")],
        back="#18224a"),
    "BloodHills": dict(
        body="#7a1e22", dark="#4e1014", light="#962a2e", grain="soil",
        top="bloodmoss", lipc=("#a8282c", "#d04848", "#701418"), style="grass",
        feat="stone", featc=("#4a1a1c", "#2a0c0e", "#6a2a2c"), featcap="#a8282c", featstyle="rock",
        plat=("#5a2a20", "#341410", "#7a4030"), platstyle="wood",
        decor=[("bones", "#e0d0c0"), ("tuft", "#b83034"), ("bush", "#6a1418"), ("pebble", "#5a2a2a"),
               ("lantern", "#ff4040"), ("crystal", "#ff2a3a"), ("bones", "#c8b8a8"), ("fence", "#3a1a14")],
        back="#380c10"),
    "Collectors-Caverns": dict(
        body="#4e3472", dark="#2e1c48", light="#6a4a94", grain="stone",
        top="rock", lipc=("#7a5aa8", "#a07ad0", "#563a80"), style="rock",
        feat="crystalrock", featc=("#3a2658", "#22143a", "#c89aff"), featcap="#9a7ac8", featstyle="rock",
        plat=("#5a4080", "#34224e", "#8a6ab8"), platstyle="platform",
        decor=[("crystal", "#c89aff"), ("lantern", "#ffd080"), ("pebble", "#5a4a70"), ("bones", "#d8d0e0"),
               ("mushroom", "#7af0e0"), ("candle", "#ffe0a0"), ("crystal", "#8a6aff"), ("pot", "#8a5aa0")],
        back="#20143a"),
}

# Generated stages: folder -> settings.  tilesetkey follows the biome table of the game.
STAGES = [
    dict(folder="Plains", asset="WorldMasterPlains", tilesetkey=0, tilesize=3, totalpoints=100,
         title="The Verdant Plains", subtitle="Where every run begins", bosstime=60.0,
         tint="#fffffcf4", background="PlainsBackground"),
    dict(folder="Woods", asset="WorldMasterWoods", tilesetkey=1, tilesize=3, totalpoints=100,
         title="The Mirewood", subtitle="Roots remember every footstep", bosstime=65.0,
         tint="#ffe8f2e4", background="WoodsBackground"),
    dict(folder="Snowy-Peaks", asset="WorldMasterSnowyPeaks", tilesetkey=2, tilesize=4, totalpoints=130,
         title="The Snowy Peaks", subtitle="The wind cuts deeper than any blade", bosstime=70.0,
         tint="#ffeef4ff", background="SnowyPeaksBackground"),
    dict(folder="Desert-Wastes", asset="WorldMasterDesertWastes", tilesetkey=3, tilesize=4, totalpoints=130,
         title="The Desert Wastes", subtitle="Ruins of a sun-bleached empire", bosstime=75.0,
         tint="#fffff2de", background="DesertWastesBackground"),
    dict(folder="CherryBlossom", asset="WorldMasterCherryBlossom", tilesetkey=4, tilesize=4, totalpoints=130,
         title="The Blossom Terraces", subtitle="Petals fall on forgotten shrines", bosstime=75.0,
         tint="#fffff0f4", background="CherryBlossomBackground"),
    dict(folder="Crater", asset="WorldMasterCrater", tilesetkey=6, tilesize=4, totalpoints=140,
         title="The Crater", subtitle="The earth still burns where it fell", bosstime=80.0,
         tint="#ffffe4d8", background="CraterBackground"),
    dict(folder="CathedralofAzul", asset="WorldMasterCathedralofAzul", tilesetkey=7, tilesize=4, totalpoints=120,
         title="The Cathedral of Azul", subtitle="Kneel before the blue flame", bosstime=90.0,
         tint="#ffb8c4e8", background="CathedralofAzulBackground", cathedral=True),
    dict(folder="BloodHills", asset="WorldMasterBloodHills", tilesetkey=5, tilesize=3, totalpoints=110,
         title="The Blood Hills", subtitle="The Red Lady collects her due", bosstime=75.0,
         tint="#ffffe0e0", background="BloodHillsBackground"),
]

COLLECTOR_STAGE = dict(folder="Collectors-Caverns", asset="Collectors-Caverns", title="The Collector's Caverns",
                       subtitle="Everything here has a price", bosstime=60.0, tint="#fff4ecff",
                       background="Collectors-Caverns-Background")


def L(name, style, color, color2=None, scroll=0.0, drift=0, y=0, height=1080, opacity=1.0, seed=1):
    return {"name": name, "style": style, "color": color, "color2": color2 or color, "scroll": scroll,
            "drift": drift, "y": y, "height": height, "opacity": opacity, "seed": seed}


# Back to front.  Layer names matter: the drifting ones are looked up by name.
BACKGROUNDS = {
    "Plains/PlainsBackground": [
        L("1", "sky", "#8cc4ec", "#e6f4fb"),
        L("2", "clouds", "#ffffff", "#dceaf4", 0.05, 5, 60, 360, 0.9, 2),
        L("3", "mountains", "#9cb6cc", "#c8d8e6", 0.1, 0, 380, 420, 1.0, 3),
        L("4", "hills", "#86bc62", "#a4d47e", 0.25, 0, 600, 480, 1.0, 4),
        L("5", "trees", "#4e8a3a", "#3a6e2c", 0.4, 0, 700, 380, 1.0, 5),
    ],
    "Woods/WoodsBackground": [
        L("1", "sky", "#1c3626", "#4a7456"),
        L("2", "trees", "#2c4e36", "#355c40", 0.1, 0, 160, 920, 0.9, 2),
        L("3", "particles", "#9fcf88", "#6a9a60", 0.15, 0, 200, 700, 0.35, 3),
        L("4", "trees", "#1e3a26", "#284a30", 0.25, 0, 100, 980, 1.0, 4),
        L("5", "trees", "#12261a", "#1a3222", 0.45, 0, 40, 1040, 1.0, 5),
        L("6", "particles", "#d4f080", "#a8d060", 0.5, 0, 300, 700, 0.8, 6),
    ],
    "Snowy-Peaks/SnowyPeaksBackground": [
        L("1", "sky", "#66788e", "#c6d2de"),
        L("2", "mountains", "#8e9cb2", "#e8eef4", 0.04, 0, 200, 600, 1.0, 2),
        L("3", "clouds", "#d8e0ea", "#b8c4d2", 0.06, 0, 120, 300, 0.6, 3),
        L("4", "mountains", "#76869a", "#f2f6fa", 0.1, 0, 320, 560, 1.0, 4),
        L("5", "mountains", "#5e6c7e", "#e0e8f0", 0.18, 0, 460, 500, 1.0, 5),
        L("6", "hills", "#dfe6ee", "#c4d0dc", 0.28, 0, 700, 380, 1.0, 6),
        L("7", "trees", "#3c5060", "#f4f8fc", 0.42, 0, 720, 360, 1.0, 7),
        L("8", "particles", "#ffffff", "#e6f0fa", 0.6, 20, 0, 1080, 0.9, 8),
    ],
    "Desert-Wastes/DesertWastesBackground": [
        L("1", "sky", "#e8744a", "#ffd48e"),
        L("CloudsRear", "clouds", "#f6a478", "#e88a64", 0.04, 5, 80, 300, 0.7, 2),
        L("2", "mountains", "#a85a3a", "#c87a4e", 0.1, 0, 420, 440, 1.0, 3),
        L("CloudsFront", "clouds", "#ffc898", "#f4a878", 0.08, 15, 180, 260, 0.8, 4),
        L("3", "hills", "#d69a58", "#e8b470", 0.25, 0, 640, 440, 1.0, 5),
        L("4", "pillars", "#8a5a3a", "#6e4428", 0.38, 0, 560, 520, 1.0, 6),
        L("5", "particles", "#f4d8a0", "#e0b878", 0.5, 0, 500, 580, 0.4, 7),
    ],
    "CherryBlossom/CherryBlossomBackground": [
        L("1", "sky", "#f0b8c4", "#fdeef0"),
        L("2", "mountains", "#d8a2b6", "#f2d4de", 0.08, 0, 340, 500, 1.0, 2),
        L("3", "hills", "#c27e98", "#d896ae", 0.2, 0, 600, 480, 1.0, 3),
        L("4", "trees", "#ea94b4", "#5a3430", 0.35, 0, 520, 560, 1.0, 4),
        L("5", "particles", "#ffd4e2", "#ff9ec0", 0.5, 0, 0, 1080, 0.85, 5),
    ],
    "Crater/CraterBackground": [
        L("1", "sky", "#1e1414", "#5a2a1e"),
        L("2", "clouds", "#4a3a38", "#3a2e2c", 0.03, 5, 40, 320, 0.8, 2),
        L("3", "mountains", "#3a2a28", "#ff5a1a", 0.08, 0, 360, 520, 1.0, 3),
        L("4", "hills", "#2c2020", "#c8401a", 0.16, 0, 560, 520, 1.0, 4),
        L("5", "clouds", "#5e4844", "#4a3836", 0.1, 10, 200, 360, 0.6, 5),
        L("6", "pillars", "#1e1818", "#ff4a1a", 0.3, 0, 480, 600, 1.0, 6),
        L("7", "hills", "#181212", "#8a2a10", 0.42, 0, 780, 300, 1.0, 7),
        L("8", "particles", "#ff6a20", "#ffb040", 0.55, 15, 0, 1080, 0.9, 8),
    ],
    "CathedralofAzul/CathedralofAzulBackground": [
        L("1", "sky", "#080c20", "#1a2c60"),
        L("2", "pillars", "#16204a", "#2a4a9a", 0.1, 0, 0, 1080, 1.0, 2),
        L("3", "particles", "#5ab4ff", "#9ad4ff", 0.2, 0, 0, 1080, 0.6, 3),
        L("4", "pillars", "#0c1430", "#d4af37", 0.3, 0, 0, 1080, 1.0, 4),
        L("5", "particles", "#8ad0ff", "#ffffff", 0.45, 0, 100, 900, 0.5, 5),
    ],
    "BloodHills/BloodHillsBackground": [
        L("1", "sky", "#240406", "#6e1616"),
        L("2", "mountains", "#48100f", "#5e1818", 0.04, 0, 300, 560, 1.0, 2),
        L("3", "clouds", "#5a1a1a", "#4a1212", 0.06, 0, 80, 300, 0.6, 3),
        L("4", "hills", "#5c1216", "#701c20", 0.1, 0, 520, 560, 1.0, 4),
        L("5", "mountains", "#380a0c", "#4e1214", 0.15, 0, 440, 640, 1.0, 5),
        L("6", "hills", "#6c1a1c", "#842426", 0.22, 0, 640, 440, 1.0, 6),
        L("7", "trees", "#2a0606", "#3e0c0c", 0.32, 0, 620, 460, 1.0, 7),
        L("8", "clouds", "#7a2424", "#5a1616", 0.1, 10, 160, 320, 0.7, 8),
        L("9", "hills", "#480c0e", "#5e1214", 0.45, 0, 800, 280, 1.0, 9),
        L("10", "particles", "#d84040", "#ff8060", 0.55, 20, 0, 1080, 0.7, 10),
    ],
    "Collectors-Caverns/Collectors-Caverns-Background": [
        L("1", "sky", "#120a22", "#2e1a4a"),
        L("2", "particles", "#b494e8", "#e0d0ff", 0.1, 30, 0, 1080, 0.6, 2),
        L("3", "cavern", "#26183e", "#3a2660", 0.2, 0, 0, 1080, 1.0, 3),
        L("4", "pillars", "#1c1030", "#8a6ad0", 0.3, 0, 0, 1080, 1.0, 4),
        L("5", "cavern", "#140a24", "#24163a", 0.45, 0, 0, 1080, 1.0, 5),
    ],
}
