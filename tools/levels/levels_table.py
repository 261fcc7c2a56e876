#!/usr/bin/env python3
"""Writes docs/LEVELS.md: one row per level of the build list, read from the level's map and its
scenario script, so the table cannot drift from the levels.

For each level map: the map property "idea" (what the level is about), its enemies and its
mechanisms, traps and hazards by class with their counts, its coins, the one-, two- and
three-star scores, the length of its committed replay (tests/data/levels/levelN.input) in seconds
up to the frame the level is won, played headless, and its screenshot (docs/screenshots/levelN.png).

    tools/levels/levels_table.py --quillmoor build/src/app/quillmoor          # writes the table
    tools/levels/levels_table.py --quillmoor build/src/app/quillmoor --check  # exit 1 when stale
"""
import argparse
import collections
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
FRAME_RATE = 60
LONGEST_RUN = 60 * FRAME_RATE * 5  # five minutes: no level is longer
ENEMY_FOLDERS = ("enemies/",)
THING_FOLDERS = ("mechanisms/", "traps/", "objects/", "hazards/")


def map_objects(layers):
    for layer in layers:
        if layer.get("type") == "group":
            yield from map_objects(layer.get("layers", []))
        for obj in layer.get("objects", []):
            yield obj


def counted(classes, folders):
    picked = collections.Counter(c for c in classes if c.startswith(folders))
    return ", ".join(f"{name.split('/', 1)[1].replace('_', ' ')} ×{n}" if n > 1 else name.split("/", 1)[1].replace("_", " ")
                     for name, n in sorted(picked.items())) or "—"


def won_by(quillmoor, index, script, frames):
    """Whether the level is won (its star record written) within the first `frames` frames."""
    with tempfile.TemporaryDirectory() as tmp:
        dump = os.path.join(tmp, "run.jsonl")
        subprocess.run([quillmoor, "--headless", "--level", str(index), "--frames", str(frames), "--input", script,
                        "--dump", dump], capture_output=True, check=False)
        last = None
        with open(dump, encoding="utf-8") as f:
            for line in f:
                if line.strip():
                    last = line
        return last is not None and f"Level_{index}" in json.loads(last)["settings"]


def replay_seconds(quillmoor, index):
    script = os.path.join(ROOT, "tests", "data", "levels", f"level{index}.input")
    if not os.path.isfile(script) or not won_by(quillmoor, index, script, LONGEST_RUN):
        return None
    low, high = 0, LONGEST_RUN  # not won by low, won by high
    while high - low > 1:
        middle = (low + high) // 2
        if won_by(quillmoor, index, script, middle):
            high = middle
        else:
            low = middle
    return high / FRAME_RATE


def row(quillmoor, index, name, file):
    with open(os.path.join(ROOT, "content", file), encoding="utf-8") as f:
        level = json.load(f)
    properties = {p["name"]: p["value"] for p in level.get("properties", [])}
    classes = [o.get("class") or o.get("type") or "" for o in map_objects(level.get("layers", []))]
    seconds = replay_seconds(quillmoor, index)
    shot = f"screenshots/level{index}.png"
    thumbnail = f'<img src="{shot}" width="160">' if os.path.isfile(os.path.join(ROOT, "docs", shot)) else "—"
    stars = " / ".join(str(properties.get(k, "?")) for k in ("score1", "score2", "score3"))
    return (f"| {index} | {name} | {properties.get('idea', '—')} | {counted(classes, ENEMY_FOLDERS)} | "
            f"{counted(classes, THING_FOLDERS)} | {classes.count('level/coin')} | {stars} | "
            f"{f'{seconds:.1f}' if seconds is not None else '—'} | {thumbnail} |")


def table(quillmoor):
    with open(os.path.join(ROOT, "content", "build.json"), encoding="utf-8") as f:
        scenes = json.load(f)["scenes"]
    levels = sorted((s for s in scenes if s["file"].endswith(".tmj")), key=lambda s: s["index"])
    lines = [
        "# Levels",
        "",
        "Made by `tools/levels/levels_table.py` from the level maps and their replays; a test fails",
        "when it is out of date. The replay is the committed script `tests/data/levels/levelN.input`,",
        "timed to the frame the level is won.",
        "",
        "| # | scene | idea | enemies | mechanisms and hazards | coins | ★ / ★★ / ★★★ | replay (s) | |",
        "|---|---|---|---|---|---|---|---|---|",
    ]
    lines += [row(quillmoor, s["index"], s["name"], s["file"]) for s in levels]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quillmoor", required=True, help="the game binary")
    parser.add_argument("--check", action="store_true", help="compare with docs/LEVELS.md instead of writing it")
    args = parser.parse_args()
    text = table(args.quillmoor)
    path = os.path.join(ROOT, "docs", "LEVELS.md")
    if args.check:
        with open(path, encoding="utf-8") as f:
            if f.read() != text:
                sys.stderr.write("docs/LEVELS.md is out of date: run tools/levels/levels_table.py\n")
                return 1
        return 0
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
