"""Plays a level headless with an input script and reads back the states it dumped: shared by the
tools that search for or plan a run through a level."""
import json
import os
import subprocess
import tempfile


def states(quillmoor, level, events, start, end, every):
    """The dumped states (parsed JSON) every `every` frames from start to end of the level (a build
    index, or a map file) played with the (frame, action) events."""
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "run.input")
        dump = os.path.join(tmp, "run.jsonl")
        with open(script, "w") as f:
            for frame, action in sorted(events):
                f.write(f"{frame} {action}\n")
        at = ",".join(str(x) for x in range(max(every, start), end + 1, every))
        scene = ["--level", str(level)] if str(level).isdigit() else ["--scene", level]  # a map not yet in the build list
        subprocess.run([quillmoor, "--headless", *scene, "--frames", str(end), "--input", script,
                        "--dump", dump, "--dump-at", at], capture_output=True, check=False)
        with open(dump) as f:
            return [json.loads(line) for line in f]


def died(state):
    return any("Player Respawn" in entry for entry in state["log"])


def character(state):
    """The character's dumped object; a platform that carries it holds it as a child."""
    return next((o for o in state["objects"] if o["path"].split("/")[-1] == "Player"), None)
