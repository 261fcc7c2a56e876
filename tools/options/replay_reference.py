#!/usr/bin/env python3
"""Writes tests/data/options/default-replays.txt: a fingerprint (FNV-1a, 64 bits) of every dump
line of the level replays, as a build without the player's options plays them. The options test
replays the same levels with every option at its default and must match these lines byte for byte.

    python3 tools/options/replay_reference.py --quillmoor PATH/TO/quillmoor
"""
import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "tests", "data", "options", "default-replays.txt")
LEVELS = (1, 2, 3)
FRAMES = 1200
DUMP_AT = "300,600,900"


def fnv1a64(data):
    h = 0xcbf29ce484222325
    for byte in data:
        h = ((h ^ byte) * 0x100000001b3) & 0xffffffffffffffff
    return h


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quillmoor", required=True)
    args = parser.parse_args()
    lines = ["# level frames dump-at, then one fingerprint per dump line (tools/options/replay_reference.py)"]
    for level in LEVELS:
        script = os.path.join(ROOT, "tests", "data", "levels", "level%d.input" % level)
        with tempfile.TemporaryDirectory() as tmp:
            dump = os.path.join(tmp, "run.jsonl")
            subprocess.run([args.quillmoor, "--headless", "--level", str(level), "--frames", str(FRAMES),
                            "--input", script, "--dump", dump, "--dump-at", DUMP_AT],
                           capture_output=True, check=True)
            with open(dump, "rb") as f:
                prints = ["%016x" % fnv1a64(line.rstrip(b"\n")) for line in f if line.strip()]
        lines.append(" ".join([str(level), str(FRAMES), DUMP_AT] + prints))
    with open(OUT, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    print(os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    sys.exit(main())
