#!/usr/bin/env python3
"""Writes the input script that plays the whole game from launch on a fresh store: the intro, the
start screen, the world menu, then each world's fifteen levels in order, each chosen on the level
map by its own button, and the world's extra stage, chosen by its button on the world menu's
board; each is played by its committed replay and left by the result panel's map button.

A stage's replay is shifted to the frame the stage takes over, which this tool finds by playing the
script so far headless; the map button is pressed when the stage's scenario row says its replay is
over (the row's frame count, tests/app/LevelMapScenarioTest.cpp). A stage whose replay does not
win it there is tried again after a longer wait on the menu; when no wait wins it, the run stops
before it, the script's header says so and the tool exits non-zero. The run goes on while the next
stage is in the build list with a replay and a row. After level 60 the result panel's way on is the
ending screen, whose Continue button goes back to the world menu. The run ends on the world menu,
turned through the boards of every world played, so each writes its marks.

    tools/levels/whole_game.py --quillmoor build/src/app/quillmoor
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD_LIST = os.path.join(ROOT, "content", "build.json")
SCENARIO = os.path.join(ROOT, "tests", "app", "LevelMapScenarioTest.cpp")
REPLAYS = os.path.join(ROOT, "tests", "data", "levels")
OUT = os.path.join(ROOT, "tests", "data", "flow", "every-level.input")
LAST_LEVEL = 60

# From launch to the level map, as tests/data/flow/whole-game.input does it.
PRELUDE = [(60, "click Intro/Continue"), (200, "click StartScreen/PlayButton"), (340, "click WorldMenu/MapButton")]
MAP_SHOWN = 420  # the frame the first map click waits for after the world menu's map button
MAP_SETTLE = 60  # frames between the result panel's map button and the first click on the map
PAGE_TURN = 60  # frames between the world menu's button to the next board and the next click
LOAD_WINDOW = 240  # frames after a stage's button within which the stage must take over
MAX_WAIT = 30  # frames a stage's button may wait on the menu for its replay to win
# The world menu's buttons that turn from one world's board to the next.
WORLD_BUTTONS = {2: "WorldMenu/World1/ButtonM2", 3: "WorldMenu/World2/ButtonM3", 4: "WorldMenu/ButtonM4"}


def world_of(stage):
    """The world of a level (1-60) or of an extra stage (61-64)."""
    return stage - LAST_LEVEL if stage > LAST_LEVEL else (stage - 1) // 15 + 1


def scene_names():
    with open(BUILD_LIST) as f:
        return {scene["name"] for scene in json.load(f)["scenes"]}


def scenario_frames():
    """Frames each level's scenario row plays its replay for, by level."""
    with open(SCENARIO) as f:
        rows = re.findall(r"LevelRun\{(\d+), \"level\d+\.input\", (\d+),", f.read())
    return {int(level): int(frames) for level, frames in rows}


def replay_events(level):
    events = []
    with open(os.path.join(REPLAYS, f"level{level}.input")) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                frame, action = line.split(None, 1)
                events.append((int(frame), action))
    return events


def held_at_end(events):
    """Keys a replay presses and never releases: a level's own run may end holding them, the whole
    game lets go before the next screen."""
    held = []
    for _, action in events:
        verb, _, key = action.partition(" ")
        if verb == "press" and key not in held:
            held.append(key)
        elif verb == "release" and key in held:
            held.remove(key)
    return held


def write_script(path, events, header):
    with open(path, "w") as f:
        for line in header:
            f.write(f"# {line}\n")
        for frame, action in sorted(events, key=lambda e: e[0]):
            f.write(f"{frame} {action}\n")


def scenes_between(quillmoor, events, start, end):
    """(frame, scene name, log lines) of every frame from start to end with the events played."""
    with tempfile.TemporaryDirectory() as tmp:
        script, dump = os.path.join(tmp, "run.input"), os.path.join(tmp, "run.jsonl")
        write_script(script, events, [])
        at = ",".join(str(x) for x in range(start, end + 1))
        subprocess.run([quillmoor, "--headless", "--frames", str(end), "--input", script, "--dump", dump,
                        "--dump-at", at], capture_output=True, check=False)
        with open(dump) as f:
            for line in f:
                state = json.loads(line)
                yield state["frame"], state["scene"]["name"], state["log"]


def take_over_frame(quillmoor, events, clicked_at, scene):
    """The frame at whose end `scene` takes over (its first dump), found by playing the script so
    far; a level's replay frame 1 is the frame after it."""
    for frame, name, log in scenes_between(quillmoor, events, clicked_at, clicked_at + LOAD_WINDOW):
        refused = [line for line in log if line.startswith("click '")]
        if refused:
            sys.exit(f"by frame {frame}: {refused[0]}")
        if name == scene:
            return frame
    sys.exit(f"{scene} did not take over within {LOAD_WINDOW} frames of its button at frame {clicked_at}")


def stages(names, frames):
    """The stages of the run in the order a player meets them: each world's fifteen levels, then its
    extra stage; the run stops before the first that is not in the build list or has no replay."""
    for world in range(1, 5):
        for stage in [*range(15 * world - 14, 15 * world + 1), 60 + world]:
            if f"Level{stage}" not in names or stage not in frames or not os.path.exists(os.path.join(REPLAYS, f"level{stage}.input")):
                return
            yield stage


