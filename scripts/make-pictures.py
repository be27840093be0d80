#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the quiz marks once: a red hand-drawn open circle (right answer,
131 x 122, 24-bit) and a red tick (wrong answer, 54 x 62, 4-bit), both on a
white ground that the program shows transparent. Run from the project root:
    python3 scripts/make-pictures.py
"""
import math
import struct

RED = (220, 20, 20)
WHITE = (255, 255, 255)


def dist_to_segment(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    l2 = vx * vx + vy * vy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, (wx * vx + wy * vy) / l2))
    dx, dy = ax + t * vx - px, ay + t * vy - py
    return math.hypot(dx, dy)


def rasterise(width, height, strokes):
    """strokes: list of (polyline points, half width at start, half width at end)."""
    pixels = [[WHITE] * width for _ in range(height)]
    for points, w0, w1 in strokes:
        n = len(points) - 1
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[i + 1]
            hw = w0 + (w1 - w0) * (i / max(1, n - 1))
            x_lo = int(max(0, min(ax, bx) - hw - 1))
            x_hi = int(min(width - 1, max(ax, bx) + hw + 1))
            y_lo = int(max(0, min(ay, by) - hw - 1))
            y_hi = int(min(height - 1, max(ay, by) + hw + 1))
            for y in range(y_lo, y_hi + 1):
                for x in range(x_lo, x_hi + 1):
                    if dist_to_segment(x + 0.5, y + 0.5, ax, ay, bx, by) <= hw:
                        pixels[y][x] = RED
    return pixels


def circle_strokes():
    # One pen stroke round the centre, a little wobbly, that starts at the
    # upper left and overshoots its start, as a teacher's circle does.
    cx, cy = 65.5, 61.0
    points = []
    steps = 160
    start = math.radians(200)
    sweep = math.radians(380)
    for i in range(steps + 1):
        t = i / steps
        a = start + sweep * t
        wobble = 1.0 + 0.035 * math.sin(3 * a + 0.7) + 0.02 * math.sin(5 * a)
        rx = 56.0 * wobble * (1.0 - 0.06 * t)
        ry = 51.0 * wobble * (1.0 - 0.06 * t)
        points.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
    return [(points, 4.2, 5.2)]


def tick_strokes():
    # A short stroke down to the right, then a long one up to the right.
    first = [(6 + 10 * t, 30 + 20 * t) for t in [i / 20 for i in range(21)]]
    second = [(16 + 32 * t + 2 * math.sin(t * math.pi), 50 - 44 * t) for t in [i / 40 for i in range(41)]]
    return [(first + second, 4.6, 3.2)]


def write_bmp24(path, pixels):
    height, width = len(pixels), len(pixels[0])
    row_size = (width * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for r, g, b in pixels[y]:
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def write_bmp4(path, pixels):
    height, width = len(pixels), len(pixels[0])
    palette = [WHITE, RED] + [(0, 0, 0)] * 14
    row_size = ((width + 1) // 2 + 3) // 4 * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(0, width, 2):
            hi = palette.index(pixels[y][x])
            lo = palette.index(pixels[y][x + 1]) if x + 1 < width else 0
            row.append((hi << 4) | lo)
        row += b"\0" * (row_size - len(row))
        data += row
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 54 + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(data), 3780, 3780, 16, 0)
    with open(path, "wb") as f:
        f.write(header + info + pal + data)


if __name__ == "__main__":
    write_bmp24("resources/pictures/circle.bmp", rasterise(131, 122, circle_strokes()))
    write_bmp4("resources/pictures/tick.bmp", rasterise(54, 62, tick_strokes()))
