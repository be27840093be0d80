#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's icon once: a clock face at ten past ten, the hour hand
blue and the minute hand red as on the clock itself, in a warm ring. Writes
the SVG and PNG renderings of the same shapes at the sizes a menu asks for.
Run from the project root:
    python3 scripts/make-icon.py
"""
import math
import struct
import zlib

OUT = "desktop/icons"
SIZES = (16, 24, 32, 48, 64, 128, 256)
VIEW = 256.0  # the drawing's own units

RING = (243, 156, 18)
DIAL = (255, 255, 255)
INK = (51, 51, 51)
HOUR = (30, 60, 220)
MINUTE = (225, 35, 35)


def polar(radius, degrees):
    a = math.radians(degrees)
    return (128 + radius * math.sin(a), 128 - radius * math.cos(a))


def shapes():
    """Back to front: ("disc", centre, radius, colour) or
    ("bar", from, to, width, colour) with round ends."""
    s = [("disc", (128, 128), 122, RING), ("disc", (128, 128), 104, DIAL)]
    for i in range(12):
        s.append(("bar", polar(84, 30 * i), polar(94, 30 * i), 9 if i % 3 == 0 else 6, INK))
    # 10:08, the time the clock shows at its first start.
    s.append(("bar", (128, 128), polar(56, 10 * 30 + 8 // 2), 17, HOUR))
    s.append(("bar", (128, 128), polar(82, 8 * 6), 12, MINUTE))
    s.append(("disc", (128, 128), 10, INK))
    return s


def hex_colour(c):
    return "#%02x%02x%02x" % c


def svg():
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
           'viewBox="0 0 256 256">']
    for shape in shapes():
        if shape[0] == "disc":
            _, (cx, cy), r, colour = shape
            out.append('  <circle cx="%g" cy="%g" r="%g" fill="%s"/>'
                       % (cx, cy, r, hex_colour(colour)))
        else:
            _, (x0, y0), (x1, y1), w, colour = shape
            out.append('  <line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="%s" '
                       'stroke-width="%g" stroke-linecap="round"/>'
                       % (x0, y0, x1, y1, hex_colour(colour), w))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def distance_to_segment(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    l2 = vx * vx + vy * vy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / l2))
    return math.hypot(ax + t * vx - px, ay + t * vy - py)


def render(size):
    """RGBA rows, each shape's edge smoothed over one pixel."""
    k = size / VIEW
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]
    for shape in shapes():
        if shape[0] == "disc":
            _, (cx, cy), r, colour = shape
            cx, cy, r = cx * k, cy * k, r * k
            box = (cx - r, cy - r, cx + r, cy + r)

            def dist(x, y, cx=cx, cy=cy, r=r):
                return math.hypot(x - cx, y - cy) - r
        else:
            _, (x0, y0), (x1, y1), w, colour = shape
            x0, y0, x1, y1, h = x0 * k, y0 * k, x1 * k, y1 * k, w * k / 2
            box = (min(x0, x1) - h, min(y0, y1) - h, max(x0, x1) + h, max(y0, y1) + h)

            def dist(x, y, x0=x0, y0=y0, x1=x1, y1=y1, h=h):
                return distance_to_segment(x, y, x0, y0, x1, y1) - h
        for y in range(max(0, int(box[1]) - 1), min(size, int(box[3]) + 2)):
            row = pixels[y]
            for x in range(max(0, int(box[0]) - 1), min(size, int(box[2]) + 2)):
                cover = max(0.0, min(1.0, 0.5 - dist(x + 0.5, y + 0.5)))
                if cover <= 0:
                    continue
                r0, g0, b0, a0 = row[x]
                a0 /= 255.0
                a = cover + a0 * (1 - cover)
                mix = [(c * cover + c0 * a0 * (1 - cover)) / a
                       for c, c0 in zip(colour, (r0, g0, b0))]
                row[x] = (round(mix[0]), round(mix[1]), round(mix[2]), round(a * 255))
    return pixels


def png(pixels):
    size = len(pixels)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    with open("%s/qelvo.svg" % OUT, "w") as f:
        f.write(svg())
    for size in SIZES:
        with open("%s/qelvo-%d.png" % (OUT, size), "wb") as f:
            f.write(png(render(size)))


if __name__ == "__main__":
    main()
