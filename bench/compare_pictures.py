#!/usr/bin/env python3
"""Compares pairs of screenshots as the renderer's picture test does: a pixel differs when one of
its colour channels moved by more than the tolerance (alpha is not part of the picture). Prints,
for each pair, the pixels that differ, their share and the largest channel difference; exits 1 when
a pair differs in more than the allowed share of its pixels. Reads any format ImageMagick's
`convert` reads.

    bench/compare_pictures.py [--tolerance 2] [--share 0.001] before.png after.png [before2 after2 ...]
"""
import argparse
import subprocess
import sys


def rgb(file):
    data = subprocess.run(["convert", file, "-alpha", "off", "-depth", "8", "ppm:-"], check=True,
                          stdout=subprocess.PIPE).stdout
    # P6 header: magic, width, height, maximum, each ended by one whitespace byte.
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    return int(fields[1]), int(fields[2]), data[at + 1:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tolerance", type=int, default=2)
    parser.add_argument("--share", type=float, default=0.001)
    parser.add_argument("pictures", nargs="+")
    args = parser.parse_args()
    if len(args.pictures) % 2:
        parser.error("pictures come in pairs: before after")
    worst = 0.0
    for before, after in zip(args.pictures[::2], args.pictures[1::2]):
        w, h, a = rgb(before)
        w2, h2, b = rgb(after)
        if (w, h) != (w2, h2):
            print(f"{before} {after}: sizes differ ({w}x{h}, {w2}x{h2})")
            worst = 1.0
            continue
        differing = largest = 0
        for p in range(0, len(a), 3):
            d = max(abs(a[p] - b[p]), abs(a[p + 1] - b[p + 1]), abs(a[p + 2] - b[p + 2]))
            if d > largest:
                largest = d
            if d > args.tolerance:
                differing += 1
        share = differing / (w * h)
        worst = max(worst, share)
        print(f"{before} {after}: {differing} pixels differ by more than {args.tolerance} "
              f"({100 * share:.3f} %), largest channel difference {largest}")
    return 1 if worst > args.share else 0


if __name__ == "__main__":
    sys.exit(main())
