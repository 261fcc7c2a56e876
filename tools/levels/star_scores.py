#!/usr/bin/env python3
"""Gives a level the star scores its world's star board rates it by, and makes its committed
replay earn the third star.

The world boards rate every level by fixed scores (500, 3000 and a third-star score of the level's
own, in src/progress/StarControlBoard.cpp); a level's result panel must ask the same, or a run
shows three stars on the panel and two on the board (`quillmoor --check` reports a level that
differs). This tool writes the board's scores into the map's score1..score3, replays the level's
scenario script headless and, when the replay falls short of the third star by more than the
margin, raises what each of the map's coins is worth (`CoinPickup_Mobile.pointToAdd`, in steps of
10) until it does not, and where it passes it by far, lowers it while the replay still earns it:
the replay stays the same run and the third star takes most of the level's coins and enemies.
It prints the replay's figures and rewrites the level's row in tests/app/LevelMapScenarioTest.cpp.

    tools/levels/star_scores.py --quillmoor build/src/app/quillmoor 1 2 3
"""
import argparse
import json
import math
import os
import re
import subprocess
import sys
import tempfile

import mapedit

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
BOARD = os.path.join(ROOT, "src", "progress", "StarControlBoard.cpp")
SCENARIO = os.path.join(ROOT, "tests", "app", "LevelMapScenarioTest.cpp")
COIN_CLASS = "level/coin"
COIN_POINTS = "CoinPickup_Mobile.pointToAdd"
FIRST, SECOND = 500, 3000
MARGIN = 1.03  # the replay earns the third star with this much to spare
SLACK = 1.15  # and with no more than this, where the coins can be made worth less


def third_star_scores():
    """Third-star score of levels 1..60, in board order, read from the board's own table."""
    with open(BOARD) as f:
        rows = re.findall(r"\{((?:\s*\d+,){14}\s*\d+)\}", f.read())
    scores = [int(v) for row in rows[:4] for v in row.split(",")]
    if len(scores) != 60:
        sys.exit("star_scores: cannot read the four boards' tables in " + BOARD)
    return scores


def scenario_rows():
    with open(SCENARIO) as f:
        text = f.read()
    return text, {int(m.group(1)): m for m in re.finditer(r'LevelRun\{(\d+), "([^"]+)", (\d+), (\d+), (\d+), (\d+)\}', text)}


def set_property(props, name, kind, value):
    for p in props:
        if p["name"] == name:
            p["value"] = value
            return
    props.append({"name": name, "type": kind, "value": value})
    props.sort(key=lambda p: p["name"])


def coins_of(level_map):
    return [o for layer in level_map["layers"] for o in layer.get("objects", [])
            if (o.get("type") or o.get("class")) == COIN_CLASS]


def coin_value(coin):
    return next((p["value"] for p in coin.get("properties", []) if p["name"] == COIN_POINTS), 50)


def replay(quillmoor, level, script, frames):
    """Stars, coins and best score the script reaches."""
    with tempfile.TemporaryDirectory() as tmp:
        dump = os.path.join(tmp, "run.jsonl")
        subprocess.run([quillmoor, "--headless", "--level", str(level), "--frames", str(frames), "--input", script,
                        "--dump", dump], capture_output=True, check=False)
        with open(dump) as f:
            last = [json.loads(line) for line in f if line.strip()][-1]
    settings = last["settings"]
    return settings.get("Level_%d" % level, 0), settings.get("CoinAmount", 0), settings.get("level%d" % level, 0)


def tune(quillmoor, level, third):
    path = os.path.join(ROOT, "content", "levels", "level%d.tmj" % level)
    text, rows = scenario_rows()
    if level not in rows:
        sys.exit("star_scores: level %d has no row in %s" % (level, SCENARIO))
    row = rows[level]
    script = os.path.join(ROOT, "tests", "data", "levels", row.group(2))
    frames = int(row.group(3))
    edit = mapedit.Map(path)
    level_map = edit.data
    props = level_map.setdefault("properties", [])
    for name, value in (("score1", FIRST), ("score2", SECOND), ("score3", third)):
        set_property(props, name, "int", value)
    coins = coins_of(level_map)
    value = max([coin_value(c) for c in coins] + [50])
    def play(worth):
        for coin in coins:
            set_property(coin.setdefault("properties", []), COIN_POINTS, "int", worth)
        edit.save()
        return replay(quillmoor, level, script, frames)

    stars, collected, score = play(value)
    while coins and score < third * MARGIN and value < 500:
        # Most of the shortfall comes back from the coins the run takes; step up and replay.
        value += max(10, int(math.ceil((third * MARGIN - score) / max(collected, 1) / 10.0)) * 10)
        stars, collected, score = play(value)
    # A replay far past the third star makes it cheap: coins worth less, as long as it still earns it.
    while coins and score > third * SLACK and value > 10:
        lower = play(value - 10)
        if lower[2] < third * MARGIN:
            play(value)
            break
        value -= 10
        stars, collected, score = lower
    new_row = 'LevelRun{%d, "%s", %d, %d, %d, %d}' % (level, row.group(2), frames, stars, collected, score)
    with open(SCENARIO, "w") as f:
        f.write(text.replace(row.group(0), new_row))
    print("level %d: stars %d, coins %d, score %d (third star %d), a coin is worth %d" %
          (level, stars, collected, score, third, value))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quillmoor", required=True)
    parser.add_argument("levels", type=int, nargs="+", help="build indices 1..60")
    args = parser.parse_args()
    thirds = third_star_scores()
    for level in args.levels:
        if not 1 <= level <= 60:
            sys.exit("star_scores: level %d is on no world board" % level)
        tune(args.quillmoor, level, thirds[level - 1])


if __name__ == "__main__":
    main()
