#!/usr/bin/env python3
"""Edits a level map the way a designer reshapes it: painting ground from rows of text, opening
columns for a new stretch, and placing objects by tile, while the ground tiles, the corner fills
at inner corners and the backdrops that cover the level's length follow by themselves.

Ground is painted from text rows, top row first: '#' solid, '.' empty, ' ' left as it is. Every
solid cell then gets its tile from its neighbours (top, edges, body, one-tile ledges), so painting
never leaves a wrong edge behind. Positions are in tiles with the map's bottom edge at y = 0, the
way the game reads them.

    tools/levels/mapedit.py content/levels/level1.tmj insert 80 60   # opens 60 columns at column 80
    tools/levels/mapedit.py content/levels/level1.tmj retile

From Python (for a longer edit):

    m = mapedit.Map("content/levels/level1.tmj")
    m.paint(80, 4, ["...##...", "########"])      # columns 80.., rows from y = 4 down to y = 3
    m.add("Items", "level/coin", 82.5, 4.5)
    m.save()
"""
import argparse
import json
import math
import os

# Tile ids of the world tileset (gid = id + 1 with the ground tileset first). Every world's
# tilesets list the same tiles under the same ids, so these hold for any world; a map's tilesets
# are checked against them when it is opened.
TOP, TOP_LEFT, TOP_RIGHT, BODY, LEFT, RIGHT = 1, 2, 3, 4, 5, 6
BLOCK, PILLAR_TOP = 10, 12
LEDGE_LEFT, LEDGE, LEDGE_RIGHT = 17, 18, 19
EDGE_TILES = {TOP, TOP_LEFT, TOP_RIGHT, BODY, LEFT, RIGHT, BLOCK, PILLAR_TOP, LEDGE_LEFT, LEDGE, LEDGE_RIGHT}
CORNER_FILL_LEFT, CORNER_FILL_RIGHT = 57, 58
TILE = 64
BACKDROP_WIDTH = 1024
FOREGROUND_SPAN = 96  # tiles one foreground_parallax object covers
STRIP_SMOOTHING, STRIP_PARALLAX_SPEED = 1.5, 0.1  # the strip template's smoothVel and parallaxSpeed
TILE_SPRITES = {TOP: "ground_top", TOP_LEFT: "ground_top_left", TOP_RIGHT: "ground_top_right", BODY: "ground_body",
                LEFT: "ground_left", RIGHT: "ground_right", BLOCK: "ground_block", PILLAR_TOP: "ground_pillar_top",
                LEDGE_LEFT: "ground_ledge_left", LEDGE: "ground_ledge", LEDGE_RIGHT: "ground_ledge_right",
                CORNER_FILL_LEFT: "corner_fill_left", CORNER_FILL_RIGHT: "corner_fill_right"}


