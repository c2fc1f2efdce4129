#!/usr/bin/env python3
"""Makes the 78 pattern tiles of the fills (resources/korvane/hatch/B*.png).

Each tile is seamless: drawn on a torus, so that it repeats without a visible
edge. Tiles are 16-colour (or black-and-white) indexed PNG files on a white
ground. Codes below 2000 are screen-sized patterns (hatches, dots, masonry and
material symbols); the 2000 series is sized with the plan (one pixel covers
10 plan units: a 500 mm block is 50 pixels); the 3000 series are strips 120
pixels wide for layered materials (insulation, gravel, sand, earth, bricks,
blocks, membranes, concrete), the 33xx families in black and white.

Run from the repository root:  python3 tools/make_hatch_tiles.py
"""

import math
import os
import random
import struct
import sys
import zlib

# The 16 colours of the tiles.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)


class Tile:
    def __init__(self, width, height, ground=WHITE, mono=False):
        self.w, self.h, self.mono = width, height, mono
        self.px = [[ground] * width for _ in range(height)]

    def set(self, x, y, c):
        self.px[int(y) % self.h][int(x) % self.w] = c

    def line(self, x0, y0, x1, y1, c):
        """Bresenham line on the torus."""
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rect(self, x, y, w, h, c):
        for j in range(h):
            for i in range(w):
                self.set(x + i, y + j, c)

    def frame(self, x, y, w, h, c):
        self.line(x, y, x + w - 1, y, c)
        self.line(x, y + h - 1, x + w - 1, y + h - 1, c)
        self.line(x, y, x, y + h - 1, c)
        self.line(x + w - 1, y, x + w - 1, y + h - 1, c)

    def circle(self, cx, cy, r, c):
        """Midpoint circle of integer radius."""
        x, y, err = r, 0, 1 - r
        while x >= y:
            for px, py in ((x, y), (y, x), (-y, x), (-x, y), (-x, -y), (-y, -x), (y, -x), (x, -y)):
                self.set(cx + px, cy + py, c)
            y += 1
            if err < 0:
                err += 2 * y + 1
            else:
                x -= 1
                err += 2 * (y - x) + 1

    def disc(self, cx, cy, r, c):
        for j in range(-int(r) - 1, int(r) + 2):
            for i in range(-int(r) - 1, int(r) + 2):
                if i * i + j * j <= r * r:
                    self.set(cx + i, cy + j, c)

    def png(self):
        if self.mono:
            palette, depth = [PALETTE[WHITE], PALETTE[BLACK]], 1
            index = lambda c: 0 if c == WHITE else 1
        else:
            palette, depth = PALETTE, 4
            index = lambda c: c
        raw = bytearray()
        per_byte = 8 // depth
        for row in self.px:
            raw.append(0)  # no filter
            for start in range(0, self.w, per_byte):
                byte = 0
                for k in range(per_byte):
                    v = index(row[start + k]) if start + k < self.w else 0
                    byte |= v << (8 - depth * (k + 1))
                raw.append(byte)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, depth, 3, 0, 0, 0)
        plte = b"".join(bytes(rgb) for rgb in palette)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", plte)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# ---- Pattern makers ----

def hatch(size, spacing, slope, colour, width=1, mono=False):
    """Parallel lines: slope 0 horizontal, None vertical, +1 rising, -1 falling."""
    t = Tile(size, size, mono=mono)
    for k in range(0, size, spacing):
        for w in range(width):
            if slope is None:
                t.line(k + w, 0, k + w, size - 1, colour)
            elif slope == 0:
                t.line(0, k + w, size - 1, k + w, colour)
            elif slope > 0:
                t.line(k + w, size - 1, k + w + size - 1, 0, colour)
            else:
                t.line(k + w, 0, k + w + size - 1, size - 1, colour)
    return t


def cross(size, spacing, diagonal, colour, mono=False):
    t = Tile(size, size, mono=mono)
    for k in range(0, size, spacing):
        if diagonal:
            t.line(k, size - 1, k + size - 1, 0, colour)
            t.line(k, 0, k + size - 1, size - 1, colour)
        else:
            t.line(k, 0, k, size - 1, colour)
            t.line(0, k, size - 1, k, colour)
    return t


def dots(size, spacing, colour, staggered=False, radius=0, mono=False):
    t = Tile(size, size, mono=mono)
    for j, y in enumerate(range(0, size, spacing)):
        shift = spacing // 2 if staggered and j % 2 else 0
        for x in range(0, size, spacing):
            if radius:
                t.disc(x + shift, y, radius, colour)
            else:
                t.set(x + shift, y, colour)
    return t


def scatter(width, height, seed, count, draw, mono=False):
    t = Tile(width, height, mono=mono)
    rng = random.Random(seed)
    for _ in range(count):
        draw(t, rng.randrange(width), rng.randrange(height), rng)
    return t


