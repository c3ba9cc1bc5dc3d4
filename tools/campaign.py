#!/usr/bin/env python3
"""Plays many runs with the built-in player and reports how far each got.

Stage cases: every seed x hero x stage, one stage each (--autoplay-stages 1):
did the bot reach the altar, the portal and the next stage within the time
bound, and where did it stand when it did not.  Whole runs: one per hero from
the first stage to the victory.  The hero is kept alive (--devmode), so what
is tested is whether the way can be walked, not the bot's fighting.

Usage: campaign.py [--seeds N] [--first-seed S] [--jobs J] [--minutes M]
                   [--run-minutes M] [--heroes a,b] [--stages A,B] [--no-runs]
                   [--no-stages] [--binary PATH] [--tsv FILE]
Exits 1 when a case failed.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
HEROES = ["wayfarer", "azulmancer", "marauder", "bounty hunter", "nomad", "pathfinder"]
STAGES = ["WORLD/Plains/WorldMasterPlains", "WORLD/Woods/WorldMasterWoods",
          "WORLD/Snowy-Peaks/WorldMasterSnowyPeaks", "WORLD/Desert-Wastes/WorldMasterDesertWastes",
          "WORLD/CherryBlossom/WorldMasterCherryBlossom", "WORLD/Crater/WorldMasterCrater",
          "WORLD/CathedralofAzul/WorldMasterCathedralofAzul", "WORLD/BloodHills/WorldMasterBloodHills",
          "WORLD/Collectors-Caverns/Collectors-Caverns"]
LINE = re.compile(r"^autoplay: frame=(\d+) stage=(-?\d+) asset=(\S+) (\S+)(.*)$")
FPS = 60


def play(binary, args, frames):
    profile = tempfile.mkdtemp(prefix="vethrim-campaign-")
    try:
        cmd = [binary, "--headless", "--autoplay", "--devmode", "--frames", str(frames),
               "--profile-dir", profile] + args
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        events = []
        for line in p.stdout.splitlines():
            m = LINE.match(line)
            if m:
                events.append({"frame": int(m.group(1)), "stage": int(m.group(2)), "asset": m.group(3),
                               "what": m.group(4), "rest": m.group(5).strip()})
        return p.returncode, events, p.stderr
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def short(asset):
    return asset.split("/")[-1].replace("WorldMaster", "") if asset else "-"


def stage_case(binary, seed, hero, stage, frames):
    code, events, err = play(binary, ["--seed", str(seed), "--hero", hero, "--stage", stage,
                                      "--autoplay-stages", "1"], frames)
    first = lambda what: next((e for e in events if e["what"] == what), None)
    enters = [e for e in events if e["what"] == "enter"]
    end = first("end")
    case = {"seed": seed, "hero": hero, "stage": short(stage), "code": code,
            "altar": first("altar"), "portal": first("portal"), "next": enters[1] if len(enters) > 1 else None,
            "left": [e for e in events if e["what"] == "left-stage"], "end": end, "err": err.strip()[-300:]}
    if stage.endswith("Collectors-Caverns"):
        case["altar"] = case["altar"] or {"frame": 0}  # no altar there: the portal is the goal
    case["ok"] = bool(case["portal"] and case["next"]) and not case["left"] and code == 0
    return case


def run_case(binary, seed, hero, frames):
    code, events, err = play(binary, ["--seed", str(seed), "--hero", hero], frames)
    enters = [e for e in events if e["what"] == "enter"]
    victory = next((e for e in events if e["what"] == "victory"), None)
    end = next((e for e in events if e["what"] == "end"), None)
    return {"seed": seed, "hero": hero, "stages": len(enters), "victory": victory, "end": end,
            "left": [e for e in events if e["what"] == "left-stage"], "code": code,
            "path": [short(e["asset"]) for e in enters], "err": err.strip()[-300:],
            "ok": bool(victory) and code == 0 and not [e for e in events if e["what"] == "left-stage"]}


def seconds(e):
    return e["frame"] / FPS if e else None


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "app", "vethrim"))
    ap.add_argument("--seeds", type=int, default=50)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--minutes", type=float, default=8, help="game minutes a stage case may take")
    ap.add_argument("--run-minutes", type=float, default=240, help="game minutes a whole run may take")
    ap.add_argument("--heroes", default=",".join(HEROES))
    ap.add_argument("--stages", default=",".join(STAGES))
    ap.add_argument("--no-runs", action="store_true")
    ap.add_argument("--no-stages", action="store_true")
    ap.add_argument("--tsv", help="write one line per stage case here")
    a = ap.parse_args()
    heroes = [h for h in a.heroes.split(",") if h]
    stages = [s for s in a.stages.split(",") if s]
    seeds = range(a.first_seed, a.first_seed + a.seeds)
    if not os.access(a.binary, os.X_OK):
        sys.exit("campaign: no program at %s (build the release first)" % a.binary)

    failed = False
    with ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        futures = []
        if not a.no_stages:
            futures = [pool.submit(stage_case, a.binary, s, h, st, int(a.minutes * 60 * FPS))
                       for st in stages for h in heroes for s in seeds]
        runs = [] if a.no_runs else [pool.submit(run_case, a.binary, a.first_seed, h, int(a.run_minutes * 60 * FPS))
                                     for h in heroes]
        cases = [f.result() for f in futures]
        runs = [f.result() for f in runs]

    if cases:
        print("stage cases: %d (%d seeds x %d heroes x %d stages), %.0f game minutes each at most"
              % (len(cases), len(seeds), len(heroes), len(stages), a.minutes))
        print("%-22s %6s %6s %6s %6s %6s  %s" % ("stage", "cases", "altar", "portal", "next", "left", "median s to portal"))
        for st in stages:
            sc = [c for c in cases if c["stage"] == short(st)]
            times = [seconds(c["portal"]) for c in sc if c["portal"]]
            print("%-22s %6d %6d %6d %6d %6d  %s" % (
                short(st), len(sc), sum(bool(c["altar"]) for c in sc), sum(bool(c["portal"]) for c in sc),
                sum(bool(c["next"]) for c in sc), sum(bool(c["left"]) for c in sc),
                "%.0f" % statistics.median(times) if times else "-"))
        print("%-22s %6d %6d %6d %6d %6d" % ("all", len(cases), sum(bool(c["altar"]) for c in cases),
                                              sum(bool(c["portal"]) for c in cases),
                                              sum(bool(c["next"]) for c in cases),
                                              sum(bool(c["left"]) for c in cases)))
        for h in heroes:
            hc = [c for c in cases if c["hero"] == h]
            print("  %-14s %d/%d reach the next stage" % (h, sum(bool(c["next"]) for c in hc), len(hc)))
        bad = [c for c in cases if not c["ok"]]
        if bad:
            # What the bot was after when time ran out, and on which tile.
            causes = {}
            for c in bad:
                rest = (c["end"] or {}).get("rest", "")
                goal = re.search(r"goal=(\S+)", rest)
                tile = re.search(r"tile=(\S+)", rest)
                key = ("left the stage" if c["left"] else "code %d" % c["code"] if c["code"] else
                       "goal=" + (goal.group(1) if goal else "-"))
                causes.setdefault(key, []).append(short(tile.group(1)) if tile else "-")
            print("failures by cause:")
            for key, tiles in sorted(causes.items(), key=lambda kv: -len(kv[1])):
                common = sorted(set(tiles), key=lambda t: -tiles.count(t))[:4]
                print("  %-16s %4d  (%s)" % (key, len(tiles), ", ".join("%s %d" % (t, tiles.count(t)) for t in common)))
        for c in bad:
            failed = True
            e = c["end"] or {}
            why = ("left the stage: " + c["left"][0]["rest"]) if c["left"] else (
                "stopped with code %d: %s" % (c["code"], c["err"]) if c["code"] else
                "no altar" if not c["altar"] else "no portal" if not c["portal"] else "no next stage")
            print("  STUCK seed=%d hero=%s stage=%s: %s; at the end: %s" % (c["seed"], c["hero"], c["stage"], why,
                                                                         e.get("rest", "-")))
        if a.tsv:
            with open(a.tsv, "w") as f:
                f.write("seed\thero\tstage\taltar_s\tportal_s\tnext\tleft\tend\n")
                for c in cases:
                    f.write("%d\t%s\t%s\t%s\t%s\t%d\t%d\t%s\n" % (
                        c["seed"], c["hero"], c["stage"], seconds(c["altar"]), seconds(c["portal"]),
                        bool(c["next"]), len(c["left"]), (c["end"] or {}).get("rest", "")))
    for r in runs:
        failed = failed or not r["ok"]
        e = r["end"] or {}
        print("whole run seed=%d hero=%-14s %s after %d stages (%s game minutes)%s; %s" % (
            r["seed"], r["hero"], "VICTORY" if r["victory"] else "no victory", r["stages"],
            "%.0f" % (seconds(r["victory"] or r["end"]) / 60) if (r["victory"] or r["end"]) else "-",
            " LEFT THE STAGE" if r["left"] else "", " > ".join(r["path"]) if r["victory"] else e.get("rest", "-")))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
