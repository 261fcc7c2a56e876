#!/usr/bin/env python3
"""Tiles the screenshots of one world's levels into a labelled contact sheet.

For world w it takes docs/screenshots/levelN.png of the levels 15(w-1)+1 .. 15w and the world's
extra stage (60 + w) that exist, scales each down, lays them out in rows and writes the level
number in a corner of each tile:

    tools/levels/contact_sheet.py --world 1            # writes docs/screenshots/world1.png

Needs only Python 3: it reads and writes 8-bit RGB and RGBA PNGs itself (the screenshots the
game writes), so it runs on a machine without an imaging library.
"""
import argparse
import os
import struct
import sys
import zlib

TILE_W, TILE_H = 320, 180  # a quarter of the 1280x720 screenshot
COLUMNS = 4
GAP = 8
BACKGROUND = (28, 22, 40)
LABEL_FILL, LABEL_TEXT = (255, 244, 224), (40, 30, 56)

# Digits 5 wide and 7 high, a row a string; enough for level numbers.
DIGITS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
}
SCALE = 3  # pixels per font dot


def read_png(path):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG without interlacing."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA PNGs without interlacing are read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        unfilter(kind, line, previous, channels)
        rows.append(line)
        previous = line
    return width, height, channels, rows


def unfilter(kind, line, previous, bpp):
    if kind == 0:
        return
    n = len(line)
    if kind == 1:
        for i in range(bpp, n):
            line[i] = (line[i] + line[i - bpp]) & 0xFF
    elif kind == 2:
        for i in range(n):
            line[i] = (line[i] + previous[i]) & 0xFF
    elif kind == 3:
        for i in range(n):
            left = line[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(n):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
    else:
        raise ValueError(f"unknown PNG filter {kind}")


def write_png(path, width, height, pixels):
    """pixels: a bytearray of width * height RGB triples, top row first."""
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    part = path + ".part"
    with open(part, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))
    os.replace(part, path)


def scaled(image, width, height):
    """The image shrunk to width x height by averaging the source pixels each target pixel covers."""
    src_w, src_h, channels, rows = image
    out = bytearray(width * height * 3)
    for y in range(height):
        y0, y1 = y * src_h // height, max(y * src_h // height + 1, (y + 1) * src_h // height)
        for x in range(width):
            x0, x1 = x * src_w // width, max(x * src_w // width + 1, (x + 1) * src_w // width)
            r = g = b = 0
            for row in rows[y0:y1]:
                for sx in range(x0, x1):
                    i = sx * channels
                    r += row[i]
                    g += row[i + 1]
                    b += row[i + 2]
            count = (y1 - y0) * (x1 - x0)
            o = (y * width + x) * 3
            out[o:o + 3] = bytes((r // count, g // count, b // count))
    return out


def fill(pixels, sheet_w, x, y, w, h, colour):
    for yy in range(y, y + h):
        start = (yy * sheet_w + x) * 3
        pixels[start:start + w * 3] = bytes(colour) * w


def label(pixels, sheet_w, x, y, text):
    """The number on a small plate at (x, y)."""
    width = len(text) * 6 * SCALE + 2 * SCALE
    fill(pixels, sheet_w, x, y, width + 2 * SCALE, 7 * SCALE + 4 * SCALE, LABEL_FILL)
    for k, ch in enumerate(text):
        for row, bits in enumerate(DIGITS[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    fill(pixels, sheet_w, x + 2 * SCALE + (k * 6 + col) * SCALE, y + 2 * SCALE + row * SCALE,
                         SCALE, SCALE, LABEL_TEXT)


def levels_of(world):
    return list(range(15 * (world - 1) + 1, 15 * world + 1)) + [60 + world]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--world", type=int, default=1, choices=[1, 2, 3, 4])
    parser.add_argument("--dir", default="docs/screenshots", help="where levelN.png are and the sheet goes")
    parser.add_argument("--out", help="the sheet's file (default: DIR/worldW.png)")
    args = parser.parse_args()
    shots = [(n, os.path.join(args.dir, f"level{n}.png")) for n in levels_of(args.world)]
    shots = [(n, path) for n, path in shots if os.path.exists(path)]
    if not shots:
        print(f"no screenshots of world {args.world} in {args.dir}", file=sys.stderr)
        return 1
    columns = min(COLUMNS, len(shots))
    rows = (len(shots) + columns - 1) // columns
    sheet_w = columns * TILE_W + (columns + 1) * GAP
    sheet_h = rows * TILE_H + (rows + 1) * GAP
    pixels = bytearray(bytes(BACKGROUND) * (sheet_w * sheet_h))
    for k, (n, path) in enumerate(shots):
        tile = scaled(read_png(path), TILE_W, TILE_H)
        x0 = GAP + (k % columns) * (TILE_W + GAP)
        y0 = GAP + (k // columns) * (TILE_H + GAP)
        for y in range(TILE_H):
            start = ((y0 + y) * sheet_w + x0) * 3
            pixels[start:start + TILE_W * 3] = tile[y * TILE_W * 3:(y + 1) * TILE_W * 3]
        label(pixels, sheet_w, x0 + 6, y0 + TILE_H - 7 * SCALE - 4 * SCALE - 6, str(n))
    out = args.out or os.path.join(args.dir, f"world{args.world}.png")
    write_png(out, sheet_w, sheet_h, pixels)
    print(f"{out}: levels {', '.join(str(n) for n, _ in shots)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
