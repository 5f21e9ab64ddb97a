#!/usr/bin/env python3
"""Endurance run: the built-in player plays for an hour of game time (deaths, restarts and trips to
the base included) while the game writes its resident memory and object counts at every wave start
(--stats). Prints a table and the verdicts; exits 1 when a verdict fails, 2 when the run itself
fails.

  tools/endurance/run.py [--seconds 3600] [--binary build/nightfall] [--seed 7] [--keep DIR]

Verdicts:
  memory   resident memory at the end within 5 % of its value at the first wave start at or after
           600 s of game time (the first ten minutes warm the caches, pools and fonts up). Like is
           compared with like: a wave start on entering the level holds no crowd, while the middle
           of a wave holds its zombies' contacts and effects, so the run plays on past --seconds to
           the next wave start of the same kind (at most --overtime longer) and that is the end. The figure at the last frame
           (usually mid-wave) is printed too; without a wave start in the overtime it is the end.
  objects  live objects at wave starts do not grow wave over wave. Each wave's pool makes all of
           its zombies up front and every wave has one more than the last, so the figure judged is
           live objects minus the objects of those bodies ("level" in the table). Like is compared
           with like: only the wave starts of the same kind ("enter": the level was entered, "next":
           the next wave on the same level). Not growing: the largest level over the last third of
           the run's samples of that kind is not above the largest over the second third by more
           than 1 %, and the least-squares slope over every sample after the first three of that
           kind is under 1 object per wave.
           With --no-memory (sanitizer builds, whose allocator keeps freed memory aside) the
           figures are printed and not judged. The growth over the second half is printed too.
  play     the run saw at least one death, one restart and one trip to the base for resupply
           (counted from the log lines "DEAD", "Autoplay: restart after death" and
           "Autoplay: back at the base to resupply"). A run too short to see one says so, and only
           fails when --require-play is given.
"""
import argparse
import csv
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def read_samples(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    out = []
    for r in rows:
        out.append({
            "time": float(r["time"]),
            "wave": int(r["wave"]),
            "rss": int(r["rss_kib"]),
            "live": int(r["live_objects"]),
            "pooled": int(r["pooled_objects"]),
            "scene": r["scene"],
            "start": r.get("start", ""),
            "bodies": int(r.get("wave_bodies", 0) or 0),
        })
    return out


def slope(xs, ys):
    n = len(xs)
    if n < 2:
        return 0.0
    mx, my = sum(xs) / n, sum(ys) / n
    sxx = sum((x - mx) ** 2 for x in xs)
    if sxx == 0:
        return 0.0
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sxx


def is_start(s):
    return s["start"] in ("enter", "next")


def judge_memory(samples, warm, hour):
    series = [s for s in samples if s["rss"] >= 0]
    if not series:
        return None, "memory   no resident-memory figures (no /proc): not judged"
    last = series[-1]
    # Starts on entering the level follow a scene load (the memory a crowd needed is given back
    # there); the next wave on the same level starts with the last one's remains: one kind only.
    ref = next((s for s in series if s["start"] == "enter" and s["time"] >= warm), None)
    if ref is None:
        ref = next((s for s in series if is_start(s) and s["time"] >= warm), None)
    kind = ref["start"] if ref else ""
    end = next((s for s in series if s["start"] == kind and s["time"] >= hour - 1e-6), series[-1])
    if ref is None or ref is end:
        return None, "memory   the run ends before %.0f s of game time: not judged" % warm
    change = (end["rss"] - ref["rss"]) / ref["rss"] * 100.0
    ok = abs(change) <= 5.0
    line = "memory   %s: %d KiB at %.0f s, %d KiB at the end (%.0f s): %+.2f %% (limit 5 %%)" % (
        "PASS" if ok else "FAIL", ref["rss"], ref["time"], end["rss"], end["time"], change)
    # Whether it levels off: the same figure over the second half of the run.
    half = next((s for s in series if s["start"] == end["start"] and s["time"] >= end["time"] / 2), None)
    if half is not None and half is not end and half["time"] > ref["time"]:
        line += "; over the second half (from %.0f s): %+.2f %%" % (
            half["time"], (end["rss"] - half["rss"]) / half["rss"] * 100.0)
    if last is not end:
        line += "; at the last frame (%.0f s, %s): %d KiB, %+.2f %%" % (
            last["time"], "a wave start" if is_start(last) else "mid-wave", last["rss"],
            (last["rss"] - ref["rss"]) / ref["rss"] * 100.0)
    return ok, line


def judge_objects(samples):
    lines, verdict = [], None
    starts = [s for s in samples if s["start"] in ("enter", "next")]
    for kind in ("enter", "next"):
        group = [s for s in starts if s["start"] == kind]
        levels = [s["live"] - s["bodies"] for s in group]
        if len(group) < 6:
            lines.append("objects  %-5s: %d wave starts, too few to judge" % (kind, len(group)))
            continue
        third = len(levels) // 3
        second, last = levels[third:2 * third], levels[2 * third:]
        later = group[3:]
        k = slope([s["wave"] for s in later], [s["live"] - s["bodies"] for s in later])
        grew = max(last) > max(second) * 1.01
        ok = not grew and k < 1.0
        verdict = ok if verdict is None else (verdict and ok)
        lines.append("objects  %-5s: %s: %d wave starts, level max %d (second third) -> %d (last third), "
                     "slope %+.2f objects per wave" % (kind, "PASS" if ok else "FAIL", len(group), max(second),
                                                       max(last), k))
    if verdict is None:
        lines.append("objects  not judged (too few wave starts)")
    return verdict, lines


def count_log(path):
    counts = {"deaths": 0, "restarts": 0, "base trips": 0}
    if not os.path.exists(path):
        return counts
    with open(path, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line == "DEAD":
                counts["deaths"] += 1
            elif line == "Autoplay: restart after death":
                counts["restarts"] += 1
            elif line == "Autoplay: back at the base to resupply":
                counts["base trips"] += 1
    return counts


def main():
    ap = argparse.ArgumentParser(description="An endurance run of the built-in player with memory and object figures.")
    ap.add_argument("--seconds", type=float, default=3600, help="game time to play (default 3600)")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "nightfall"), help="the nightfall executable")
    ap.add_argument("--seed", type=int, default=7, help="seed of the run (default 7)")
    ap.add_argument("--overtime", type=float, default=600,
                    help="play on past --seconds until the next wave start, at most this long (default 600)")
    ap.add_argument("--warm", type=float, default=600, help="game time of the memory reference (default 600)")
    ap.add_argument("--keep", help="keep the store, log, stats and stderr in this folder")
    ap.add_argument("--no-memory", action="store_true",
                    help="print the memory figures but do not judge them (sanitizer builds keep freed memory)")
    ap.add_argument("--require-play", action="store_true", help="fail when no death, restart or base trip happened")
    ap.add_argument("--stats", help="judge this stats CSV (and --log) instead of running the game")
    ap.add_argument("--log", help="with --stats: the run's log")
    a = ap.parse_args()

    work = a.keep or tempfile.mkdtemp(prefix="nightfall-endurance-")
    os.makedirs(work, exist_ok=True)
    stats = os.path.join(work, "stats.csv")
    log = os.path.join(work, "game.log")
    if a.stats:
        stats, log = a.stats, a.log or ""
    else:
        store = os.path.join(work, "store.db")
        for p in (store, stats, log):
            if os.path.exists(p):
                os.remove(p)
        cmd = [a.binary, "--headless", "--autoplay", "--seconds", "%g" % (a.seconds + a.overtime), "--seed", str(a.seed),
               "--store", store, "--log", log, "--stats", stats]
        print("running:", " ".join(cmd), flush=True)
        with open(os.path.join(work, "stderr.txt"), "w") as err:
            proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=err, text=True)
        sys.stdout.write(proc.stdout)
        with open(os.path.join(work, "stderr.txt"), errors="replace") as err:
            errtext = err.read()
        if proc.returncode != 0 or "ERROR: AddressSanitizer" in errtext or "runtime error:" in errtext:
            sys.stderr.write(errtext[-20000:])
            print("run      FAIL: exit code %d%s" % (proc.returncode, ", sanitizer report on stderr"
                                                     if "Sanitizer" in errtext or "runtime error" in errtext else ""))
            return 2

    samples = read_samples(stats)
    if not samples:
        print("run      FAIL: no samples in", stats)
        return 2

    print("%9s %5s %10s %8s %7s %7s %7s  %-10s %s" % ("time", "wave", "rss KiB", "live", "bodies", "level",
                                                       "pooled", "scene", "start"))
    for s in samples:
        print("%9.1f %5d %10d %8d %7d %7d %7d  %-10s %s" % (s["time"], s["wave"], s["rss"], s["live"], s["bodies"],
                                                          s["live"] - s["bodies"], s["pooled"], s["scene"],
                                                          s["start"]))

    failed = False
    ok, line = judge_memory(samples, a.warm, a.seconds)
    if a.no_memory and ok is not None:
        line = line.replace("PASS", "not judged").replace("FAIL", "not judged")
        ok = None
    print(line)
    failed |= ok is False
    ok, lines = judge_objects(samples)
    for line in lines:
        print(line)
    failed |= ok is False
    c = count_log(log)
    happened = all(v > 0 for v in c.values())
    print("play     %s: deaths %d, restarts %d, base trips %d" % (
        "PASS" if happened else ("FAIL" if a.require_play else "note, not all happened"), c["deaths"],
        c["restarts"], c["base trips"]))
    failed |= a.require_play and not happened
    if not a.keep and not a.stats:
        shutil.rmtree(work, ignore_errors=True)
    print("verdict  %s" % ("FAIL" if failed else "PASS"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