def concrete(width, height, seed, colour=GREY, mono=False):
    """Dots and small triangles: the concrete symbol."""
    def draw(t, x, y, rng):
        if rng.random() < 0.25:
            s = rng.choice((3, 4))
            t.line(x, y, x + s, y, colour)
            t.line(x, y, x + s // 2, y - s, colour)
            t.line(x + s, y, x + s // 2, y - s, colour)
        else:
            t.set(x, y, colour)
    return scatter(width, height, seed, width * height // 40, draw, mono)


def gravel(width, height, seed, colour=OLIVE, mono=False):
    def draw(t, x, y, rng):
        t.circle(x, y, rng.choice((2, 2, 3, 4)), colour)
    return scatter(width, height, seed, width * height // 110, draw, mono)


def sand(width, height, seed, colour=OLIVE, mono=False):
    def draw(t, x, y, rng):
        t.set(x, y, colour)
    return scatter(width, height, seed, width * height // 12, draw, mono)


def earth(width, height, seed, colour=MAROON, mono=False):
    """Short slanted strokes and dots: natural ground."""
    def draw(t, x, y, rng):
        if rng.random() < 0.5:
            t.line(x, y, x + 3, y - 3, colour)
        else:
            t.set(x, y, colour)
    return scatter(width, height, seed, width * height // 30, draw, mono)


def bricks(unit_w, unit_h, courses, colour, joint=BLACK, fill=None, mono=False, vertical=False, repeat=1):
    """Running bond: each course shifted by half a unit. Seamless over two courses."""
    w, h = unit_w * repeat, unit_h * courses
    t = Tile(w, h, mono=mono)
    for c in range(courses):
        y = c * unit_h
        if fill is not None:
            t.rect(0, y, w, unit_h, fill)
        t.line(0, y, w - 1, y, joint)
        for r in range(repeat):
            x = r * unit_w + (c % 2) * unit_w // 2
            t.line(x, y, x, y + unit_h - 1, joint)
    if vertical:
        turned = Tile(h, w, mono=mono)
        for y in range(h):
            for x in range(w):
                turned.px[x][y] = t.px[y][x]
        return turned
    return t


def zigzag(width, height, colour, mono=False):
    """Insulation: a zig-zag between two rails."""
    t = Tile(width, height, mono=mono)
    half = height // 2
    for x0 in range(0, width, height):
        t.line(x0, height - 2, x0 + half, 1, colour)
        t.line(x0 + half, 1, x0 + height, height - 2, colour)
    return t


def wood(width, height, colour=MAROON, mono=False):
    t = Tile(width, height, mono=mono)
    for k, y in enumerate(range(2, height, 6)):
        phase = k * 1.3
        for x in range(width):
            t.set(x, y + round(1.5 * math.sin(2 * math.pi * x / width * 2 + phase)), colour)
    t.circle(width // 3, height // 2, 3, colour)
    return t


def checker(size, cell, a, b, mono=False):
    t = Tile(size, size, mono=mono)
    for y in range(size):
        for x in range(size):
            t.set(x, y, a if (x // cell + y // cell) % 2 else b)
    return t


def rubble(width, height, seed, colour=BLACK, mono=False):
    """Random stone: polygons around jittered grid points."""
    t = Tile(width, height, mono=mono)
    rng = random.Random(seed)
    cols, rows = max(2, round(width / 20)), max(2, round(height / 20))
    sx, sy = width / cols, height / rows
    pts = {}
    for j in range(rows):
        for i in range(cols):
            pts[i, j] = (i * sx + rng.randint(-5, 5), j * sy + rng.randint(-5, 5))
    for i in range(cols + 1):  # the last column and row repeat the first: seamless
        pts[i, rows] = (pts[i % cols, 0][0] + (i // cols) * width, pts[i % cols, 0][1] + height)
    for j in range(rows):
        pts[cols, j] = (pts[0, j][0] + width, pts[0, j][1])
    for j in range(rows):
        for i in range(cols):
            a, b, c = pts[i, j], pts[i + 1, j], pts[i, j + 1]
            t.line(a[0], a[1], b[0], b[1], colour)
            t.line(a[0], a[1], c[0], c[1], colour)
    return t


def membrane(width, height, colour, mono=False):
    """Waterproofing: long dashes on two lines."""
    t = Tile(width, height, mono=mono)
    for x in range(0, width, 12):
        t.line(x, height // 3, x + 7, height // 3, colour)
        t.line(x + 6, 2 * height // 3, x + 13, 2 * height // 3, colour)
    return t


def strip(maker, height, **kw):
    return maker(120, height, **kw)


def tiles():
    out = {}
    out["B18"] = dots(8, 4, SILVER)
    # Hatches.
    out["B22"] = hatch(8, 8, 1, BLACK)
    out["B23"] = hatch(8, 8, -1, BLACK)
    out["B24"] = hatch(8, 8, 0, BLACK)
    out["B25"] = hatch(8, 8, None, BLACK)
    out["B26"] = cross(8, 8, False, BLACK)
    out["B27"] = cross(8, 8, True, BLACK)
    out["B28"] = hatch(16, 4, 1, BLACK)
    out["B29"] = hatch(16, 4, -1, BLACK)
    # Dots and materials.
    out["B30"] = dots(8, 8, BLACK)
    out["B31"] = dots(8, 4, BLACK)
    out["B32"] = dots(8, 2, GREY)
    out["B33"] = dots(16, 8, BLACK, staggered=True)
    out["B34"] = concrete(32, 32, 34)
    out["B35"] = gravel(32, 32, 35)
    out["B36"] = sand(32, 32, 36)
    out["B37"] = earth(32, 32, 37)
    # Masonry and other materials.
    out["B38"] = bricks(16, 8, 2, MAROON, joint=BLACK, fill=RED)
    out["B39"] = bricks(32, 16, 2, GREY, joint=BLACK, fill=SILVER)
    out["B40"] = bricks(24, 12, 2, BLACK)
    out["B41"] = bricks(16, 8, 2, MAROON, joint=BLACK, fill=RED, vertical=True)
    out["B42"] = zigzag(32, 16, BLACK)
    out["B43"] = wood(64, 30)
    out["B44"] = checker(16, 4, GREY, WHITE)
    out["B45"] = rubble(60, 40, 45)
    # Coloured hatches.
    out["B46"] = hatch(8, 8, 1, RED)
    out["B47"] = hatch(8, 8, 1, BLUE)
    out["B48"] = hatch(8, 8, 1, GREEN)
    out["B49"] = hatch(8, 8, -1, RED)
    out["B50"] = hatch(8, 8, -1, BLUE)
    out["B51"] = cross(8, 8, True, RED)
    out["B52"] = cross(8, 8, True, BLUE)
    out["B53"] = hatch(16, 8, 1, GREEN, width=2)
    # Sized with the plan: one pixel is 10 plan units.
    out["B2000"] = bricks(50, 20, 2, GREY, joint=BLACK, fill=SILVER)   # 500 x 200 blocks
    out["B2001"] = bricks(23, 7, 2, MAROON, joint=BLACK, fill=RED)     # bricks, courses lying
    out["B2002"] = bricks(40, 20, 2, BLACK)                            # 400 x 200 blocks
    out["B2003"] = bricks(50, 25, 2, BLACK, fill=SILVER)               # 500 x 250 blocks
    out["B2004"] = rubble(181, 83, 2004)                               # stone masonry
    out["B2005"] = bricks(50, 20, 2, NAVY, joint=NAVY)                 # cellular blocks
    out["B2006"] = zigzag(40, 10, OLIVE)                               # 100 mm insulation layers
    out["B2007"] = bricks(23, 7, 2, MAROON, joint=BLACK, fill=RED, vertical=True)
    out["B2008"] = bricks(40, 20, 2, BLACK, vertical=True)
    # Strips of layered materials, 120 pixels wide.
    out["B3007"] = bricks(24, 8, 2, MAROON, joint=BLACK, fill=RED, repeat=5)
    out["B3008"] = bricks(30, 12, 2, BLACK, fill=SILVER, repeat=4)
    out["B3009"] = bricks(40, 20, 2, BLACK, repeat=3)
    out["B3017"] = strip(concrete, 30, seed=3017)
    out["B3018"] = strip(concrete, 60, seed=3018)
    out["B3039"] = strip(membrane, 10, colour=BLUE)
    out["B3040"] = strip(membrane, 20, colour=BLACK)
    out["B3052"] = strip(rubble, 40, seed=3052)
    families = [(3200, zigzag, {"colour": OLIVE}), (3210, gravel, {}), (3220, sand, {}), (3230, earth, {})]
    for mono_base, mono in ((0, False), (100, True)):
        for base, maker, kw in families:
            count = 4 if base in (3200, 3210) else 3
            for k in range(1, count + 1):
                code = base + mono_base + k
                args = dict(kw)
                if maker is not zigzag:
                    args["seed"] = code
                if mono:
                    args["colour"] = BLACK
                    args["mono"] = True
                out["B%d" % code] = strip(maker, 10 * k + (10 if maker is not zigzag else 0), **args)
    return out


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "resources", "korvane", "hatch")
    os.makedirs(folder, exist_ok=True)
    made = tiles()
    if len(made) != 78:
        sys.exit("expected 78 tiles, made %d" % len(made))
    for name, tile in sorted(made.items()):
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(tile.png())
    print("%d tiles in %s" % (len(made), folder))


if __name__ == "__main__":
    main()
