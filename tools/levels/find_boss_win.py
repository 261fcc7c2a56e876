#!/usr/bin/env python3
"""Finds an input script that wins the boss fight in the arena map from its entry.

The character walks in to the start wall, then the search goes on in steps of STEP frames: for
each action the character could take next (stand, walk, jump, fire, and their mixes) followed by
a short reply, it replays the arena headless from the first frame and scores the end: the boss's
lost health, the character's hearts, a death or a character outside the arena worst, and a boss
pushed out through the entry gate as bad as a death (it cannot be reached from there). The best
action is kept and the search moves on until the boss is dead; a step after which a death
cannot be avoided is undone and another action is tried there. The result is a starting point for
tests/data/boss/arena-win.input: read it, add the walk out through the exit gate and let the
scenario test pin what it achieves.

    tools/levels/find_boss_win.py --quillmoor build/src/app/quillmoor > arena-win.input

A level with the arena in it is searched the same way from the end of a run through the level up
to the start wall: --level names the level, --prefix the script of that run, --first the frame
after its last event and --arena-x the arena's left end in the level.

    tools/levels/find_boss_win.py --level 60 --prefix approach.input --first 1149 --arena-x 104.5
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from multiprocessing import Pool

STEP = 15
WALK_IN = ["20 press Right", "110 release Right"]
FIRST = 111
ACTIONS = ["idle", "L", "R", "LJ", "RJ", "J", "F", "LF", "RF", "LJF", "RJF"]
REPLIES = ["idle", "J", "F"]
ARENA_LEFT = 10.5  # the test arena's left end
ARENA_X = (ARENA_LEFT + 0.5, ARENA_LEFT + 23.5)
GATE_X = ARENA_LEFT + 0.7


def events(actions):
    """The script of a list of actions, and the frame it ends on."""
    lines, frame = list(WALK_IN), FIRST
    for action in actions:
        if "L" in action:
            lines += [f"{frame} press Left", f"{frame + STEP - 1} release Left"]
        if "R" in action:
            lines += [f"{frame} press Right", f"{frame + STEP - 1} release Right"]
        if "J" in action:
            lines.append(f"{frame} tap Space")
        if "F" in action:
            lines.append(f"{frame + 1} tap F")
        frame += STEP
    return lines, frame


def play(args):
    """Replays the arena with the actions; returns the boss's health, hearts, deaths and positions."""
    quillmoor, arena, actions = args
    lines, end = events(actions)
    with tempfile.TemporaryDirectory() as tmp:
        script, dump = os.path.join(tmp, "run.input"), os.path.join(tmp, "run.jsonl")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        scene = ["--level", arena] if arena.isdigit() else ["--scene", arena]
        subprocess.run([quillmoor, "--headless", "--frames", str(end), *scene, "--input", script,
                        "--dump", dump, "--dump-at", str(end)], env={**os.environ, "SDL_AUDIODRIVER": "dummy"},
                       capture_output=True, check=True)
        with open(dump) as f:
            state = json.loads(f.read().strip().split("\n")[-1])
    objects = {o["path"]: o for o in state["objects"]}
    boss = objects.get("BossArena/Boss")
    health = 0
    if boss:
        for c in boss["components"]:
            if c["type"] == "Quillmoor::EnemyHealthManager_Mobile":
                health = c["fields"]["enemyHealth"]
    deaths = sum("Player Respawn" in line for line in state["log"])
    hearts = state["statics"]["HealthManager_Mobile.currentHealth"]
    return health, hearts, deaths, objects["Player"]["position"][0], boss["position"][0] if boss else None


def score(result):
    health, hearts, deaths, player_x, boss_x = result
    s = (100 - health) * 10 + hearts * 60 - deaths * 5000
    if not ARENA_X[0] <= player_x <= ARENA_X[1]:
        s -= 3000
    if boss_x is not None and boss_x < GATE_X:
        s -= 50000
    if health <= 0:
        s += 100000
    return s


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--quillmoor", default="build/src/app/quillmoor")
    parser.add_argument("--arena", default="tests/data/boss/arena.tmj")
    parser.add_argument("--steps", type=int, default=3000)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--level", help="a level (build index) with the arena in it, searched instead of --arena")
    parser.add_argument("--prefix", help="the script that plays the level up to the arena's start wall")
    parser.add_argument("--first", type=int, help="the frame the search starts at, after the prefix")
    parser.add_argument("--arena-x", type=float, default=ARENA_LEFT, help="the arena's left end")
    args = parser.parse_args()
    global WALK_IN, FIRST, ARENA_X, GATE_X
    if args.level:
        if not args.prefix or args.first is None:
            sys.exit("find_boss_win: --level needs --prefix and --first")
        args.arena = args.level
        with open(args.prefix) as f:
            WALK_IN = [line.strip() for line in f if line.strip() and not line.startswith("#")]
        FIRST = args.first
    ARENA_X = (args.arena_x + 0.5, args.arena_x + 23.5)
    GATE_X = args.arena_x + 0.7
    # Greedy with backtracking: a step whose best next action still dies (or loses the boss
    # through the gate) is undone and its action is not tried there again.
    plan, banned, last = [], {}, "idle"
    with Pool(args.jobs) as pool:
        for _ in range(args.steps):
            n = len(plan)
            tries = [(a, b) for a in ACTIONS if a not in banned.get(n, set()) for b in REPLIES]
            if not tries:
                banned.pop(n, None)
                banned.setdefault(n - 1, set()).add(plan.pop())
                continue
            results = pool.map(play, [(args.quillmoor, args.arena, plan + list(t)) for t in tries])
            (best, reply), result = max(zip(tries, results), key=lambda c: score(c[1]))
            if result[2] > 0 or (result[4] is not None and result[4] < GATE_X):
                banned.pop(n, None)
                banned.setdefault(n - 1, set()).add(plan.pop())
                continue
            plan.append(best)
            print(n, best, result, file=sys.stderr, flush=True)
            if result[0] <= 0:
                last = reply
                break
    lines, end = events(plan + [last, "idle"])
    print("\n".join(lines))
    print(f"ends at frame {end}", file=sys.stderr)


if __name__ == "__main__":
    main()
