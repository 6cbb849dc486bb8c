#!/usr/bin/env python3
"""Draws the XML editor's element images into two 16x16 bitmap strips
(24-bit BMP): resources/Images/XMLStandard.bmp (an ordinary element, a
collection element) and resources/Images/HelpSource.bmp (the help-source
images: topic book, topic, font, bulleted list, numbered list, WinHelp-only,
section, HTML-only, rule, italic, and a spare). Magenta is the transparent
colour."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_explorer_images import H, blank, book, disc, line, page, rect, write_bmp  # noqa: E402


def tag(colour):
    img = blank()
    for d in range(4):
        img[7 - d][2 + d] = colour
        img[8 + d][2 + d] = colour
        img[7 - d][13 - d] = colour
        img[8 + d][13 - d] = colour
    line(img, 9, 4, 6, 11, colour)
    return img


def collection():
    img = blank()
    for off in (4, 2, 0):
        rect(img, 2 + off, 6 - off, 9 + off, 13 - off, (120, 170, 230))
    return img


def font():
    img = blank()
    line(img, 3, 13, 8, 2, (0, 0, 160))
    line(img, 8, 2, 13, 13, (0, 0, 160))
    line(img, 5, 9, 11, 9, (0, 0, 160))
    return img


def bullets(numbered):
    img = blank()
    for y in (3, 7, 11):
        if numbered:
            line(img, 2, y - 1, 2, y + 1, (160, 0, 0))
        else:
            disc(img, 2, y, 1, (160, 0, 0), None)
        line(img, 6, y, 13, y, (60, 60, 60))
    return img


def marker(colour, letter_lines):
    img = blank()
    rect(img, 1, 1, 14, 14, colour)
    for (x0, y0, x1, y1) in letter_lines:
        line(img, x0, y0, x1, y1, (255, 255, 255))
    return img


def section():
    img = page((255, 250, 220))
    rect(img, 3, 1, 12, 3, (200, 120, 40))
    return img


def rule():
    img = blank()
    rect(img, 1, 6, 14, 9, (90, 90, 90))
    return img


def italic():
    img = blank()
    line(img, 9, 2, 6, 13, (0, 0, 0))
    line(img, 10, 2, 7, 13, (0, 0, 0))
    line(img, 7, 2, 12, 2, (0, 0, 0))
    line(img, 4, 13, 9, 13, (0, 0, 0))
    return img


STANDARD = [lambda: tag((0, 90, 170)), collection]
HELP_SOURCE = [lambda: book((200, 60, 60)), lambda: page(), font, lambda: bullets(False), lambda: bullets(True),
               lambda: marker((200, 160, 0), [(4, 4, 4, 11), (4, 11, 7, 8), (7, 8, 10, 11), (10, 11, 10, 4)]),
               section, lambda: marker((0, 130, 60), [(4, 4, 4, 11), (10, 4, 10, 11), (4, 7, 10, 7)]), rule, italic,
               lambda: tag((120, 120, 120))]


def strip_of(drawings):
    pictures = [draw() for draw in drawings]
    return [sum((p[y] for p in pictures), []) for y in range(H)]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "resources/Images"
    os.makedirs(folder, exist_ok=True)
    write_bmp(os.path.join(folder, "XMLStandard.bmp"), strip_of(STANDARD))
    write_bmp(os.path.join(folder, "HelpSource.bmp"), strip_of(HELP_SOURCE))


if __name__ == "__main__":
    main()
