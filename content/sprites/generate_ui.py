#!/usr/bin/env python3
"""Writes the menus' rounded UI sprites: white rounded rectangles with soft edges, tinted by
each Image's colour. One sprite per shape, at the size it is drawn, since sprites stretch.
Run from anywhere: python3 content/sprites/generate_ui.py"""

import os
import struct
import zlib

# name: (width, height, corner radius)
SHAPES = {
    "ui_button_wide": (360, 96, 44),
    "ui_button": (260, 84, 38),
    "ui_button_small": (200, 72, 32),
    "ui_panel": (840, 480, 48),
    "ui_bar": (640, 36, 18),
}


def coverage(x, y, w, h, r):
    # Share of the pixel (sampled 4 x 4) inside the rounded rectangle.
    inside = 0
    for sy in range(4):
        for sx in range(4):
            px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
            cx = min(max(px, r), w - r)
            cy = min(max(py, r), h - r)
            if (px - cx) ** 2 + (py - cy) ** 2 <= r * r:
                inside += 1
    return inside / 16


def png(w, h, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (w, h, r) in SHAPES.items():
        rows = []
        for y in range(h):
            row = bytearray()
            for x in range(w):
                # Edge pixels of the straight parts are wholly inside; only corners are sampled.
                near_corner = (x < r or x >= w - r) and (y < r or y >= h - r)
                a = coverage(x, y, w, h, r) if near_corner else 1.0
                row += bytes((255, 255, 255, round(a * 255)))
            rows.append(bytes(row))
        with open(os.path.join(here, name + ".png"), "wb") as out:
            out.write(png(w, h, rows))


if __name__ == "__main__":
    main()
