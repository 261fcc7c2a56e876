#!/usr/bin/env python3
"""Turns a designer's plan of a run (what to do where) into an input script with exact frames.

A plan line names a place and an action; the tool replays the level headless with the script so
far, finds the first frame at which the character reaches the place, and puts the action there.
The character runs right from the first frame unless a line says otherwise, so a plan holds only
the moments that matter:

    # place          action
    x>17.2           jump              # tap Space as the character passes x = 17.2
    x>34             double 16         # tap Space, and again 16 frames later
    x>60             stop 40           # let go of Right, run on 40 frames later
    x>95             fire 4            # stop, fire 4 shots 16 frames apart, run on
    x>137            fire-back 2       # turn round, fire 2 shots to the left, run on
    x>30             shoot 2           # fire 2 shots 16 frames apart without stopping
    x>140.2          stop-until y>8.6  # stand (on a lift) until the character is above y = 8.6
    x>150            left 20           # turn back: hold Left for 20 frames, then run right again
    x>96             back 60           # turn back: hold Left for 60 frames, then stand
    wait 1           until Lift1/Platform.y>9  # stand, pressing nothing, until the test holds
    Ferry1/Platform.x<124 jump         # or an object by its path: when the ferry is back at 124
    Plank1.r<1&Bolt.on<1 jump          # its turn in degrees (r), and 1 while it is active (on)
    x>264&y<5.1      jump              # both: past 264 and no higher than the step at 5
    y>8.5            jump              # places may also test the height, or wait: "wait 30" after
    frame 400        jump              # the line before, or name an absolute frame

    tools/levels/plan_run.py --level 15 --plan level15.plan --quillmoor build/src/app/quillmoor > level15.input

It prints the script; the last comment line says where the run ended (won, died, or where the
character stood). Not part of the build (Python 3 only).
"""
import argparse
import sys

import headless

STEP = 2  # frames between the states the search looks at


def replay(quillmoor, level, events, start, end):
    """The states every STEP frames from start to end, and whether the character died. A state is
    (frame, x, y, active) of the character and a dict of every object's position by its path."""
    rows, dead = [], False
    for state in headless.states(quillmoor, level, events, start, end, STEP):
        dead = dead or headless.died(state)
        player = headless.character(state)
        if player:
            # an object's x, y, its turn about z in degrees (r) and 1 while it is active (on)
            named = {o["path"]: (o["position"][0], o["position"][1], o.get("rotation", [0, 0, 0])[2] % 360,
                                 1 if o.get("active", True) else 0) for o in state["objects"] if "position" in o}
            rows.append((state["frame"], player["position"][0], player["position"][1], player["active"], named))
    return rows, dead


def first_frame(quillmoor, level, events, start, limit, test):
    """The first frame from start at which test(frame, x, y) holds for the active character."""
    window = 240
    while start < limit:
        end = min(start + window, limit)
        rows, _ = replay(quillmoor, level, events, start, end)
        found = next((f for f, x, y, active, named in rows if f >= start and active and test(f, x, y, named)), None)
        if found is not None:
            return found
        if rows and not rows[-1][3]:
            return None  # the character is gone: through the exit, or dead
        start = end
    return None


def parse_place(text):
    """'x>17.2', 'y<3', 'Ferry1/Platform.x<124' (an object by its path) or 'frame 400' as a test;
    tests joined by '&' must all hold ('x>264&y<5.1': past 264 and down on the step)."""
    if "&" in text:
        tests = [parse_place(part) for part in text.split("&")]
        return lambda *state: all(test(*state) for test in tests)
    if text.startswith("frame"):
        at = int(text.split()[1])
        return lambda f, x, y, named: f >= at
    op = ">" if ">" in text else "<"
    subject, value = text.split(op)
    value = float(value)
    name, axis = subject.rsplit(".", 1) if "." in subject else ("", subject)
    index = {"x": 0, "y": 1, "r": 2, "on": 3}[axis]

    def at(f, x, y, named):
        if name:
            if name not in named:
                return False
            v = named[name][index]
        else:
            if index > 1:
                raise SystemExit(f"'{text}': only an object has a turn or an active state")
            v = x if axis == "x" else y
        return v > value if op == ">" else v < value
    return at


