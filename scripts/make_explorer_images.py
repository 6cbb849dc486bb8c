#!/usr/bin/env python3
"""Draws the explorer's 16 by 16 images into one bitmap strip (24-bit BMP):
resources/system/system.q4x/Explorer16.bmp, in the order Explorer.ImageLists
names them. Magenta is the transparent colour."""

import struct
import sys

W = H = 16
BACK = (255, 0, 255)


def blank():
    return [[BACK] * W for _ in range(H)]


def rect(img, x0, y0, x1, y1, fill, edge=(0, 0, 0)):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            on_edge = x in (x0, x1) or y in (y0, y1)
            img[y][x] = edge if (on_edge and edge) else fill


def line(img, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0)) or 1
    for i in range(steps + 1):
        img[round(y0 + (y1 - y0) * i / steps)][round(x0 + (x1 - x0) * i / steps)] = colour


def disc(img, cx, cy, r, fill, edge=(0, 0, 0)):
    for y in range(H):
        for x in range(W):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if d <= r * r:
                img[y][x] = edge if (edge and d > (r - 1) ** 2) else fill


def page(fill=(255, 255, 255), lines=(96, 96, 96)):
    img = blank()
    rect(img, 3, 1, 12, 14, fill)
    for y in (4, 6, 8, 10):
        line(img, 5, y, 10, y, lines)
    return img


def folder():
    img = blank()
    rect(img, 1, 4, 14, 13, (250, 210, 90))
    rect(img, 1, 2, 6, 4, (250, 210, 90))
    return img


def book(colour):
    img = blank()
    rect(img, 2, 2, 13, 13, colour)
    rect(img, 4, 4, 11, 6, (255, 255, 255))
    line(img, 2, 2, 2, 13, (0, 0, 0))
    return img


def info():
    img = blank()
    disc(img, 7.5, 7.5, 7, (40, 90, 200))
    for y in (6, 7, 8, 9, 10, 11):
        img[y][7] = img[y][8] = (255, 255, 255)
    img[3][7] = img[3][8] = (255, 255, 255)
    return img


def properties():
    img = blank()
    rect(img, 2, 2, 13, 13, (255, 255, 255))
    for y in (4, 7, 10):
        rect(img, 4, y, 5, y + 1, (40, 140, 40), None)
        line(img, 7, y, 11, y, (64, 64, 64))
    return img


def documents():
    img = blank()
    rect(img, 5, 1, 14, 11, (230, 230, 230))
    rect(img, 1, 4, 10, 14, (255, 255, 255))
    for y in (7, 9, 11):
        line(img, 3, y, 8, y, (96, 96, 96))
    return img


def globe():
    img = blank()
    disc(img, 7.5, 7.5, 7, (60, 160, 220))
    line(img, 1, 7, 14, 7, (0, 80, 0))
    line(img, 7, 1, 7, 14, (0, 80, 0))
    return img


def project():
    img = book((180, 40, 40))
    return img


def unit():
    img = page((255, 255, 235), (0, 0, 160))
    rect(img, 5, 11, 10, 12, (0, 0, 160), None)
    return img


def defines():
    img = blank()
    for x in (5, 9):
        line(img, x + 1, 2, x - 1, 13, (120, 40, 140))
    for y in (5, 10):
        line(img, 2, y, 13, y, (120, 40, 140))
    return img


def images():
    img = blank()
    rect(img, 1, 2, 14, 13, (150, 210, 255))
    disc(img, 10, 5, 2, (255, 220, 0), None)
    line(img, 2, 12, 6, 7, (20, 120, 20))
    line(img, 6, 7, 10, 12, (20, 120, 20))
    return img


def topic():
    img = page((255, 255, 255), (0, 120, 0))
    img[2][11] = img[3][11] = (0, 120, 0)
    return img


def category():
    img = blank()
    rect(img, 1, 2, 7, 7, (240, 140, 40))
    rect(img, 8, 2, 14, 7, (40, 160, 240))
    rect(img, 1, 8, 7, 13, (140, 200, 60))
    rect(img, 8, 8, 14, 13, (200, 80, 160))
    return img


def database():
    img = blank()
    rect(img, 3, 3, 12, 13, (200, 200, 200))
    for y in (3, 7, 10):
        line(img, 3, y, 12, y, (0, 0, 0))
    return img


def rtf():
    img = page((255, 250, 240), (200, 0, 0))
    return img


def outputs():
    img = blank()
    rect(img, 5, 1, 14, 9, (180, 220, 180))
    rect(img, 1, 5, 10, 14, (100, 180, 100))
    return img


def output():
    img = blank()
    rect(img, 2, 3, 13, 12, (100, 180, 100))
    line(img, 5, 7, 10, 7, (255, 255, 255))
    line(img, 8, 5, 10, 7, (255, 255, 255))
    line(img, 8, 9, 10, 7, (255, 255, 255))
    return img


def settings():
    img = blank()
    disc(img, 7.5, 7.5, 6, (150, 150, 150))
    disc(img, 7.5, 7.5, 2, BACK, (0, 0, 0))
    return img


def build():
    img = blank()
    line(img, 3, 12, 10, 5, (120, 80, 40))
    line(img, 4, 12, 11, 5, (120, 80, 40))
    rect(img, 9, 2, 14, 6, (90, 90, 90))
    return img


def add():
    img = blank()
    rect(img, 6, 2, 9, 13, (0, 150, 0))
    rect(img, 2, 6, 13, 9, (0, 150, 0))
    return img


def remove():
    img = blank()
    for d in (0, 1):
        line(img, 3 + d, 3, 12 + d - 1, 12, (200, 0, 0))
        line(img, 12 - d, 3, 3 + 1 - d, 12, (200, 0, 0))
    return img


PICTURES = [info, properties, documents, lambda: book((240, 200, 40)), globe, lambda: book((40, 120, 200)),
            project, folder, unit, defines, images, topic, category, database, rtf, outputs, output, settings,
            build, add, remove]


def write_bmp(path, strip):
    width = len(strip[0])
    row_size = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(strip):
        data = bytearray()
        for (r, g, b) in row:
            data += bytes((b, g, r))
        data += b"\0" * (row_size - len(data))
        pixels += data
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def main():
    pictures = [draw() for draw in PICTURES]
    strip = [sum((p[y] for p in pictures), []) for y in range(H)]
    write_bmp(sys.argv[1] if len(sys.argv) > 1 else "resources/system/system.q4x/Explorer16.bmp", strip)


if __name__ == "__main__":
    main()