class Map:
    def __init__(self, path):
        self.path = path
        with open(path) as f:
            self.data = json.load(f)
        self.next_id = max([o["id"] for layer in self.layers() for o in layer.get("objects", [])] + [0]) + 1

    def tile_sprites(self):
        """The sprite each gid of the map's tilesets draws, read from the tilesets themselves."""
        sprites = {}
        for entry in self.data.get("tilesets", []):
            tileset = entry
            if "source" in entry:
                with open(os.path.join(os.path.dirname(self.path), entry["source"])) as f:
                    tileset = json.load(f)
            for tile in tileset.get("tiles", []):
                sprite = next((p["value"] for p in tile.get("properties", []) if p["name"] == "sprite"), "")
                sprites[entry["firstgid"] + tile["id"]] = sprite
        return sprites

    def check_tile_ids(self):
        """Stops before saving when the map's tilesets would give its cells the wrong tiles."""
        sprites = self.tile_sprites()
        wrong = [f"gid {gid} is {sprites.get(gid) or 'missing'}, not a {name}"
                 for gid, name in TILE_SPRITES.items() if not sprites.get(gid, "").endswith("/" + name)]
        if wrong:
            raise SystemExit(f"{self.path}: tilesets do not match the ground tile ids: " + "; ".join(wrong))

    # -- layout --------------------------------------------------------------------------------
    @property
    def width(self):
        return self.data["width"]

    @property
    def height(self):
        return self.data["height"]

    def layers(self):
        return self.data["layers"]

    def layer(self, name):
        return next(layer for layer in self.layers() if layer["name"] == name)

    def ground(self):
        return self.layer("Ground")["data"]

    def solid(self, col, row):
        if col < 0 or col >= self.width or row >= self.height:
            return True  # the map's sides and bottom close the level
        if row < 0:
            return False
        return self.ground()[row * self.width + col] != 0

    def set_solid(self, col, row, solid):
        self.ground()[row * self.width + col] = BODY if solid else 0

    def row_of(self, y):
        """The tile row whose cell spans world height y - 1 .. y."""
        return self.height - y

    # -- editing -------------------------------------------------------------------------------
    def insert(self, at, count):
        """Opens count columns at column at: ground and everything right of it moves right; the
        new columns copy the ground of column at - 1 so a flat run simply gets longer."""
        old = self.ground()
        width = self.width
        rows = [old[r * width:(r + 1) * width] for r in range(self.height)]
        for r in rows:
            r[at:at] = [r[at - 1]] * count
        self.data["width"] = width + count
        layer = self.layer("Ground")
        layer["width"] = width + count
        layer["data"] = [v for r in rows for v in r]
        shift = count * TILE
        for layer in self.layers():
            if layer["type"] != "objectgroup" or layer["name"] in ("Sky", "Far", "Near", "Front", "GroundTrim"):
                continue
            for o in layer["objects"]:
                if o["x"] >= at * TILE and o.get("type") != "level/foreground_parallax":
                    o["x"] += shift
        self.retile()

    def paint(self, col, top, rows):
        """Paints text rows onto the ground: the first row is the cells just under height top."""
        for i, text in enumerate(rows):
            row = self.row_of(top) + i
            for j, ch in enumerate(text):
                if ch == "#":
                    self.set_solid(col + j, row, True)
                elif ch == ".":
                    self.set_solid(col + j, row, False)
        self.retile()

    def add(self, layer, cls, x, y, props=None, name=""):
        """Places an object of class cls at tile position (x, y); props maps field to value."""
        obj = {"id": self.next_id, "name": name, "type": cls, "rotation": 0, "visible": True,
               "x": round(x * TILE, 1), "y": round((self.height - y) * TILE, 1), "width": 0, "height": 0}
        if props:
            obj["properties"] = [prop(k, v) for k, v in props.items()]
        self.next_id += 1
        self.layer(layer)["objects"].append(obj)
        return obj

    def remove(self, predicate):
        for layer in self.layers():
            if layer["type"] == "objectgroup":
                layer["objects"] = [o for o in layer["objects"] if not predicate(o)]

    def objects(self, cls=None):
        for layer in self.layers():
            for o in layer.get("objects", []):
                if cls is None or o.get("type") == cls:
                    yield o

    def set_property(self, name, value):
        props = self.data["properties"]
        props[:] = [p for p in props if p["name"] != name] + [prop(name, value)]
        props.sort(key=lambda p: p["name"])

    # -- derived art ---------------------------------------------------------------------------
    def retile(self):
        """Gives every solid cell its tile from its neighbours and redraws the inner-corner fills."""
        width, height = self.width, self.height
        solid = [[self.solid(c, r) for c in range(width)] for r in range(height)]
        data = self.ground()

        def at(c, r):
            if c < 0 or c >= width or r >= height:
                return True
            return r >= 0 and solid[r][c]

        for r in range(height):
            for c in range(width):
                if not solid[r][c]:
                    data[r * width + c] = 0
                    continue
                if data[r * width + c] not in EDGE_TILES:
                    continue  # slopes, pillars and blocks are placed by hand and stay
                left, right = at(c - 1, r), at(c + 1, r)
                if not left and not right and not at(c, r - 1):
                    tile = PILLAR_TOP if at(c, r + 1) else BLOCK  # one cell wide: rounded on both sides
                elif at(c, r - 1):
                    tile = BODY if left and right else (LEFT if not left else RIGHT)
                elif not at(c, r + 1):
                    tile = LEDGE if left and right else (LEDGE_LEFT if not left else LEDGE_RIGHT)
                else:
                    tile = TOP if left and right else (TOP_LEFT if not left else TOP_RIGHT)
                data[r * width + c] = tile
        fills = []
        for r in range(height):
            for c in range(width):
                if not solid[r][c] or at(c, r - 1):
                    continue
                # a top cell beside a wall that rises above it gets a fill in the corner
                if c > 0 and at(c - 1, r - 1) and at(c - 1, r):
                    fills.append((CORNER_FILL_LEFT, c * TILE - 16, r * TILE + 16))
                if c < width - 1 and at(c + 1, r - 1) and at(c + 1, r):
                    fills.append((CORNER_FILL_RIGHT, (c + 1) * TILE - 16, r * TILE + 16))
        trim = self.layer("GroundTrim")
        trim["objects"] = []
        for gid, x, y in fills:
            trim["objects"].append(self.tile_object(gid, x, y, 32, 32))
        self.cover_length()

    def tile_object(self, gid, x, y, w, h):
        obj = {"id": self.next_id, "name": "", "type": "", "gid": gid, "rotation": 0, "visible": True,
               "x": x, "y": y, "width": w, "height": h}
        self.next_id += 1
        return obj

    def cover_length(self):
        """Repeats each parallax backdrop and the foreground strip far enough for the level."""
        length = self.width * TILE
        for layer in self.layers():
            if layer["name"] not in ("Far", "Near"):
                continue
            factor = layer.get("parallaxx", 1)
            need = length * factor + 1536
            for gid in sorted({o.get("gid") for o in layer["objects"] if o.get("gid")}):
                row = sorted((o for o in layer["objects"] if o.get("gid") == gid), key=lambda o: o["x"])
                last = row[-1]
                while last["x"] + last["width"] < need:
                    copy = dict(last, id=self.next_id, x=last["x"] + last["width"])
                    self.next_id += 1
                    layer["objects"].append(copy)
                    last = copy
        strips = sorted((o for o in self.objects("level/foreground_parallax")), key=lambda o: o["x"])
        if strips:
            self.cover_with_strips(strips)

    def cover_with_strips(self, strips):
        """The foreground strip drifts left against the camera (the more, the longer a frame), so
        strips run past the level's end: one about every span, the last at the map's right edge, and
        a slower drift on long levels so the last one still reaches the end of the last view."""
        layer = next(layer for layer in self.layers() if strips[0] in layer.get("objects", []))
        width = self.width
        # a tile of overlap: the strips drift by float steps, and edge to edge they would part
        starts = list(range(0, width - 1, FOREGROUND_SPAN - 1)) + [width - 1]
        layer["objects"] = [o for o in layer["objects"] if o.get("type") != "level/foreground_parallax"]
        # drift per unit of camera travel at 30 frames a second with the template's speeds
        drift = STRIP_SMOOTHING / 30 / STRIP_PARALLAX_SPEED
        reach = starts[-1] + FOREGROUND_SPAN - width
        speed = STRIP_PARALLAX_SPEED
        if drift * width > reach * 0.9:
            speed = math.floor(STRIP_SMOOTHING / 30 * width / (reach * 0.9) * 100) / 100
        for x in starts:
            copy = json.loads(json.dumps(strips[0]))
            copy["id"] = self.next_id
            copy["x"] = x * TILE
            self.next_id += 1
            props = [p for p in copy.get("properties", []) if p["name"] != "Foreground_Parallax.parallaxSpeed"]
            if speed != STRIP_PARALLAX_SPEED:
                props.append(prop("Foreground_Parallax.parallaxSpeed", float(speed)))
            copy["properties"] = props
            layer["objects"].append(copy)

    def save(self):
        self.check_tile_ids()
        # written aside and moved in, so a game reading the map meanwhile never sees half of it
        part = self.path + ".part"
        with open(part, "w") as f:
            json.dump(self.data, f, indent=1, ensure_ascii=False)
            f.write("\n")
        os.replace(part, self.path)


def prop(name, value):
    if isinstance(value, bool):
        kind = "bool"
    elif isinstance(value, int):
        kind = "int"
    elif isinstance(value, float):
        kind = "float"
    else:
        kind = "string"
        if not isinstance(value, str):
            value = json.dumps(value, ensure_ascii=False)
    return {"name": name, "type": kind, "value": value}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("map")
    sub = parser.add_subparsers(dest="command", required=True)
    insert = sub.add_parser("insert", help="open columns for a new stretch")
    insert.add_argument("at", type=int)
    insert.add_argument("count", type=int)
    sub.add_parser("retile", help="recompute ground tiles, corner fills and backdrops")
    sub.add_parser("show", help="print the ground as text")
    args = parser.parse_args()
    m = Map(args.map)
    if args.command == "insert":
        m.insert(args.at, args.count)
    elif args.command == "retile":
        m.retile()
    if args.command == "show":
        for r in range(m.height):
            print(f"{m.height - r:3d} " + "".join("#" if m.solid(c, r) else "." for c in range(m.width)))
        return
    m.save()


if __name__ == "__main__":
    main()
