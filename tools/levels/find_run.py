#!/usr/bin/env python3
"""Finds an input script that plays a level from its first frame through the exit portal.

It holds Right and, every STEP frames, tries the actions that could come next (a jump, a double
jump, or stopping to fire a burst) by replaying the level headless with each one and looking
HORIZON frames ahead: a candidate that dies scores worst, then lost health, then score and
distance. The best candidate's actions within the step are kept and the search moves on. The
result is a starting point for a level's scenario script (tests/data/levels/levelN.input); read
it, trim it, and let the scenario test pin what it achieves.

    tools/levels/find_run.py --level 2 --quillmoor build/src/app/quillmoor > level2.input

With --prefix the search keeps an existing script and goes on from --first: the way to extend a
level's replay after a new stretch is added without searching its known part again.
"""
import argparse
import concurrent.futures
import sys

import headless


def replay(quillmoor, level, events, start, horizon, every=4):
    """Runs the level with the events; returns the character's state every few frames from start."""
    rows, died = [], False
    for state in headless.states(quillmoor, level, events, start, start + horizon, every):
        died = died or headless.died(state)
        statics = state["statics"]
        player = headless.character(state)
        rows.append({"x": player["position"][0] if player else 0.0,
                     "active": bool(player and player["active"]),
                     "health": statics.get("HealthManager_Mobile.currentHealth", 0),
                     "score": statics.get("LevelControlScript.ScopeAmount", 0)})
    return rows, died


def rating(rows, died, healthBefore):
    if died or not rows:
        return float("-inf")
    last = rows[-1]
    if not last["active"]:
        return 1e6 + last["score"]  # the character went through the exit
    lowest = min(r["health"] for r in rows)
    return (lowest - healthBefore) * 400 + last["score"] + last["x"] * 30


def candidates(frame, step, wait):
    yield []
    for f in range(frame, frame + step, 3):
        yield [(f, "tap Space")]
        for gap in (14, 20, 26):
            yield [(f, "tap Space"), (f + gap, "tap Space")]
    for f in range(frame, frame + step, 6):
        yield [(f, "release Right")] + [(f + 2 + 16 * k, "tap F") for k in range(4)] + [(f + 66, "press Right")]
    if wait:
        for pause in (20, 40, 60):
            yield [(frame, "release Right"), (frame + pause, "press Right")]


def read_script(path):
    events = []
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                frame, action = line.split(" ", 1)
                events.append((int(frame), action))
    return events


def search(quillmoor, level, first, step, horizon, limit, prefix, jobs, wait):
    events = prefix or [(first, "press Right")]
    frame = first
    while frame < limit:
        now, diedNow = replay(quillmoor, level, events, frame, 4)
        if now and not now[-1]["active"] and not diedNow:  # gone through the exit, not fallen and respawning
            return events
        health = now[-1]["health"] if now else 0
        choices = list(candidates(frame, step, wait))
        # Processes, not threads: reading the dumped states back is Python work that threads would serialise.
        with concurrent.futures.ProcessPoolExecutor(jobs) as pool:
            results = list(pool.map(replay, *zip(*[(quillmoor, level, events + choice, frame, horizon) for choice in choices])))
        best, bestRating = [], float("-inf")
        for choice, (rows, died) in zip(choices, results):
            r = rating(rows, died, health)
            if r > bestRating:
                best, bestRating = choice, r
        events = sorted(set(events + best))
        print(f"frame {frame}: {best or 'run on'}", file=sys.stderr, flush=True)
        frame = max(frame + step, best[-1][0] + 1) if best else frame + step
    print("no run through the exit found within the frame limit", file=sys.stderr)
    return events


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--level", required=True, help="build index, or a map file not yet in the build list")
    parser.add_argument("--quillmoor", default="build/src/app/quillmoor")
    parser.add_argument("--first", type=int, default=30, help="frame at which the character starts running")
    parser.add_argument("--step", type=int, default=30)
    parser.add_argument("--horizon", type=int, default=80)
    parser.add_argument("--limit", type=int, default=3000, help="give up after this many frames")
    parser.add_argument("--prefix", help="an input script to keep and search on from --first")
    parser.add_argument("--jobs", type=int, default=4, help="candidates replayed at once")
    parser.add_argument("--wait", action="store_true", help="also try standing still (for moving platforms)")
    args = parser.parse_args()
    prefix = read_script(args.prefix) if args.prefix else None
    for frame, action in search(args.quillmoor, args.level, args.first, args.step, args.horizon, args.limit,
                                prefix, args.jobs, args.wait):
        print(frame, action)


if __name__ == "__main__":
    main()
