"""The game's music as data.  Every biome has its own mode, tempo and band;
boss tracks run faster and louder over driving drums.  Instruments are
General MIDI programs (0-based)."""

# General MIDI programs used below.
PIANO, CELESTA, VIBES, MARIMBA, BELLS, ORGAN = 0, 8, 11, 12, 14, 19
NYLON, STEEL, OVERDRIVE, DISTORTION = 24, 25, 29, 30
ACOUSTIC_BASS, FINGER_BASS, SYNTH_BASS = 32, 33, 38
CELLO, CONTRABASS, TREMOLO, PIZZICATO, HARP, TIMPANI = 42, 43, 44, 45, 46, 47
STRINGS, SLOW_STRINGS, CHOIR = 48, 49, 52
TRUMPET, TROMBONE, TUBA, HORN, BRASS = 56, 57, 58, 60, 61
OBOE, CLARINET, FLUTE, PAN_FLUTE, SHAKUHACHI, WHISTLE, OCARINA = 68, 71, 73, 75, 77, 78, 79
WARM_PAD, CHOIR_PAD, HALO_PAD = 89, 91, 94
SITAR, KOTO, KALIMBA, FIDDLE = 104, 107, 108, 110


def part(program, patterns, **kw):
    return dict(program=program, patterns=patterns, **kw)


def drums(patterns, **kw):
    return dict(drums=True, patterns=patterns, **kw)


PAD = "chord"
# Bass figures over the bar's chord root.
ROOT_HALF = "0_______4_______"
ROOT_PULSE = "0___0___4___0___"
ROOT_EIGHTHS = "0_0_0_0_0_0_4_2_"
ROOT_DRIVE = "0000000000004444"
ROOT_GALLOP = "0.000.000.000.00"