def actions(word, args, frame):
    """The input events of one plan action started at frame, and the frame the plan goes on from."""
    if word == "jump":
        return [(frame, "tap Space")], frame + 1
    if word == "double":
        gap = int(args[0]) if args else 16
        return [(frame, "tap Space"), (frame + gap, "tap Space")], frame + gap + 1
    if word == "stop":
        pause = int(args[0])
        return [(frame, "release Right"), (frame + pause, "press Right")], frame + pause + 1
    if word == "fire":
        shots = int(args[0]) if args else 4
        events = [(frame, "release Right")] + [(frame + 2 + 16 * k, "tap F") for k in range(shots)]
        back = frame + 2 + 16 * shots
        return events + [(back, "press Right")], back + 1
    if word == "fire-back":
        shots = int(args[0]) if args else 2
        events = [(frame, "release Right"), (frame, "press Left"), (frame + 2, "release Left")]
        events += [(frame + 6 + 16 * k, "tap F") for k in range(shots)]
        back = frame + 6 + 16 * shots
        return events + [(back, "press Right")], back + 1
    if word == "shoot":
        shots = int(args[0]) if args else 2
        return [(frame + 16 * k, "tap F") for k in range(shots)], frame + 16 * (shots - 1) + 1
    if word == "left":
        hold = int(args[0])
        return [(frame, "release Right"), (frame, "press Left"), (frame + hold, "release Left"),
                (frame + hold, "press Right")], frame + hold + 1
    if word == "back":
        hold = int(args[0])
        return [(frame, "release Right"), (frame, "press Left"), (frame + hold, "release Left")], frame + hold + 1
    if word == "release":
        return [(frame, "release Right")], frame + 1
    if word == "press":
        return [(frame, "press Right")], frame + 1
    raise SystemExit(f"unknown action '{word}'")


def read_plan(path):
    steps = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] in ("frame", "wait"):
                place, rest = " ".join(words[:2]), words[2:]
            else:
                place, rest = words[0], words[1:]
            if not rest:
                raise SystemExit(f"{path}:{number}: a place needs an action")
            steps.append((number, place, rest))
    return steps


def plan_run(quillmoor, level, steps, first, limit):
    events = [(first, "press Right")]
    frame = first
    for number, place, (word, *args) in steps:
        if place.startswith("wait"):
            found = frame + int(place.split()[1])
        else:
            found = first_frame(quillmoor, level, events, frame, limit, parse_place(place))
            if found is None:
                print(f"# plan line {number}: '{place}' never reached", file=sys.stderr)
                return events, False
        if word in ("stop-until", "until"):
            test = parse_place(args[0])
            if word == "stop-until":
                events.append((found, "release Right"))
            resume = first_frame(quillmoor, level, events, found + 1, limit, test)
            if resume is None:
                print(f"# plan line {number}: '{args[0]}' never reached while standing", file=sys.stderr)
                return events, False
            if word == "stop-until":
                events.append((resume, "press Right"))
            frame = resume + 1
        else:
            new, frame = actions(word, args, found)
            events += new
    return events, True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--level", type=int, required=True)
    parser.add_argument("--plan", required=True)
    parser.add_argument("--quillmoor", default="build/src/app/quillmoor")
    parser.add_argument("--first", type=int, default=30, help="frame at which the character starts running")
    parser.add_argument("--limit", type=int, default=7200, help="frames the replay may last")
    args = parser.parse_args()
    events, complete = plan_run(args.quillmoor, args.level, read_plan(args.plan), args.first, args.limit)
    rows, died = replay(args.quillmoor, args.level, events, max(events)[0], min(max(events)[0] + 600, args.limit))
    end = next(((f, x, y) for f, x, y, active, _ in rows if not active), None)
    for frame, action in sorted(set(events)):
        print(frame, action)
    if died:
        print("# the character died on the way")
    elif end:
        print(f"# through the exit at frame {end[0]}")
    elif rows:
        print(f"# stands at x = {rows[-1][1]:.1f}, y = {rows[-1][2]:.1f} at frame {rows[-1][0]}")
    sys.exit(0 if complete and not died else 1)


if __name__ == "__main__":
    main()
