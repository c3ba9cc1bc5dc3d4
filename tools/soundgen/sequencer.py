"""A small step sequencer: a song is data (tempo, key, mode, a chord per bar,
instruments and their patterns), turned here into MIDI events.

Patterns are strings of steps, 16 to a bar unless the track says otherwise:
  melodic tracks: a scale degree ("0".."9", "a".."e" for 10..14, "-1".."-7"
  written "A".."G" for the degrees below), "." a rest, "_" holds the note on.
  Degrees count from the bar's chord root in tracks marked "chordal".
  drum tracks: "x" a hit, "o" a soft hit, "." a rest.
"""
import midi

MODES = {
    "ionian": [0, 2, 4, 5, 7, 9, 11], "dorian": [0, 2, 3, 5, 7, 9, 10], "phrygian": [0, 1, 3, 5, 7, 8, 10],
    "lydian": [0, 2, 4, 6, 7, 9, 11], "mixolydian": [0, 2, 4, 5, 7, 9, 10], "aeolian": [0, 2, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11], "locrian": [0, 1, 3, 5, 6, 8, 10], "hijaz": [0, 1, 4, 5, 7, 8, 10],
}
DRUMS = {"kick": 36, "snare": 38, "clap": 39, "hat": 42, "openhat": 46, "tom": 45, "hitom": 50, "crash": 49,
         "ride": 51, "tamb": 54, "shaker": 70, "timpani": 41, "wood": 76, "lowwood": 77, "claves": 75,
         "triangle": 81}
BELOW = "GFEDCBA"  # G = -7 .. A = -1


def degree_of(ch):
    if ch.isdigit():
        return int(ch)
    if "a" <= ch <= "e":
        return 10 + ord(ch) - ord("a")
    if ch in BELOW:
        return BELOW.index(ch) - 7
    raise ValueError("not a scale degree: %r" % ch)


def pitch(song, degree):
    scale = MODES[song["mode"]]
    octave, step = divmod(degree, len(scale))
    return song["root"] + 12 * octave + scale[step]


def chord(song, root_degree, size=3):
    return [pitch(song, root_degree + 2 * i) for i in range(size)]


def _steps(pattern):
    return [c for c in pattern if not c.isspace() and c != "|"]


def events(song):
    """The song's MIDI tracks and its length in ticks (one pass of the loop)."""
    bar_ticks = 4 * midi.PPQ
    bars = len(song["chords"])
    tracks = []
    for ch, part in enumerate(song["parts"]):
        channel = 9 if part.get("drums") else (ch if ch < 9 else ch + 1)
        out = []
        if not part.get("drums"):
            out.append((0, [0xC0 | channel, part["program"]]))
        out.append((0, [0xB0 | channel, 7, part.get("volume", 100)]))
        out.append((0, [0xB0 | channel, 10, part.get("pan", 64)]))
        out.append((0, [0xB0 | channel, 91, part.get("reverb", 40)]))
        patterns = part["patterns"]
        for bar in range(bars):
            pat = patterns[bar % len(patterns)] if isinstance(patterns, list) else patterns
            start = bar * bar_ticks
            if part.get("drums"):
                for name, row in pat.items():
                    steps = _steps(row)
                    step_ticks = bar_ticks // len(steps)
                    for i, c in enumerate(steps):
                        if c in "xo":
                            vel = part.get("velocity", 100) if c == "x" else part.get("velocity", 100) * 3 // 5
                            t = start + i * step_ticks
                            out += [(t, [0x99, DRUMS[name], vel]), (t + step_ticks // 2, [0x89, DRUMS[name], 0])]
                continue
            if pat == "chord":  # the bar's chord, held through the bar
                notes = [n + 12 * part.get("octave", 0) for n in chord(song, song["chords"][bar], part.get("size", 3))]
                for n in notes:
                    out += [(start, [0x90 | channel, n, part.get("velocity", 80)]),
                            (start + bar_ticks - 10, [0x80 | channel, n, 0])]
                continue
            steps = _steps(pat)
            step_ticks = bar_ticks // len(steps)
            base = song["chords"][bar] if part.get("chordal") else 0
            i = 0
            while i < len(steps):
                c = steps[i]
                if c in "._":
                    i += 1
                    continue
                length = 1
                while i + length < len(steps) and steps[i + length] == "_":
                    length += 1
                n = pitch(song, base + degree_of(c)) + 12 * part.get("octave", 0)
                accent = 12 if i % 4 == 0 else 0
                vel = min(127, part.get("velocity", 90) + accent)
                t = start + i * step_ticks
                out += [(t, [0x90 | channel, n, vel]), (t + length * step_ticks - 10, [0x80 | channel, n, 0])]
                i += length
        tracks.append(out)
    return tracks, bars * bar_ticks


def seconds(song):
    return len(song["chords"]) * 4 * 60.0 / song["tempo"]


def write_midi(song, path, tail_seconds):
    tracks, length = events(song)
    tail = int(tail_seconds * song["tempo"] / 60 * midi.PPQ)
    midi.write(path, song["tempo"], tracks, length + tail)