SONGS = {
    "Main Menu": dict(
        tempo=78, root=50, mode="aeolian", peak=0.6,
        chords=[0, 5, 2, 6, 0, 3, 4, 4, 0, 5, 2, 6, 3, 4, 0, 0],
        parts=[part(SLOW_STRINGS, PAD, velocity=60, octave=-1, reverb=80),
               part(HARP, ["0.2.4.7.4.2.4.2.", "0.2.4.7.9.7.4.2."], chordal=True, velocity=70, reverb=70),
               part(HORN, ["4_______3___2___", "1_______0_______", "4_______5___7___", "6_______4_______"],
                    velocity=72, octave=0, reverb=70),
               part(CONTRABASS, ROOT_HALF, chordal=True, octave=-2, velocity=70),
               part(CHOIR, [PAD, PAD, ".", "."], velocity=45, octave=0, reverb=90)]),
    "Plains": dict(
        tempo=104, root=55, mode="mixolydian", peak=0.6,
        chords=[0, 6, 3, 0, 0, 6, 4, 4] * 2,
        parts=[part(STEEL, "0.4.7_4.0.4.7_4.", chordal=True, velocity=70, octave=-1),
               part(FLUTE, ["4_2_0_2_4___4___", "6_5_4_2_0_______", "4_5_7_9_7___5_4_", "2_______1_______"],
                    velocity=80, octave=1),
               part(ACOUSTIC_BASS, ROOT_PULSE, chordal=True, octave=-2, velocity=80),
               part(STRINGS, PAD, velocity=45, octave=-1),
               drums({"kick": "x.......x.......", "shaker": "o.o.o.o.o.o.o.o.", "tamb": "....x.......x..."},
                     velocity=70)]),
    "Woods": dict(
        tempo=92, root=52, mode="dorian", peak=0.6,
        chords=[0, 3, 0, 3, 6, 5, 3, 4] * 2,
        parts=[part(HARP, "0.4.7.4.9.7.4.2.", chordal=True, velocity=70),
               part(OBOE, ["7_____5_4___2___", "3_____4_5_______", "7___9___a___9_7_", "5_______4_______"],
                    velocity=78),
               part(PIZZICATO, "0...2...4...2...", chordal=True, octave=-1, velocity=70),
               part(CONTRABASS, ROOT_HALF, chordal=True, octave=-2, velocity=70),
               drums({"wood": "x.....x.....x...", "shaker": "..o...o...o...o."}, velocity=60)]),
    "BloodHills": dict(
        tempo=116, root=52, mode="phrygian", peak=0.62,
        chords=[0, 1, 0, 6, 0, 1, 5, 6] * 2,
        parts=[part(CELLO, ROOT_GALLOP, chordal=True, octave=-1, velocity=82),
               part(HORN, ["4___3___1_______", "0_______1___0___", "4___5___7___5___", "4_______________"],
                    velocity=84),
               part(STRINGS, PAD, velocity=55, octave=0),
               part(CONTRABASS, ROOT_PULSE, chordal=True, octave=-2, velocity=80),
               drums({"tom": "x..x..x.x..x..x.", "kick": "x.......x.......", "snare": "........x......."},
                     velocity=80)]),
    "CherryBlossom": dict(
        tempo=84, root=53, mode="lydian", peak=0.58,
        chords=[0, 1, 0, 4, 5, 1, 3, 4] * 2,
        parts=[part(KOTO, "0.4.7.b.9.7.4.2.", chordal=True, velocity=72),
               part(SHAKUHACHI, ["7_______9___7___", "b_______9_______", "7___4___3___4___", "2_______________"],
                    velocity=80),
               part(WARM_PAD, PAD, velocity=45, octave=-1, reverb=90),
               part(FINGER_BASS, ROOT_HALF, chordal=True, octave=-2, velocity=65),
               drums({"wood": "x.......x...x...", "shaker": "....o.......o..."}, velocity=55)]),
    "Crater": dict(
        tempo=124, root=47, mode="locrian", peak=0.62,
        chords=[0, 1, 0, 4, 0, 1, 2, 1] * 2,
        parts=[part(SYNTH_BASS, ROOT_EIGHTHS, chordal=True, octave=-1, velocity=85),
               part(OVERDRIVE, ["0_______4_______", "3___1___0_______"], chordal=True, velocity=70, octave=0),
               part(BRASS, ["........4_3_1___", "................"], velocity=78, octave=1),
               part(TIMPANI, "0.......0...0...", chordal=True, octave=-1, velocity=80),
               drums({"kick": "x...x...x...x...", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."},
                     velocity=75)]),
    "Desert-Wastes": dict(
        tempo=104, root=50, mode="hijaz", peak=0.6,
        chords=[0, 1, 0, 6, 0, 1, 3, 0] * 2,
        parts=[part(SITAR, ["0_1_2_1_0___4___", "5_4_2_1_0_______", "4_5_7_5_4_2_1___", "2_1_0___________"],
                    velocity=85),
               part(NYLON, "0..4..7.0..4..7.", chordal=True, octave=-1, velocity=65),
               part(ACOUSTIC_BASS, "0.....0...4.....", chordal=True, octave=-2, velocity=80),
               part(SLOW_STRINGS, PAD, velocity=40, octave=-1),
               drums({"tom": "x..x..x...x.x...", "tamb": "..o...o...o...o.", "hitom": "...........x..x."},
                     velocity=72)]),
    "Snowy-Peaks": dict(
        tempo=76, root=54, mode="aeolian", peak=0.58,
        chords=[0, 5, 3, 4, 0, 5, 6, 4] * 2,
        parts=[part(CELESTA, "0.4.7.4.b.7.4.2.", chordal=True, velocity=68, octave=1, reverb=90),
               part(WHISTLE, ["4_______5___4___", "2_______0_______", "7_______9___7___", "6_______4_______"],
                    velocity=70, reverb=90),
               part(SLOW_STRINGS, PAD, velocity=55, octave=-1, reverb=90),
               part(CONTRABASS, ROOT_HALF, chordal=True, octave=-2, velocity=65),
               drums({"ride": "x.......x.......", "timpani": "x..............."}, velocity=50)]),
    "CathedralofAzul": dict(
        tempo=70, root=48, mode="harmonic", peak=0.6,
        chords=[0, 5, 3, 4, 0, 5, 1, 4] * 2,
        parts=[part(ORGAN, PAD, velocity=60, octave=0, size=4, reverb=110),
               part(CHOIR, ["4_______5_______", "4_______3___2___", "7_______6_______", "6_______________"],
                    velocity=70, reverb=110),
               part(ORGAN, "0.......4.......", chordal=True, octave=-2, velocity=70, reverb=110),
               part(BELLS, ["0...............", "................"], chordal=True, velocity=55, octave=1),
               drums({"timpani": "x.......x.......", "ride": "....o.......o..."}, velocity=55)]),
    "Collectors-Caverns": dict(
        tempo=96, root=58, mode="ionian", peak=0.55,
        chords=[0, 5, 3, 4] * 4,
        parts=[part(KALIMBA, "0.4.7.4.0.4.7.9.", chordal=True, velocity=72),
               part(VIBES, ["4_2_0_____2_4___", "5_4_2_______0___", "2_3_4_5_7_______", "6_5_4_____2_1___"],
                    velocity=70),
               part(FINGER_BASS, ROOT_PULSE, chordal=True, octave=-2, velocity=72),
               part(MARIMBA, "..0...0...0...0.", chordal=True, velocity=55, octave=-1),
               drums({"shaker": "o.o.o.o.o.o.o.o.", "wood": "x.....x...x....."}, velocity=58)]),
    # Boss fights: faster, louder, heavier.
    "Gravelord": dict(
        tempo=150, root=48, mode="harmonic", peak=0.85,
        chords=[0, 0, 5, 4, 0, 0, 1, 4] * 2,
        parts=[part(ORGAN, ["4___3___2___1___", "0_______4_______"], velocity=95, octave=0),
               part(STRINGS, ROOT_DRIVE, chordal=True, octave=-1, velocity=95),
               part(CHOIR, PAD, velocity=80),
               part(TUBA, ROOT_PULSE, chordal=True, octave=-2, velocity=100),
               drums({"kick": "x..x..x.x..x..x.", "snare": "....x.......x...", "timpani": "x.......x.......",
                      "crash": "x..............."}, velocity=110)]),
    "The Tortusk": dict(
        tempo=140, root=40, mode="phrygian", peak=0.85,
        chords=[0, 1, 0, 6, 0, 1, 3, 1] * 2,
        parts=[part(DISTORTION, ROOT_GALLOP, chordal=True, octave=0, velocity=100),
               part(TROMBONE, ["7___8___7_______", "5___4___3___1___"], velocity=100, octave=0),
               part(CONTRABASS, ROOT_DRIVE, chordal=True, octave=-1, velocity=100),
               drums({"kick": "x.x...x.x.x...x.", "tom": "....x..x....x.xx", "snare": "....x.......x...",
                      "crash": "x..............."}, velocity=112)]),
    "The Hive Queen": dict(
        tempo=164, root=47, mode="harmonic", peak=0.85,
        chords=[0, 5, 1, 4] * 4,
        parts=[part(PIZZICATO, "0123432101234321", chordal=True, velocity=95),
               part(TREMOLO, PAD, velocity=80, octave=0),
               part(TRUMPET, ["4_______6___7___", "8_______7___4___"], velocity=100, octave=0),
               part(SYNTH_BASS, ROOT_EIGHTHS, chordal=True, octave=-2, velocity=100),
               drums({"kick": "x...x...x...x...", "snare": "....x.......x..x", "hat": "xxxxxxxxxxxxxxxx",
                      "crash": "x..............."}, velocity=108)]),
    "The Giant": dict(
        tempo=136, root=50, mode="aeolian", peak=0.85,
        chords=[0, 0, 5, 6, 0, 0, 3, 4] * 2,
        parts=[part(BRASS, ["0_______2___3___", "4_______3___2___", "5___4___3___2___", "4_______________"],
                    velocity=105, octave=0),
               part(STRINGS, ROOT_DRIVE, chordal=True, octave=-1, velocity=95),
               part(TIMPANI, "0...0...0.0.0...", chordal=True, octave=-1, velocity=110),
               part(TUBA, ROOT_HALF, chordal=True, octave=-2, velocity=100),
               drums({"kick": "x.......x.x.....", "snare": "....x.......x...", "crash": "x..............."},
                     velocity=112)]),
    "Fallen Keeper": dict(
        tempo=146, root=43, mode="dorian", peak=0.85,
        chords=[0, 6, 3, 4, 0, 6, 5, 4] * 2,
        parts=[part(STRINGS, "0240240240240242", chordal=True, velocity=92),
               part(CHOIR, ["7_______9_______", "a_______9___7___"], velocity=92),
               part(HORN, PAD, velocity=80, octave=-1),
               part(CONTRABASS, ROOT_EIGHTHS, chordal=True, octave=-1, velocity=100),
               drums({"kick": "x..x....x..x....", "snare": "....x.......x...", "ride": "x.x.x.x.x.x.x.x.",
                      "crash": "x..............."}, velocity=106)]),
    "Cyclops": dict(
        tempo=152, root=45, mode="phrygian", peak=0.85,
        chords=[0, 1, 0, 5, 0, 1, 6, 5] * 2,
        parts=[part(DISTORTION, "0.0.00.00.0.00.1", chordal=True, velocity=100),
               part(BRASS, ["4___5___4_______", "7___5___4___1___"], velocity=104),
               part(SYNTH_BASS, ROOT_DRIVE, chordal=True, octave=-2, velocity=104),
               drums({"kick": "x.x.x.x.x.x.x.x.", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x.",
                      "crash": "x..............."}, velocity=110)]),
    "Vethrim One": dict(
        tempo=168, root=52, mode="harmonic", peak=0.88,
        chords=[0, 5, 3, 4, 0, 5, 1, 4, 0, 5, 3, 4, 5, 1, 4, 4],
        parts=[part(ORGAN, PAD, velocity=90, size=4),
               part(CHOIR, ["7_______8_______", "9___8___7___4___", "7_______b_______", "a_______7_______"],
                    velocity=100),
               part(STRINGS, "0246024602460246", chordal=True, velocity=96),
               part(BRASS, ROOT_GALLOP, chordal=True, octave=-1, velocity=100),
               part(TUBA, ROOT_DRIVE, chordal=True, octave=-2, velocity=100),
               drums({"kick": "x.xx..x.x.xx..x.", "snare": "....x.......x.xx", "timpani": "x.......x.......",
                      "crash": "x.......x......."}, velocity=115)]),
    "Willowisp": dict(
        tempo=156, root=54, mode="hijaz", peak=0.85,
        chords=[0, 1, 0, 6, 0, 1, 3, 4] * 2,
        parts=[part(CELESTA, "0471047104710471", chordal=True, velocity=95, octave=1),
               part(TREMOLO, PAD, velocity=85),
               part(FLUTE, ["7_______8___7___", "5___4___2___1___"], velocity=100, octave=1),
               part(CONTRABASS, ROOT_EIGHTHS, chordal=True, octave=-2, velocity=100),
               drums({"kick": "x...x...x...x...", "snare": "..x...x...x...x.", "tamb": "xxxxxxxxxxxxxxxx",
                      "crash": "x..............."}, velocity=105)]),
}

# One-shot cues, played once through to their end.
STINGS = {
    "DeathMusic": dict(
        tempo=60, root=50, mode="aeolian", peak=0.7, chords=[0, 3, 0],
        parts=[part(SLOW_STRINGS, [PAD, PAD, "0_______________"], velocity=75, octave=-1),
               part(HORN, ["4_______3_______", "2_______1_______", "0_______________"], velocity=80)]),
    "VictoryMusic": dict(
        tempo=120, root=48, mode="ionian", peak=0.8, chords=[0, 4, 0],
        parts=[part(BRASS, ["0_0_0_4_____7___", "6_7_8_6_______b_", "e_______________"], velocity=105),
               part(STRINGS, PAD, velocity=85),
               drums({"timpani": "x.x.x.x.....x...", "crash": "x..............."}, velocity=100)]),
}

# Short cues of the menus and the world, played through the same sound font:
# dry and quick where they answer a key, ringing where something opens.
ORCHESTRA_HIT = 55
CUES = {
    "MenuMove": dict(
        tempo=240, root=72, mode="ionian", peak=0.5, chords=[0],
        parts=[drums({"wood": "x..............."}, velocity=70, reverb=0)]),
    "MenuConfirm": dict(
        tempo=300, root=72, mode="ionian", peak=0.6, chords=[0],
        parts=[part(MARIMBA, "0.4.............", velocity=100, reverb=10),
               part(CELESTA, "..7.............", velocity=70, reverb=10)]),
    "MenuBack": dict(
        tempo=300, root=67, mode="ionian", peak=0.55, chords=[0],
        parts=[part(MARIMBA, "4.0.............", velocity=95, reverb=10)]),
    "PortalOpen": dict(
        tempo=120, root=62, mode="lydian", peak=0.6, chords=[0],
        parts=[part(HARP, "0123456789abcde_________________", velocity=85, reverb=90),
               part(HALO_PAD, PAD, velocity=60, octave=-1, reverb=90)]),
    "PortalEnter": dict(
        tempo=150, root=62, mode="lydian", peak=0.65, chords=[0],
        parts=[part(CELESTA, "02468ace________________________", velocity=95, reverb=80),
               part(BELLS, "........7_______", velocity=80, reverb=80),
               part(CHOIR_PAD, PAD, velocity=70, reverb=90)]),
    "Soul": dict(
        tempo=200, root=84, mode="ionian", peak=0.4, chords=[0],
        parts=[part(CELESTA, "4...............", velocity=80, reverb=60)]),
    "BossAppear": dict(
        tempo=150, root=40, mode="harmonic", peak=0.85, chords=[0, 0],
        parts=[part(TIMPANI, ["0000000000000000", "0_______________"], velocity=100, reverb=50),
               part(ORCHESTRA_HIT, [".", "0_______________"], velocity=120, reverb=60),
               part(BRASS, [".", "0_______________"], velocity=110, reverb=60, size=3),
               part(TUBA, [".", "0_______________"], velocity=110, octave=-1)]),
}

# The biome whose loop each stage plays, by stage folder.
BIOMES = ["Plains", "Woods", "BloodHills", "CherryBlossom", "Crater", "Desert-Wastes", "Snowy-Peaks",
          "CathedralofAzul", "Collectors-Caverns"]
