#!/usr/bin/env python3
"""Contact sheet of the forty levels.

Renders each level with the windowed game's --screenshot (a short scenario per level: the
instructions are dismissed and the robot, or its car in a race, has had a moment to settle),
then tiles the pictures eight to a row, level 1 at the top left, into one PNG.

    tools/contact_sheet/contact_sheet.py [--game build/default/src/gearshift]
                                         [--out docs/levels-contact-sheet.png]

Needs a display; without one it runs the game under xvfb-run. Only the standard library.
"""

import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

LEVELS = 40
COLUMNS = 8
TILE_W, TILE_H = 320, 180
GAP = 4


def scenario(content, level):
    return {
        "content": content,
        "scene": "Level",
        "prefs": {"CurrentLevel": level},
        "steps": [
            {"do": "advance", "frames": 2},
            {"do": "tap-ui-button", "object": "Canvas/Instruction_Pannel/Continue"},
            {"do": "advance", "seconds": 2.5},
        ],
    }


def shoot(game, content, level, folder):
    script = os.path.join(folder, "level%02d.json" % level)
    picture = os.path.join(folder, "level%02d.png" % level)
    with open(script, "w") as f:
        json.dump(scenario(content, level), f)
    command = [game, "--screenshot", picture, "--scenario", script,
               "--size", "%dx%d" % (TILE_W, TILE_H)]
    if not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + command
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(picture):
        sys.exit("level %d: the screenshot failed:\n%s%s" % (level, run.stdout, run.stderr))
    return picture


def read_png(path):
    """Rows of RGB bytes of an 8-bit RGB or RGBA PNG without interlacing."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("%s: not a PNG" % path)
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit("%s: only 8-bit RGB or RGBA PNGs without interlacing are read" % path)
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + guess) & 255
        previous = line
        rgb = line if step == 3 else bytearray(b for i, b in enumerate(line) if i % 4 != 3)
        rows.append(bytes(rgb))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def tile(pictures, out):
    rows_of_tiles = (len(pictures) + COLUMNS - 1) // COLUMNS
    width = COLUMNS * TILE_W + (COLUMNS + 1) * GAP
    height = rows_of_tiles * TILE_H + (rows_of_tiles + 1) * GAP
    background = bytes((24, 24, 28))
    sheet = [bytearray(background * width) for _ in range(height)]
    for index, path in enumerate(pictures):
        w, h, rows = read_png(path)
        left = GAP + (index % COLUMNS) * (TILE_W + GAP)
        top = GAP + (index // COLUMNS) * (TILE_H + GAP)
        for y in range(min(h, TILE_H)):
            sheet[top + y][left * 3:(left + min(w, TILE_W)) * 3] = rows[y][:min(w, TILE_W) * 3]
    write_png(out, width, height, [bytes(r) for r in sheet])


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description="Contact sheet of the forty levels")
    parser.add_argument("--game", default=os.path.join(root, "build/default/src/gearshift"))
    parser.add_argument("--content", default=os.path.join(root, "content"))
    parser.add_argument("--out", default=os.path.join(root, "docs/levels-contact-sheet.png"))
    args = parser.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit("%s: no game binary; build the default preset first" % args.game)
    with tempfile.TemporaryDirectory() as folder:
        pictures = [shoot(args.game, os.path.abspath(args.content), n, folder)
                    for n in range(1, LEVELS + 1)]
        tile(pictures, args.out)
    print("wrote %s" % args.out)


if __name__ == "__main__":
    main()
