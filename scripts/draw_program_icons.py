#!/usr/bin/env python3
"""Draws the two programs' icons from one set of shapes, as SVG and as a
64 by 64 PNG (the PNG is what the programs and older desktops load):
resources/icons/vessaro.{svg,png} (a bookmarked page on a blue tile) and
resources/icons/VessaroBrowser.{svg,png} (a class tree on a green tile).
Run from the repository root; the files are committed."""

import struct
import sys
import zlib

SIZE = 64
SAMPLES = 4  # per pixel and axis, for smooth edges


def tile(colour):
    return [("rect", 2, 2, 60, 60, 12, colour)]


def vessaro_shapes():
    return tile((32, 84, 160)) + [
        ("rect", 15, 9, 34, 46, 3, (250, 250, 250)),       # the page
        ("rect", 20, 17, 24, 3, 1, (32, 84, 160)),          # its lines of text
        ("rect", 20, 25, 24, 3, 1, (32, 84, 160)),
        ("rect", 20, 33, 16, 3, 1, (32, 84, 160)),
        ("rect", 20, 41, 20, 3, 1, (32, 84, 160)),
        ("rect", 39, 6, 7, 16, 0, (225, 70, 50)),           # a bookmark ribbon
    ]


def browser_shapes():
    box = (250, 250, 250)
    line = (230, 240, 230)
    return tile((40, 130, 80)) + [
        ("rect", 23, 10, 18, 12, 2, box),                   # the base class
        ("rect", 30, 22, 4, 8, 0, line),                    # its stem
        ("rect", 15, 28, 34, 4, 0, line),                   # the bar to its heirs
        ("rect", 15, 28, 4, 10, 0, line),
        ("rect", 45, 28, 4, 10, 0, line),
        ("rect", 7, 38, 20, 12, 2, box),                    # two heirs
        ("rect", 37, 38, 20, 12, 2, box),
    ]


def inside(shape, x, y):
    if shape[0] == "circle":
        _, cx, cy, r, _ = shape
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    _, left, top, width, height, radius, _ = shape
    if not (left <= x <= left + width and top <= y <= top + height):
        return False
    # Rounded corners: outside the quarter circle of a corner is outside.
    cx = min(max(x, left + radius), left + width - radius)
    cy = min(max(y, top + radius), top + height - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def render(shapes):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    colour = None
                    for shape in shapes:
                        if inside(shape, x, y):
                            colour = shape[-1]
                    if colour:
                        r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
            n = SAMPLES * SAMPLES
            if a:
                row += bytes([round(r / a), round(g / a), round(b / a), round(255 * a / n)])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
            chunk(b"IEND", b""))


def svg(shapes):
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">']
    for shape in shapes:
        colour = "#%02x%02x%02x" % shape[-1]
        if shape[0] == "circle":
            _, cx, cy, r, _ = shape
            parts.append('  <circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (cx, cy, r, colour))
        else:
            _, x, y, w, h, radius, _ = shape
            parts.append('  <rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s"/>' %
                         (x, y, w, h, radius, colour))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    for name, shapes in (("vessaro", vessaro_shapes()), ("VessaroBrowser", browser_shapes())):
        with open("resources/icons/%s.png" % name, "wb") as out:
            out.write(png(render(shapes)))
        with open("resources/icons/%s.svg" % name, "w") as out:
            out.write(svg(shapes))
    return 0


if __name__ == "__main__":
    sys.exit(main())
