#!/usr/bin/env python3
"""Writes the four arrow pictures forms/Arrow{Up,Down,Left,Right}.bmp.

Each is a 24-bit uncompressed BMP: a solid red arrow with a one-pixel light red outline on
white. Up and down are 30 wide by 32 high, left and right 32 by 30. The corners stay white,
because the program draws the colour of the bottom-left pixel as transparent.
"""

import pathlib
import struct

RED = (220, 0, 0)
OUTLINE = (255, 160, 160)
WHITE = (255, 255, 255)

WIDTH, HEIGHT = 30, 32  # of the upward arrow; the others are mirrored or transposed from it
CENTRE_X = WIDTH / 2
TIP_Y, HEAD_BASE_Y, SHAFT_END_Y = 2, 15, 29
HEAD_HALF_WIDTH, SHAFT_HALF_WIDTH = 12, 5

PIXELS_PER_METRE = 4724  # 120 pixels per inch, the resolution the forms are laid out at


def in_up_arrow(x, y):
    """Whether the pixel at column x, row y (row 0 at the top) lies inside the upward arrow."""
    px, py = x + 0.5, y + 0.5
    offset = abs(px - CENTRE_X)
    if TIP_Y <= py <= HEAD_BASE_Y:
        return offset <= (py - TIP_Y) * HEAD_HALF_WIDTH / (HEAD_BASE_Y - TIP_Y)
    return HEAD_BASE_Y < py <= SHAFT_END_Y and offset <= SHAFT_HALF_WIDTH


def up_mask():
    return [[in_up_arrow(x, y) for x in range(WIDTH)] for y in range(HEIGHT)]


def colour_rows(mask):
    """Rows of RGB colours, top row first: the arrow in red, its 8-neighbour rim in the outline."""
    height, width = len(mask), len(mask[0])

    def touches_arrow(x, y):
        return any(
            mask[ny][nx]
            for ny in range(max(0, y - 1), min(height, y + 2))
            for nx in range(max(0, x - 1), min(width, x + 2))
        )

    return [
        [RED if mask[y][x] else OUTLINE if touches_arrow(x, y) else WHITE for x in range(width)]
        for y in range(height)
    ]


def bmp_bytes(rows):
    """A BITMAPINFOHEADER 24-bit BMP: rows stored bottom-up, BGR, each padded to 4 bytes."""
    height, width = len(rows), len(rows[0])
    padding = b"\0" * (-width * 3 % 4)
    pixels = b"".join(
        b"".join(bytes((b, g, r)) for r, g, b in row) + padding for row in reversed(rows)
    )
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    info_header = struct.pack(
        "<IiiHHIIiiII",
        40, width, height, 1, 24, 0, len(pixels), PIXELS_PER_METRE, PIXELS_PER_METRE, 0, 0,
    )
    return file_header + info_header + pixels


def main():
    up = up_mask()
    masks = {
        "ArrowUp": up,
        "ArrowDown": up[::-1],
        "ArrowLeft": [list(column) for column in zip(*up)],
        "ArrowRight": [list(column)[::-1] for column in zip(*up)],
    }
    forms_dir = pathlib.Path(__file__).resolve().parent.parent / "forms"
    for name, mask in masks.items():
        rows = colour_rows(mask)
        assert rows[-1][0] == WHITE, f"{name}: the bottom-left pixel must be white"
        (forms_dir / f"{name}.bmp").write_bytes(bmp_bytes(rows))


if __name__ == "__main__":
    main()
