#!/usr/bin/env python3
"""Draws the side-by-side figures of peer-bench runs as one SVG: CPU per presented frame and
resident memory for every game, a bar at the median and a dot for each run, one row of panels
for each runs.tsv given (for example all cores, then pinned to two).

    bench/plot_peer.py -o docs/peer-bench.svg "all cores=OUT1/runs.tsv" "2 cores=OUT2/runs.tsv"

Only the standard library is used, so it runs wherever the harness does.
"""
import argparse
import csv
import statistics
import sys
from xml.sax.saxutils import escape

METRICS = [
    ("cpu_ms_per_frame", "CPU per presented frame (ms)", 1.0),
    ("vmrss_kib", "resident memory in the level (MiB)", 1.0 / 1024.0),
]
PANEL_W, PANEL_H = 420, 230
MARGIN_L, MARGIN_T, GAP = 150, 40, 40
COLOURS = ["#7a8ea8", "#d9822b", "#e0a040", "#c8642a", "#a04b22"]


def read_runs(path):
    """{game: {metric: [values]}} in the order games first appear."""
    games = {}
    with open(path, newline="") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            per_game = games.setdefault(row["game"], {})
            for metric, _, scale in METRICS:
                value = row.get(metric, "")
                try:
                    per_game.setdefault(metric, []).append(float(value) * scale)
                except ValueError:
                    pass  # a failed run leaves the field empty
    return games


def nice_top(value):
    if value <= 0:
        return 1.0
    step = 10 ** len(str(int(value))) / 10
    top = step
    while top < value * 1.05:
        top += step
    return top


def panel(out, x0, y0, title, games, metric, top):
    out.append(f'<text x="{x0 + PANEL_W / 2}" y="{y0 - 12}" text-anchor="middle" font-size="14">{escape(title)}</text>')
    out.append(f'<rect x="{x0}" y="{y0}" width="{PANEL_W}" height="{PANEL_H}" fill="none" stroke="#999"/>')
    for k in range(5):
        value = top * k / 4
        x = x0 + PANEL_W * k / 4
        out.append(f'<line x1="{x}" y1="{y0}" x2="{x}" y2="{y0 + PANEL_H}" stroke="#eee"/>')
        out.append(f'<text x="{x}" y="{y0 + PANEL_H + 16}" text-anchor="middle" font-size="11">{value:g}</text>')
    band = PANEL_H / max(len(games), 1)
    for i, (game, values) in enumerate(games.items()):
        runs = values.get(metric, [])
        cy = y0 + band * (i + 0.5)
        out.append(f'<text x="{x0 - 8}" y="{cy + 4}" text-anchor="end" font-size="12">{escape(game)}</text>')
        if not runs:
            continue
        median = statistics.median(runs)
        colour = COLOURS[i % len(COLOURS)]
        out.append(f'<rect x="{x0}" y="{cy - band * 0.3}" width="{PANEL_W * median / top:.1f}" height="{band * 0.6:.1f}" fill="{colour}"/>')
        for value in runs:
            out.append(f'<circle cx="{x0 + PANEL_W * value / top:.1f}" cy="{cy:.1f}" r="3" fill="#222"/>')
        out.append(f'<text x="{x0 + PANEL_W * median / top + 6:.1f}" y="{cy - band * 0.3 + 11:.1f}" font-size="11">{median:.1f}</text>')


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("-o", "--output", required=True, help="SVG file to write")
    parser.add_argument("runs", nargs="+", help="LABEL=runs.tsv from peer-bench --out")
    args = parser.parse_args()
    rows = []
    for labelled in args.runs:
        label, sep, path = labelled.partition("=")
        if not sep:
            sys.exit(f"plot_peer: expected LABEL=runs.tsv, got '{labelled}'")
        rows.append((label, read_runs(path)))
    tops = {metric: nice_top(max((v for _, games in rows for g in games.values() for v in g.get(metric, [])), default=1))
            for metric, _, _ in METRICS}
    width = MARGIN_L + len(METRICS) * (PANEL_W + MARGIN_L) - MARGIN_L + GAP
    height = MARGIN_T + len(rows) * (PANEL_H + MARGIN_T + GAP)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" font-family="sans-serif">',
           f'<rect width="{width}" height="{height}" fill="white"/>']
    for r, (label, games) in enumerate(rows):
        y0 = MARGIN_T + r * (PANEL_H + MARGIN_T + GAP)
        for m, (metric, title, _) in enumerate(METRICS):
            x0 = MARGIN_L + m * (PANEL_W + MARGIN_L)
            panel(out, x0, y0, f"{title}, {label}", games, metric, tops[metric])
    out.append("</svg>")
    with open(args.output, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
