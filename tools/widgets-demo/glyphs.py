#!/usr/bin/python3
"""The widgets demo's button glyphs, drawn from simple shapes.

Each glyph is a 32 x 16 strip of two cells, the picture and its disabled twin (grey with a white
shadow), in 16 colours on olive, the colour the button keys out (its bottom-left pixel). The
output is each glyph's `Glyph.Data = {...}` block as the form file holds it (a 32-bit size, then
the BMP file), to be pasted into resources/forms/WidgetsDemo.dfm:

    /usr/bin/python3 tools/widgets-demo/glyphs.py [NAME ...]
"""

import struct
import sys

PALETTE = [  # the 16 colours, as (red, green, blue)
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, MAROON, GREEN, OLIVE, NAVY, TEAL, SILVER, GREY, RED, LIME, YELLOW, BLUE, WHITE = (
    0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 15)
SIZE = 16


class Cell:
    def __init__(self):
        self.px = [[OLIVE] * SIZE for _ in range(SIZE)]

    def put(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = colour

    def fill(self, left, top, right, bottom, colour):  # inclusive corners
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.put(x, y, colour)

    def box(self, left, top, right, bottom, face, line=BLACK):
        self.fill(left, top, right, bottom, line)
        self.fill(left + 1, top + 1, right - 1, bottom - 1, face)

    def disc(self, cx, cy, r, face, line):
        for y in range(SIZE):
            for x in range(SIZE):
                d = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
                if d <= r * r:
                    self.put(x, y, face if d <= (r - 1.2) ** 2 else line)


def new_test(c):
    c.box(3, 1, 12, 14, WHITE)
    for x, y in ((9, 1), (10, 1), (11, 1), (12, 1), (10, 2), (11, 2), (12, 2), (11, 3), (12, 3), (12, 4)):
        c.put(x, y, OLIVE)
    for i in range(4):
        c.put(9, 1 + i, BLACK)
        c.put(9 + i, 4, BLACK)
        c.put(9 + i, 1 + i, BLACK)
    for y in (7, 9, 11):
        c.fill(5, y, 10, y, GREY)


def start(c):
    for x in range(4, 13):
        half = (x - 4) * 6 // 8
        c.fill(x, 8 - (6 - half), x, 7 + (6 - half), GREEN if x in (4, 12) else LIME)
    for y in range(2, 14):
        c.put(4, y, GREEN)


def pause(c):
    c.box(3, 3, 6, 12, BLUE, NAVY)
    c.box(9, 3, 12, 12, BLUE, NAVY)


def stop(c):
    c.box(3, 3, 12, 12, RED, MAROON)


def save(c):
    c.box(1, 1, 14, 14, NAVY, BLACK)
    c.fill(4, 2, 11, 6, WHITE)
    c.fill(4, 9, 11, 13, SILVER)
    c.fill(9, 10, 10, 12, NAVY)


def print_(c):
    c.box(4, 1, 11, 6, WHITE)
    c.box(1, 6, 14, 12, SILVER)
    c.fill(3, 8, 4, 8, LIME)
    c.box(4, 10, 11, 14, WHITE)


def save_as(c):
    c.box(1, 2, 14, 13, TEAL)
    c.disc(10.5, 5.5, 2.2, YELLOW, YELLOW)
    for x in range(2, 14):
        top = 12 - min(x - 1, 13 - x) // 2 - (2 if 4 <= x <= 8 else 0)
        c.fill(x, max(top, 3), x, 12, GREEN)


def online(c):
    c.disc(8, 8, 6.5, LIME, GREEN)


def offline(c):
    c.disc(8, 8, 6.5, RED, MAROON)


def close(c):
    for i in range(9):
        for dx in (0, 1):
            c.put(3 + i + dx, 3 + i, BLACK)
            c.put(12 - i - dx, 3 + i, BLACK)


GLYPHS = {"new": new_test, "start": start, "pause": pause, "stop": stop, "save": save, "print": print_,
          "saveas": save_as, "online": online, "offline": offline, "close": close}


def disabled(cell):
    twin = Cell()
    for y in range(SIZE):
        for x in range(SIZE):
            if cell.px[y][x] != OLIVE:
                twin.put(x + 1, y + 1, WHITE)
    for y in range(SIZE):
        for x in range(SIZE):
            if cell.px[y][x] != OLIVE:
                twin.put(x, y, GREY)
    return twin


def bmp(cells):
    width, height = SIZE * len(cells), SIZE
    stride = (width // 2 + 3) & ~3
    rows = b""
    for y in reversed(range(height)):
        line = [cells[x // SIZE].px[y][x % SIZE] for x in range(width)]
        row = bytes((line[i] << 4) | line[i + 1] for i in range(0, width, 2))
        rows += row + b"\0" * (stride - len(row))
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(rows), 0, 0, 16, 0)
    return header + info + palette + rows


def form_block(data, indent="      "):
    data = struct.pack("<I", len(data)) + data
    text = data.hex().upper()
    lines = [text[i:i + 64] for i in range(0, len(text), 64)]
    return "Glyph.Data = {\n" + "\n".join(indent + line for line in lines) + "}"


def main(names):
    for name in names or GLYPHS:
        cell = Cell()
        GLYPHS[name](cell)
        print(name)
        print(form_block(bmp([cell, disabled(cell)])))


if __name__ == "__main__":
    main(sys.argv[1:])
