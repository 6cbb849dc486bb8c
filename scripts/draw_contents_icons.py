#!/usr/bin/env python3
"""Draws the two icons of the plain-HTML contents page, a page (_topic.gif)
and a book (_topicbook.gif), as small GIF files.

Usage: scripts/draw_contents_icons.py OUTPUT_DIRECTORY
"""
import struct
import sys

# Background (transparent), outline, fill, accent.
PALETTE = [(255, 255, 255), (64, 64, 64), (255, 255, 240), (40, 90, 170)]

TOPIC = [
    "................",
    "..#########.....",
    "..#ooooooo##....",
    "..#ooooooo#o#...",
    "..#ooooooo####..",
    "..#oooooooooo#..",
    "..#o+++++++oo#..",
    "..#oooooooooo#..",
    "..#o++++++++o#..",
    "..#oooooooooo#..",
    "..#o+++++++oo#..",
    "..#oooooooooo#..",
    "..#o+++++oooo#..",
    "..#oooooooooo#..",
    "..############..",
    "................",
]

BOOK = [
    "................",
    "...###########..",
    "..#+++++++++#o#.",
    "..#+++++++++#o#.",
    "..#++ooooo++#o#.",
    "..#+++++++++#o#.",
    "..#++ooooo++#o#.",
    "..#+++++++++#o#.",
    "..#+++++++++#o#.",
    "..#+++++++++#o#.",
    "..#+++++++++#o#.",
    "..#+++++++++#o#.",
    "..#+++++++++#o#.",
    "..###########o#.",
    "...###########..",
    "................",
]

INDEX = {".": 0, "#": 1, "o": 2, "+": 3}


def lzw_codes(pixels):
    """Codes of 3 bits: a clear code before every two pixels keeps the
    decoder's table from growing past that width."""
    clear, end = 4, 5
    codes = []
    for i in range(0, len(pixels), 2):
        codes.append(clear)
        codes.extend(pixels[i:i + 2])
    codes.append(end)
    return codes


def pack(codes, width=3):
    data, buffer, bits = bytearray(), 0, 0
    for code in codes:
        buffer |= code << bits
        bits += width
        while bits >= 8:
            data.append(buffer & 0xFF)
            buffer >>= 8
            bits -= 8
    if bits:
        data.append(buffer & 0xFF)
    return bytes(data)


def gif(rows):
    height, width = len(rows), len(rows[0])
    pixels = [INDEX[c] for row in rows for c in row]
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0x81, 0, 0)  # global table of 4 colours
    for r, g, b in PALETTE:
        out += bytes((r, g, b))
    out += b"\x21\xF9\x04\x01\x00\x00\x00\x00"  # colour 0 transparent
    out += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    out += b"\x02"  # minimum code size
    data = pack(lzw_codes(pixels))
    for i in range(0, len(data), 255):
        block = data[i:i + 255]
        out += bytes((len(block),)) + block
    out += b"\x00\x3B"
    return bytes(out)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for name, rows in (("_topic.gif", TOPIC), ("_topicbook.gif", BOOK)):
        with open(f"{sys.argv[1]}/{name}", "wb") as file:
            file.write(gif(rows))


if __name__ == "__main__":
    main()
