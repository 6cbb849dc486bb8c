#!/usr/bin/env python3
"""Draws the text editors' pictures as 16x16 bitmap strips (24-bit BMP):
document_icons.bmp, the five document kinds (Pascal, Basic, Java, C/C++,
HTML), and editor_commands.bmp, the window's four commands (close, find,
replace, properties). Magenta is the transparent colour; every picture
keeps its bottom-left pixel magenta. Run it here to draw them again."""
import struct

CLEAR = (255, 0, 255)
FONT = {  # 3x5 letters, rows top to bottom
    'P': ["111", "101", "111", "100", "100"],
    'B': ["110", "101", "110", "101", "110"],
    'J': ["001", "001", "001", "101", "010"],
    'C': ["011", "100", "100", "100", "011"],
    'H': ["101", "101", "111", "101", "101"],
}


def blank():
    return [[CLEAR] * 16 for _ in range(16)]


def rect(p, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if 0 <= x < 16 and 0 <= y < 16:
                p[y][x] = colour


def letter(p, ch, x0, y0, colour, scale=2):
    for r, row in enumerate(FONT[ch]):
        for c, bit in enumerate(row):
            if bit == "1":
                rect(p, x0 + c * scale, y0 + r * scale, x0 + c * scale + scale - 1, y0 + r * scale + scale - 1, colour)


def page(band):
    p = blank()
    grey, white = (96, 96, 96), (255, 255, 255)
    rect(p, 2, 0, 13, 15, grey)
    rect(p, 3, 1, 12, 14, white)
    for i in range(4):  # the folded corner
        for j in range(4 - i):
            p[i][13 - j] = CLEAR
    for i in range(1, 4):
        p[i][13 - (4 - i)] = grey
    p[3][13] = grey
    rect(p, 3, 12, 12, 14, band)
    return p


def document(ch, band):
    p = page(band)
    letter(p, ch, 5, 2, band)
    return p


def close_picture():
    p = blank()
    red = (200, 40, 40)
    for i in range(3, 13):
        for d in (0, 1):
            p[i][i + d - 1 if i + d - 1 < 16 else 15] = red
            p[i][15 - i - d] = red
    return p


def magnifier(p, cx, cy, colour):
    for y in range(16):
        for x in range(16):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if 6 <= d <= 14:
                p[y][x] = colour
    for i in range(4):
        rect(p, cx + 2 + i, cy + 2 + i, cx + 3 + i, cy + 3 + i, colour)


def find_picture():
    p = blank()
    magnifier(p, 6, 6, (30, 60, 150))
    return p


def replace_picture():
    p = blank()
    blue, green = (30, 60, 150), (30, 130, 50)
    letter(p, 'B', 1, 1, blue, 1)
    rect(p, 5, 3, 9, 3, (60, 60, 60))
    rect(p, 8, 2, 8, 4, (60, 60, 60))
    letter(p, 'C', 11, 1, green, 1)
    magnifier(p, 6, 9, blue)
    return p


def properties_picture():
    p = blank()
    grey, white, ink = (96, 96, 96), (255, 255, 255), (40, 40, 40)
    rect(p, 2, 1, 13, 14, grey)
    rect(p, 3, 2, 12, 13, white)
    for y in (4, 7, 10):
        rect(p, 5, y, 6, y + 1, (30, 60, 150))
        rect(p, 8, y, 11, y, ink)
    return p


def write_strip(name, pictures):
    width, height = 16 * len(pictures), 16
    row_bytes = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for pic in pictures:
            for (r, g, b) in pic[y]:
                row += bytes((b, g, r))
        row += b"\0" * (row_bytes - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + data)


write_strip("document_icons.bmp", [document('P', (200, 120, 20)), document('B', (40, 110, 200)),
                                   document('J', (190, 50, 40)), document('C', (60, 140, 60)),
                                   document('H', (140, 70, 170))])
write_strip("editor_commands.bmp", [close_picture(), find_picture(), replace_picture(), properties_picture()])
