#!/usr/bin/env python3
"""Draws the vehicle legend pictures of the cartesian legend sample into assets/images.

    tools/legend_pictures/draw_legend_pictures.py [--out assets/images]

Each picture is a black silhouette on a transparent 64 x 64 square (grey and alpha, 8 bits),
like images/car_legend.png beside them: truck_legend.png, bike_legend.png (a motorbike) and
cycle_legend.png (a bicycle). Shapes are sampled 4 x 4 times per pixel for smooth edges. The
build uses the committed files; run this by hand only to draw them again.
"""

import argparse
import math
import pathlib
import struct
import zlib

SIZE = 64
SUB = 4


def inside_polygon(x, y, points):
    hit = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def segment_distance(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


# Shapes: each a test of a point in picture units (0..64).
def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def ring(cx, cy, outer, inner):
    return lambda x, y: inner <= math.hypot(x - cx, y - cy) <= outer


def polygon(*points):
    return lambda x, y: inside_polygon(x, y, points)


def stroke(width, *points):
    pairs = list(zip(points, points[1:]))
    return lambda x, y: any(segment_distance(x, y, a, b) <= width / 2 for a, b in pairs)


TRUCK = [
    rect(4, 14, 40, 44),                                  # cargo box
    polygon((42, 22), (53, 22), (60, 33), (60, 44), (42, 44)),  # cab
    circle(15, 47, 7), circle(50, 47, 7),                  # wheels
]
# The cab's window is cut out afterwards.
TRUCK_HOLES = [polygon((45, 25), (52, 25), (57, 33), (45, 33)), circle(15, 47, 3), circle(50, 47, 3)]

BIKE = [
    ring(13, 44, 10, 6), ring(51, 44, 10, 6),              # wheels
    circle(13, 44, 2.5), circle(51, 44, 2.5),              # hubs
    polygon((20, 30), (38, 28), (44, 36), (30, 44), (22, 40)),  # engine and tank
    polygon((16, 26), (32, 24), (32, 29), (16, 30)),       # seat
    stroke(3.5, (51, 44), (44, 22), (40, 18)),             # fork
    stroke(3.5, (37, 18), (47, 18)),                       # handlebar
    stroke(3.5, (13, 44), (24, 38)),                       # rear arm
]

CYCLE = [
    ring(14, 42, 11, 8.5), ring(50, 42, 11, 8.5),          # wheels
    stroke(3, (14, 42), (29, 42), (41, 24), (22, 24), (14, 42)),  # chain stay, down tube, top tube, seat stay
    stroke(3, (29, 42), (20, 17)),                         # seat tube
    stroke(3, (50, 42), (44, 17)),                         # fork
    stroke(4, (15, 16), (25, 16)),                         # saddle
    stroke(3, (40, 16), (48, 15)),                         # handlebar
    circle(29, 42, 3.5),                                   # chainring
]


def draw(shapes, holes=()):
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            covered = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    x = px + (sx + 0.5) / SUB
                    y = py + (sy + 0.5) / SUB
                    if any(s(x, y) for s in shapes) and not any(h(x, y) for h in holes):
                        covered += 1
            row += bytes((0, round(255 * covered / (SUB * SUB))))
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 4, 0, 0, 0)  # 8-bit grey and alpha
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(pathlib.Path(__file__).resolve().parents[2] / "assets" / "images"))
    out = pathlib.Path(parser.parse_args().out)
    pictures = {"truck_legend.png": (TRUCK, TRUCK_HOLES), "bike_legend.png": (BIKE, ()), "cycle_legend.png": (CYCLE, ())}
    for name, (shapes, holes) in pictures.items():
        (out / name).write_bytes(png(draw(shapes, holes)))
        print("wrote", out / name)


if __name__ == "__main__":
    main()
