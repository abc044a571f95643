#!/usr/bin/env python3
"""Draws the frame-cost plot of docs/performance.md from the level benchmark's JSON output.

    build/default/benchmarks/bench_game_level --benchmark_format=json > level.json
    tools/perfplot/plot.py level.json docs/performance-plot.png

Two panels: frame time against the number of awake enemies (BM_LevelEnemies/N) and against the
number of loose crates (BM_LevelCrates/N). Only the standard library: the PNG is written by hand
with a small built-in bitmap font, so the plot can be made on any machine that builds the game.
"""
import json
import struct
import sys
import zlib

# 3 x 5 glyphs, rows top to bottom, bits left to right.
FONT = {
    '0': '111101101101111', '1': '010110010010111', '2': '111001111100111',
    '3': '111001111001111', '4': '101101111001001', '5': '111100111001111',
    '6': '111100111101111', '7': '111001010010010', '8': '111101111101111',
    '9': '111101111001111', '.': '000000000000010', ' ': '000000000000000',
    'a': '000011101101011', 'c': '000011100100011', 'e': '000111111100011',
    'f': '011100110100100', 'i': '010000010010010', 'l': '010010010010010',
    'm': '000110111101101', 'n': '000110101101101', 'o': '000111101101111',
    'p': '000111101111100', 'r': '000110100100100', 's': '000011110001110',
    't': '010111010010011', 'u': '000101101101111', 'y': '000101111001110',
    'x': '000101010101101', 'b': '100100111101111', 'd': '001001111101111',
    'g': '000111101111001', 'h': '100100111101101', 'w': '000101101111101',
    'k': '100101110101101', 'v': '000101101101010', '/': '001001010100100',
    '(': '010100100100010', ')': '010001001001010', ',': '000000000010100',
    'µ': '000101101111100', '-': '000000111000000',
}

W, H = 960, 420
SCALE = 2  # font pixel size


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray([255] * (w * h * 3))

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(c)

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.dot(xx, yy, c)

    def line(self, x0, y0, x1, y1, c, width=2):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for s in range(steps + 1):
            x = round(x0 + (x1 - x0) * s / steps)
            y = round(y0 + (y1 - y0) * s / steps)
            self.rect(x - width // 2, y - width // 2, width, width, c)

    def text(self, x, y, s, c=(40, 40, 40)):
        for ch in s.lower():
            glyph = FONT.get(ch, FONT[' '])
            for k, bit in enumerate(glyph):
                if bit == '1':
                    self.rect(x + (k % 3) * SCALE, y + (k // 3) * SCALE, SCALE, SCALE, c)
            x += 4 * SCALE
        return x

    def png(self):
        raw = b''.join(b'\x00' + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3])
                       for y in range(self.h))

        def chunk(kind, data):
            return (struct.pack('>I', len(data)) + kind + data +
                    struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
        return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def series(doc, prefix):
    points = []
    for b in doc['benchmarks']:
        name = b['name']
        if not name.startswith(prefix + '/') or b.get('run_type') != 'iteration':
            continue
        items = b.get('items', 0)
        us = b['real_time'] * {'ns': 1e-3, 'us': 1, 'ms': 1e3, 's': 1e6}[b['time_unit']]
        points.append((items, us))
    return sorted(points)


def panel(canvas, x, y, w, h, title, xlabel, points, colour):
    canvas.text(x, y - 24, title)
    canvas.line(x, y + h, x + w, y + h, (90, 90, 90), 1)
    canvas.line(x, y, x, y + h, (90, 90, 90), 1)
    if not points:
        canvas.text(x + 10, y + h // 2, 'not measured')
        return
    xmax = max(p[0] for p in points) or 1
    ymax = max(p[1] for p in points) * 1.1 or 1
    for k in range(5):
        value = ymax * k / 4
        yy = y + h - round(h * k / 4)
        canvas.line(x - 4, yy, x, yy, (90, 90, 90), 1)
        canvas.text(x - 70, yy - 5, f'{value:.0f}' if ymax >= 10 else f'{value:.1f}')
    prev = None
    for items, us in points:
        px = x + round(w * items / xmax)
        py = y + h - round(h * us / ymax)
        canvas.rect(px - 4, py - 4, 9, 9, colour)
        canvas.text(px - 8, y + h + 8, str(int(items)))
        if prev:
            canvas.line(prev[0], prev[1], px, py, colour)
        prev = (px, py)
    canvas.text(x + w // 2 - 60, y + h + 28, xlabel)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: plot.py BENCH_JSON OUT_PNG')
    with open(sys.argv[1]) as f:
        doc = json.load(f)
    c = Canvas(W, H)
    panel(c, 90, 60, 340, 280, 'level frame (us) by enemies awake', 'enemies',
          series(doc, 'BM_LevelEnemies'), (200, 60, 40))
    panel(c, 580, 60, 340, 280, 'level frame (us) by loose crates', 'crates',
          series(doc, 'BM_LevelCrates'), (40, 90, 200))
    with open(sys.argv[2], 'wb') as f:
        f.write(c.png())


if __name__ == '__main__':
    main()
