"""Plays a song through FluidSynth and shapes the result: a loop gets its
release and reverb tail folded back onto its start, so it repeats without a
seam; a one-shot cue keeps its tail.  Then both are brought to the song's peak."""
import array
import os
import subprocess
import wave

import sequencer

SOUND_FONTS = ["/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2"]
TAIL_SECONDS = 4.0
RATE = 44100


def sound_font():
    for f in SOUND_FONTS:
        if os.path.exists(f):
            return f
    raise SystemExit("make_sounds: no General MIDI sound font (tools/setup.sh --generators installs one)")


def synthesize(song, work, name):
    mid, raw = os.path.join(work, name + ".mid"), os.path.join(work, name + ".raw.wav")
    sequencer.write_midi(song, mid, TAIL_SECONDS)
    subprocess.run(["fluidsynth", "-q", "-n", "-i", "-C", "0", "-R", "1", "-g", "0.6", "-r", str(RATE),
                    "-T", "wav", "-F", raw, sound_font(), mid], check=True, stdout=subprocess.DEVNULL)
    with wave.open(raw) as w:
        assert w.getnchannels() == 2 and w.getsampwidth() == 2
        return array.array("h", w.readframes(w.getnframes()))


def fold(samples, loop_frames):
    """The first loop_frames frames, with everything after them added onto the start."""
    out = array.array("d", samples[: 2 * loop_frames])
    out.extend([0.0] * (2 * loop_frames - len(out)))
    for i in range(2 * loop_frames, len(samples)):
        out[i % (2 * loop_frames)] += samples[i]
    return out


def trim(samples):
    """A cue without its trailing silence."""
    end = len(samples)
    while end > 2 and abs(samples[end - 1]) < 8 and abs(samples[end - 2]) < 8:
        end -= 2
    return array.array("d", samples[:end])


def write(path, samples, peak):
    top = max(1.0, max(abs(v) for v in samples))
    k = peak * 32767 / top
    pcm = array.array("h", (int(v * k) for v in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def render(song, work, name, loop):
    samples = synthesize(song, work, name)
    if loop:
        shaped = fold(samples, int(round(sequencer.seconds(song) * RATE)))
    else:
        shaped = trim(samples)
    out = os.path.join(work, name + ".wav")
    write(out, shaped, song["peak"])
    return out