class Run:
    """The script being written and the screen it leaves the player on."""

    def __init__(self, quillmoor):
        self.quillmoor = quillmoor
        self.events = list(PRELUDE)
        self.screen = "map"
        self.free_at = MAP_SHOWN  # the first frame a click on the current screen may come
        self.board = 1  # the world menu's board
        self.played = []

    def click(self, path, settle=MAP_SETTLE):
        self.events.append((self.free_at, f"click {path}"))
        self.free_at += settle

    def to_map(self):
        if self.screen == "worlds":
            self.click("WorldMenu/MapButton")
        self.screen = "map"

    def to_world_menu(self, world):
        if self.screen == "map":
            self.click("LevelMap/BackButton")
        self.screen = "worlds"
        while self.board < world:  # the menu opens on the board it showed last
            self.board += 1
            self.click(WORLD_BUTTONS[self.board], PAGE_TURN)

    def play(self, stage):
        world = world_of(stage)
        if stage <= LAST_LEVEL:
            self.to_map()  # it opens on the world of the first level still to win: this one's
            button = f"LevelMap/Pages/Book/World{world}/Level_{stage}"
        else:
            self.to_world_menu(world)
            button = f"WorldMenu/World{world}/Board/Extra{stage}"
        # A replay's shots and jumps sit on frame edges that the game's clock, a float counting
        # seconds since launch, rounds a little differently this far in; a few frames' wait on
        # the menu before the button may keep the replay's timing where it won.
        before, button_at = list(self.events), self.free_at
        replay = replay_events(stage)
        for wait in range(MAX_WAIT):
            self.events = before + [(button_at + wait, f"click {button}")]
            shift = take_over_frame(self.quillmoor, self.events, button_at + wait, f"Level{stage}")
            self.events += [(shift + frame, action) for frame, action in replay]
            done_at = shift + scenario_frames()[stage]
            self.events += [(done_at - 1, f"release {key}") for key in held_at_end(replay)]
            if won(self.quillmoor, self.events, stage, done_at):
                break
        else:
            self.events = before
            return False
        self.played.append((stage, shift, done_at))
        print(f"level {stage}: takes over at the end of frame {shift}, replay over at {done_at}", file=sys.stderr)
        self.free_at = done_at
        if stage == LAST_LEVEL:
            self.click("LevelResult/ResultPanel/NextButton", 0)
            self.free_at = take_over_frame(self.quillmoor, self.events, done_at, "Ending") + MAP_SETTLE
            self.click("Ending/Continue")
            self.screen = "worlds"
        else:
            self.click("LevelResult/ResultPanel/MapButton")
            self.screen = "map"
        return True


def won(quillmoor, events, stage, done_at):
    """Whether the script so far wins the stage by done_at: its three stars stored, no death on the
    way, and the stage still the running scene for its result panel."""
    with tempfile.TemporaryDirectory() as tmp:
        script, dump = os.path.join(tmp, "run.input"), os.path.join(tmp, "run.jsonl")
        write_script(script, events, [])
        subprocess.run([quillmoor, "--headless", "--frames", str(done_at - 1), "--input", script, "--dump", dump,
                        "--dump-at", str(done_at - 1)], capture_output=True, check=False)
        with open(dump) as f:
            state = json.loads(f.readline())
    deaths = sum("Player Respawn" in line for line in state["log"])
    return state["scene"]["name"] == f"Level{stage}" and state["settings"].get(f"Level_{stage}") == 3 and deaths == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quillmoor", required=True)
    args = parser.parse_args()

    run = Run(args.quillmoor)
    stopped_before = None
    for stage in stages(scene_names(), scenario_frames()):
        if not run.play(stage):
            stopped_before = stage
            print(f"level {stage}: its replay does not win it after any wait up to {MAX_WAIT} frames", file=sys.stderr)
            break
    run.to_world_menu(world_of(run.played[-1][0]))  # each board shown writes its marks

    played = run.played
    header = ["The whole game from launch on a fresh store, written by tools/levels/whole_game.py: the intro,",
              "the start screen and the world menu's map button, then each world's levels chosen by their",
              "buttons on the level map (which opens on the world of the first level still to win) and the",
              "world's extra stage by its button on the world menu's board, each played by its replay",
              "(tests/data/levels/levelN.input shifted to the frame the level takes over) and left by the",
              "result panel's map button once the level's scenario row says the replay is over; level 60's",
              "panel leads to the ending screen. The run ends on the world menu, turned to the last world's",
              "board past every board before it.",
              f"Stages {', '.join(str(p[0]) for p in played)}:"]
    header += [f"  level {n} takes over at the end of frame {shift}, its replay is over at frame {done}" for n, shift, done in played]
    if stopped_before:
        header += [f"stops before level {stopped_before}: its replay does not win it this far into the game",
                   "(the game clock is a float of seconds since launch; this far in its rounding moves timings",
                   "that sit on a frame's edge, such as a shot's cool-down, by a frame)"]
    write_script(OUT, run.events, header)
    print(f"wrote {os.path.relpath(OUT, ROOT)}: {len(played)} stages, {max(e[0] for e in run.events)} frames")
    if stopped_before:
        sys.exit(1)


if __name__ == "__main__":
    main()
