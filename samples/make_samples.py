#!/usr/bin/env python3
"""Makes the sample pieces in this folder: stones, leaves and planks, 48 to 96 pixels.

Stones and leaves lie on white, so the blend mode "Dunkel" stamps them without their
background; planks fill their whole piece and repeat seamlessly from side to side.
Only the standard library is used; the output is the same on every run.

    python3 samples/make_samples.py [folder]
"""

import math
import os
import random
import struct
import sys
import zlib

WHITE = (255, 255, 255)


def clamp(value):
    return max(0, min(255, int(round(value))))


def value_noise(width, height, cell, rng, wrap_x=False):
    """Smooth noise in 0..1 from a lattice of random values, bilinearly blended."""
    cols = width // cell + 2
    rows = height // cell + 2
    lattice = [[rng.random() for _ in range(cols)] for _ in range(rows)]
    if wrap_x:
        period = width // cell
        for row in lattice:
            for i in range(period, cols):
                row[i] = row[i - period]

    def at(x, y):
        gx, gy = x / cell, y / cell
        ix, iy = int(gx), int(gy)
        fx, fy = gx - ix, gy - iy
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        top = lattice[iy][ix] * (1 - fx) + lattice[iy][ix + 1] * fx
        bottom = lattice[iy + 1][ix] * (1 - fx) + lattice[iy + 1][ix + 1] * fx
        return top * (1 - fy) + bottom * fy

    return at


def stone_outline(rng):
    """The lumps of a pebble's outline, drawn first from its random source."""
    return [(rng.uniform(0, 2 * math.pi), rng.uniform(0.02, 0.07), rng.randint(2, 4))
            for _ in range(4)]


def stone_point(x, y, size, lumps):
    """(dx, dy, distance) of a pixel: offsets from the centre and the distance from it as a
    share of the outline's radius in that direction (1 and beyond is outside)."""
    centre = (size - 1) / 2
    dx, dy = (x - centre) / centre, (y - centre) / centre
    angle = math.atan2(dy, dx)
    radius = 0.84 + sum(a * math.sin(k * angle + p) for p, a, k in lumps)
    return dx, dy, math.hypot(dx, dy) / radius


def pebble(size, lumps, outside, paint):
    """The pixels of a pebble outlined by lumps: `outside` around it, paint(x, y, dx, dy,
    distance) inside."""
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy, distance = stone_point(x, y, size, lumps)
            row.append(outside if distance >= 1 else paint(x, y, dx, dy, distance))
        pixels.append(row)
    return pixels


def stone(size, seed, tint):
    """A rounded, lumpy pebble lit from the upper left."""
    rng = random.Random(seed)
    lumps = stone_outline(rng)
    grain = value_noise(size, size, 6, rng)

    def paint(x, y, dx, dy, distance):
        height = math.sqrt(1 - distance * distance)
        light = 0.55 + 0.45 * max(0.0, (-dx * 0.6 - dy * 0.6 + height) / 1.5)
        shade = light * (0.8 + 0.35 * grain(x, y))
        return tuple(clamp(c * shade) for c in tint)

    return pebble(size, lumps, WHITE, paint)


def stone_height(size, seed):
    """The pebble of stone(size, seed) as a height map: grey rising to white at its top,
    transparent around it."""

    def paint(x, y, dx, dy, distance):
        grey = clamp(255 * math.sqrt(1 - distance * distance))
        return (grey, grey, grey, 255)

    return pebble(size, stone_outline(random.Random(seed)), (0, 0, 0, 0), paint)


def stone_normal(size, seed):
    """The pebble of stone(size, seed) as a tangent-space normal map (red to the right, green
    up, blue out of the picture), transparent around it."""

    def paint(x, y, dx, dy, distance):
        # A dome: the normal leans outwards as far as the point lies from the top.
        lean = distance / max(math.hypot(dx, dy), 1e-9)
        nx, ny = dx * lean, -dy * lean
        nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
        return (clamp(128 + 127 * nx), clamp(128 + 127 * ny), clamp(128 + 127 * nz), 255)

    return pebble(size, stone_outline(random.Random(seed)), (0, 0, 0, 0), paint)


def leaf(size, seed, tint):
    """A pointed leaf along the diagonal, with a midrib and side veins."""
    rng = random.Random(seed)
    grain = value_noise(size, size, 5, rng)
    half = (size - 1) / 2
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            # u runs along the leaf (-1..1), v across it.
            u = ((x - half) + (y - half)) / (size * 0.68)
            v = ((x - half) - (y - half)) / (size * 0.68)
            width = 0.42 * math.sin(math.pi * (u + 1) / 2) ** 1.3 if -1 < u < 1 else 0
            if abs(v) >= width:
                stalk = -1.25 < u <= -0.95 and abs(v) < 0.025
                row.append((90, 70, 40) if stalk else WHITE)
                continue
            vein = abs(v) < 0.02 or abs(math.sin((u - abs(v) * 1.2) * 8)) < 0.16
            shade = 0.75 + 0.3 * grain(x, y) - 0.25 * abs(v) / width
            colour = tuple(clamp(c * shade) for c in tint)
            if vein:
                colour = tuple(clamp(c * 0.5 + 110) for c in colour)
            row.append(colour)
        pixels.append(row)
    return pixels


def plank(width, height, seed, tint):
    """A wooden board: wavy grain that repeats seamlessly left to right, dark edges."""
    rng = random.Random(seed)
    waves = value_noise(width, height, 16, rng, wrap_x=True)
    fine = value_noise(width, height, 4, rng, wrap_x=True)
    pixels = []
    for y in range(height):
        row = []
        for x in range(width):
            ring = math.sin((y + 9 * waves(x, y)) * 0.9) * 0.5 + 0.5
            shade = 0.72 + 0.2 * ring + 0.12 * fine(x, y)
            if y in (0, height - 1):
                shade *= 0.55
            row.append(tuple(clamp(c * shade) for c in tint))
        pixels.append(row)
    return pixels


def write_png(path, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    colour_type = 6 if len(pixels[0][0]) == 4 else 2  # with alpha, or RGB
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_bmp(path, pixels):
    height, width = len(pixels), len(pixels[0])
    stride = (width * 3 + 3) // 4 * 4
    rows = b"".join(bytes(c for r, g, b in row for c in (b, g, r)).ljust(stride, b"\0")
                    for row in reversed(pixels))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + rows)


SAMPLES = [
    ("stein-grau.png", lambda: stone(64, 1, (150, 148, 140))),
    ("stein-rot.png", lambda: stone(48, 2, (170, 110, 90))),
    ("stein-sand.bmp", lambda: stone(80, 3, (200, 180, 140))),
    ("stein-grau-hoehe.png", lambda: stone_height(64, 1)),
    ("stein-rot-hoehe.png", lambda: stone_height(48, 2)),
    ("stein-grau-normal.png", lambda: stone_normal(64, 1)),
    ("stein-rot-normal.png", lambda: stone_normal(48, 2)),
    ("blatt-gruen.png", lambda: leaf(72, 4, (70, 140, 50))),
    ("blatt-herbst.bmp", lambda: leaf(64, 5, (200, 110, 40))),
    ("brett-eiche.png", lambda: plank(96, 24, 6, (170, 120, 70))),
    ("brett-kiefer.bmp", lambda: plank(96, 20, 7, (215, 170, 110))),
]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, make in SAMPLES:
        writer = write_png if name.endswith(".png") else write_bmp
        writer(os.path.join(folder, name), make())
        print(name)


if __name__ == "__main__":
    main()
