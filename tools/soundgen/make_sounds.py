#!/usr/bin/env python3
"""Makes every sound and piece of music of the game into assets/AUDIO/ as OGG
files.  Effects are synthesised here; music is composed by the sequencer and
played through FluidSynth with a General MIDI sound font, then encoded with
oggenc.  Developer tool only: the game plays the committed files.
Usage: make_sounds.py [--only NAME ...] [assets dir]"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

import dsp
import effects
import render
import songs

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))


def need(tool):
    if not shutil.which(tool):
        sys.exit("make_sounds: '%s' is missing (tools/setup.sh --generators installs it)" % tool)


def encode(wav, ogg, quality):
    os.makedirs(os.path.dirname(ogg), exist_ok=True)
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", "1", "-o", ogg, wav], check=True)


def make_effects(assets, only, work):
    for name in effects.EFFECTS:
        if only and name not in only:
            continue
        wav = os.path.join(work, name + ".wav")
        sound = effects.render(name)
        # A loop's ends meet each other: fading them would be heard at every turn.
        dsp.write_wav(wav, sound if name in effects.LOOPS else dsp.fade_edges(sound))
        out = os.path.join(assets, "AUDIO", name + ".ogg")
        encode(wav, out, 3)
        print("%-48s %6d bytes" % (os.path.relpath(out, assets), os.path.getsize(out)))


def make_music(assets, only, work):
    tracks = [(name, song, True, "AUDIO/MUSIC/Vethrim - %s.ogg" % name, 1) for name, song in songs.SONGS.items()]
    tracks += [(name, song, False, "AUDIO/%s.ogg" % name, 1) for name, song in songs.STINGS.items()]
    tracks += [(name, song, False, "AUDIO/%s.ogg" % name, 3) for name, song in songs.CUES.items()]
    for name, song, loop, path, quality in tracks:
        if only and name not in only:
            continue
        out = os.path.join(assets, path)
        encode(render.render(song, work, name.replace(" ", "_"), loop), out, quality)
        print("%-48s %6d bytes" % (path, os.path.getsize(out)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", nargs="*", help="names of sounds or tracks to make")
    ap.add_argument("assets", nargs="?", default=DEFAULT_ASSETS)
    args = ap.parse_args()
    need("oggenc")
    need("fluidsynth")
    with tempfile.TemporaryDirectory() as work:
        make_effects(args.assets, args.only, work)
        make_music(args.assets, args.only, work)


if __name__ == "__main__":
    main()
