#!/usr/bin/env python3
"""Writes the level HUD's skin: dark 9-slice panels, bevelled buttons, a health bar, round
icon buttons (fire, pause, car, bus, robot, sprint, power, gas, brake, steering arrows), the
star slots, the coin, heart and clock icons and the stick's base and knob. Every shape is
drawn from signed distances, sampled 4 x 4 per pixel, so edges stay soft at any size.
The 9-slice borders of the sliced sprites are written to slices.json beside them.
Run from anywhere: python3 content/sprites/generate_hud.py"""

import json
import math
import os

from generate_ui import png

S = 4  # samples per pixel along each axis


def rounded_box(px, py, x0, y0, x1, y1, r):
    # Signed distance to a rounded rectangle (negative inside).
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def polygon(px, py, pts):
    # Signed distance to a simple polygon.
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        wx, wy = px - ax, py - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        d = min(d, math.hypot(wx - ex * t, wy - ey * t))
        if (ay > py) != (by > py) and px < ax + (py - ay) * ex / ey:
            inside = not inside
    return -d if inside else d


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def layer(self, dist, colour, grad=None):
        """Paints where dist(x, y) < 0 in `colour` (r, g, b, a 0..1); `grad(y)` scales rgb."""
        for y in range(self.h):
            for x in range(self.w):
                cover = 0
                for sy in range(S):
                    for sx in range(S):
                        if dist(x + (sx + 0.5) / S, y + (sy + 0.5) / S) < 0:
                            cover += 1
                if not cover:
                    continue
                a = colour[3] * cover / (S * S)
                k = grad(y / self.h) if grad else 1.0
                src = [min(1.0, c * k) for c in colour[:3]]
                p = self.px[y * self.w + x]
                out_a = a + p[3] * (1 - a)
                for i in range(3):
                    p[i] = (src[i] * a + p[i] * p[3] * (1 - a)) / out_a if out_a else 0
                p[3] = out_a

    def write(self, path):
        rows = []
        for y in range(self.h):
            row = bytearray()
            for x in range(self.w):
                p = self.px[y * self.w + x]
                row += bytes(round(max(0.0, min(1.0, v)) * 255) for v in p)
            rows.append(bytes(row))
        with open(path, "wb") as out:
            out.write(png(self.w, self.h, rows))


WHITE = (1, 1, 1, 1)
DARK = (0.07, 0.09, 0.14, 1)
RIM = (0.55, 0.68, 0.85, 1)


def panel(size, radius, rim, fill, alpha):
    c = Canvas(size, size)
    c.layer(lambda x, y: rounded_box(x, y, 0, 0, size, size, radius), (*rim[:3], alpha))
    c.layer(lambda x, y: rounded_box(x, y, 3, 3, size - 3, size - 3, radius - 3),
            (*fill[:3], alpha), lambda t: 1.25 - 0.5 * t)
    return c


def button(size, radius):
    # Light grey with a darker rim and a top highlight; the image's colour tints it.
    c = Canvas(size, size)
    c.layer(lambda x, y: rounded_box(x, y, 0, 0, size, size, radius), (0.35, 0.35, 0.38, 1))
    c.layer(lambda x, y: rounded_box(x, y, 3, 3, size - 3, size - 6, radius - 3),
            (1, 1, 1, 1), lambda t: 1.0 - 0.35 * t)
    c.layer(lambda x, y: rounded_box(x, y, 8, 6, size - 8, size * 0.42, radius - 8),
            (1, 1, 1, 0.35))
    return c


def round_button(size, fill, icon=None):
    c = Canvas(size, size)
    m = size / 2
    c.layer(lambda x, y: circle(x, y, m, m, m), (0.05, 0.06, 0.1, 0.85))
    c.layer(lambda x, y: circle(x, y, m, m, m - 5), fill, lambda t: 1.3 - 0.6 * t)
    c.layer(lambda x, y: circle(x, y, m, m * 0.72, m * 0.55), (1, 1, 1, 0.16))
    if icon:
        icon(c, size)
    return c


def icon_fire(c, s):
    m = s / 2
    ring = lambda x, y: max(circle(x, y, m, m, s * 0.24), -circle(x, y, m, m, s * 0.17))
    c.layer(ring, WHITE)
    c.layer(lambda x, y: circle(x, y, m, m, s * 0.06), WHITE)
    a, b, w = s * 0.12, s * 0.32, s * 0.03  # ticks from a to b off the centre, 2w wide
    for x0, y0, x1, y1 in ((m + a, m - w, m + b, m + w), (m - b, m - w, m - a, m + w),
                           (m - w, m + a, m + w, m + b), (m - w, m - b, m + w, m - a)):
        c.layer(lambda x, y, r=(x0, y0, x1, y1): rounded_box(x, y, *r, 1), WHITE)


def icon_pause(c, s):
    for x0 in (0.34, 0.56):
        c.layer(lambda x, y, x0=x0: rounded_box(x, y, s * x0, s * 0.3, s * (x0 + 0.1), s * 0.7, 3),
                WHITE)


def wheels(c, s, xs, y):
    for wx in xs:
        c.layer(lambda x, yy, wx=wx: circle(x, yy, s * wx, s * y, s * 0.075), DARK)
        c.layer(lambda x, yy, wx=wx: circle(x, yy, s * wx, s * y, s * 0.035), WHITE)


def icon_car(c, s):
    c.layer(lambda x, y: rounded_box(x, y, s * 0.36, s * 0.34, s * 0.64, s * 0.52, s * 0.06), WHITE)
    c.layer(lambda x, y: rounded_box(x, y, s * 0.24, s * 0.45, s * 0.76, s * 0.62, s * 0.05), WHITE)
    wheels(c, s, (0.35, 0.65), 0.63)


def icon_bus(c, s):
    c.layer(lambda x, y: rounded_box(x, y, s * 0.22, s * 0.3, s * 0.78, s * 0.64, s * 0.05), WHITE)
    for wx in (0.27, 0.41, 0.55, 0.69):
        c.layer(lambda x, y, wx=wx: rounded_box(x, y, s * wx, s * 0.35, s * (wx + 0.1), s * 0.45, 2),
                DARK)
    wheels(c, s, (0.33, 0.67), 0.65)


def icon_robot(c, s):
    c.layer(lambda x, y: rounded_box(x, y, s * 0.36, s * 0.24, s * 0.64, s * 0.44, s * 0.05), WHITE)
    c.layer(lambda x, y: rounded_box(x, y, s * 0.40, s * 0.31, s * 0.60, s * 0.36, 2),
            (0.1, 0.85, 1, 1))
    c.layer(lambda x, y: rounded_box(x, y, s * 0.30, s * 0.47, s * 0.70, s * 0.74, s * 0.06), WHITE)


def icon_sprint(c, s):
    for x0 in (0.3, 0.48):
        pts = [(s * x0, s * 0.3), (s * (x0 + 0.1), s * 0.3), (s * (x0 + 0.24), s * 0.5),
               (s * (x0 + 0.1), s * 0.7), (s * x0, s * 0.7), (s * (x0 + 0.14), s * 0.5)]
        c.layer(lambda x, y, pts=pts: polygon(x, y, pts), WHITE)


def icon_power(c, s):
    pts = [(0.56, 0.22), (0.32, 0.54), (0.48, 0.54), (0.42, 0.78), (0.68, 0.44), (0.52, 0.44)]
    pts = [(s * a, s * b) for a, b in pts]
    c.layer(lambda x, y: polygon(x, y, pts), WHITE)


def arrow(c, s, up):
    tip, base = (0.26, 0.5) if up else (0.74, 0.5)
    pts = [(s * 0.5, s * tip), (s * 0.74, s * base), (s * 0.26, s * base)]
    c.layer(lambda x, y: polygon(x, y, pts), WHITE)
    y0, y1 = (0.5, 0.74) if up else (0.26, 0.5)
    c.layer(lambda x, y: rounded_box(x, y, s * 0.42, s * y0 - 1, s * 0.58, s * y1, 2), WHITE)


def icon_side(c, s, left):
    a, b = (0.28, 0.64) if left else (0.72, 0.36)
    pts = [(s * a, s * 0.5), (s * b, s * 0.26), (s * b, s * 0.74)]
    c.layer(lambda x, y: polygon(x, y, pts), WHITE)


def portrait(icon):
    # A light disc with a dark icon, tinted by the image's colour to the robot's main colour.
    def make():
        global WHITE
        c = Canvas(ROUND, ROUND)
        m = ROUND / 2
        c.layer(lambda x, y: circle(x, y, m, m, m), (0.05, 0.06, 0.1, 0.9))
        c.layer(lambda x, y: circle(x, y, m, m, m - 6), (1, 1, 1, 1), lambda t: 1.0 - 0.3 * t)
        WHITE, saved = (0.08, 0.1, 0.15, 1), WHITE
        icon(c, ROUND)
        WHITE = saved
        return c
    return make


def icon_star(size, filled):
    c = Canvas(size, size)
    m = size / 2
    pts = star_points(m, m * 1.06, m * 0.98, m * 0.42)
    if filled:
        c.layer(lambda x, y: polygon(x, y, pts), (0.7, 0.42, 0.02, 1))
        inner = star_points(m, m * 1.06, m * 0.8, m * 0.34)
        c.layer(lambda x, y: polygon(x, y, inner), (1, 0.84, 0.2, 1), lambda t: 1.2 - 0.4 * t)
    else:
        c.layer(lambda x, y: polygon(x, y, pts), (0.55, 0.6, 0.7, 0.9))
        inner = star_points(m, m * 1.06, m * 0.8, m * 0.34)
        c.layer(lambda x, y: polygon(x, y, inner), (0.1, 0.12, 0.18, 0.95))
    return c


def icon_coin(size):
    c = Canvas(size, size)
    m = size / 2
    c.layer(lambda x, y: circle(x, y, m, m, m - 1), (0.72, 0.45, 0.05, 1))
    c.layer(lambda x, y: circle(x, y, m, m, m * 0.8), (1, 0.82, 0.2, 1), lambda t: 1.2 - 0.4 * t)
    c.layer(lambda x, y: rounded_box(x, y, m - m * 0.12, m * 0.5, m + m * 0.12, m * 1.5, 3),
            (0.8, 0.52, 0.05, 1))
    return c


def icon_heart(size):
    c = Canvas(size, size)
    m = size / 2
    r = size * 0.24

    def heart(x, y):
        lobes = min(circle(x, y, m - r * 0.9, m * 0.8, r), circle(x, y, m + r * 0.9, m * 0.8, r))
        tri = polygon(x, y, [(m - 2 * r + 1, m * 0.9), (m + 2 * r - 1, m * 0.9), (m, size * 0.9)])
        return min(lobes, tri)

    c.layer(heart, (1, 0.25, 0.3, 1), lambda t: 1.2 - 0.5 * t)
    return c


def icon_clock(size):
    c = Canvas(size, size)
    m = size / 2
    c.layer(lambda x, y: circle(x, y, m, m, m - 1), WHITE)
    c.layer(lambda x, y: circle(x, y, m, m, m * 0.78), DARK)
    c.layer(lambda x, y: rounded_box(x, y, m - 2, m * 0.42, m + 2, m + 2, 2), WHITE)
    c.layer(lambda x, y: rounded_box(x, y, m - 2, m - 2, m * 1.5, m + 2, 2), WHITE)
    return c


def icon_target(size):
    c = Canvas(size, size)
    m = size / 2
    c.layer(lambda x, y: max(circle(x, y, m, m, m - 2), -circle(x, y, m, m, m * 0.7)),
            (1, 0.45, 0.2, 1))
    c.layer(lambda x, y: circle(x, y, m, m, m * 0.3), (1, 0.45, 0.2, 1))
    return c


def stick_base(size):
    c = Canvas(size, size)
    m = size / 2
    c.layer(lambda x, y: circle(x, y, m, m, m), (0.75, 0.85, 1, 0.5))
    c.layer(lambda x, y: circle(x, y, m, m, m - 4), (0.05, 0.07, 0.12, 0.55))
    return c


def stick_knob(size):
    c = Canvas(size, size)
    m = size / 2
    c.layer(lambda x, y: circle(x, y, m, m, m), (0.05, 0.06, 0.1, 0.8))
    c.layer(lambda x, y: circle(x, y, m, m, m - 4), (0.85, 0.9, 1, 1), lambda t: 1.1 - 0.4 * t)
    return c


BLUE = (0.2, 0.45, 0.85, 1)
ORANGE = (0.95, 0.38, 0.12, 1)
GREEN = (0.2, 0.7, 0.3, 1)
RED = (0.8, 0.15, 0.15, 1)
PURPLE = (0.55, 0.3, 0.85, 1)
TEAL = (0.1, 0.6, 0.65, 1)

ROUND = 160
SPRITES = {
    "hud_btn_fire": lambda: round_button(ROUND, ORANGE, icon_fire),
    "hud_btn_pause": lambda: round_button(ROUND, BLUE, icon_pause),
    "hud_btn_car": lambda: round_button(ROUND, TEAL, icon_car),
    "hud_btn_bus": lambda: round_button(ROUND, TEAL, icon_bus),
    "hud_btn_robot": lambda: round_button(ROUND, TEAL, icon_robot),
    "hud_btn_sprint": lambda: round_button(ROUND, BLUE, icon_sprint),
    "hud_btn_power": lambda: round_button(ROUND, PURPLE, icon_power),
    "hud_btn_gas": lambda: round_button(ROUND, GREEN, lambda c, s: arrow(c, s, True)),
    "hud_btn_brake": lambda: round_button(ROUND, RED, lambda c, s: arrow(c, s, False)),
    "hud_btn_left": lambda: round_button(ROUND, BLUE, lambda c, s: icon_side(c, s, True)),
    "hud_btn_right": lambda: round_button(ROUND, BLUE, lambda c, s: icon_side(c, s, False)),
    "hud_btn_plain": lambda: round_button(ROUND, BLUE),
    "hud_portrait_robot": portrait(icon_robot),
    "hud_portrait_car": portrait(icon_car),
    "hud_portrait_bus": portrait(icon_bus),
    "hud_star": lambda: icon_star(96, True),
    "hud_star_empty": lambda: icon_star(96, False),
    "hud_coin": lambda: icon_coin(64),
    "hud_heart": lambda: icon_heart(64),
    "hud_clock": lambda: icon_clock(64),
    "hud_target": lambda: icon_target(64),
    "hud_stick": lambda: stick_base(200),
    "hud_stick_knob": lambda: stick_knob(96),
}

# Sliced sprites: name -> (maker, border in pixels).
SLICED = {
    "hud_panel": (lambda: panel(64, 20, RIM, (0.1, 0.13, 0.2), 0.9), 24),
    "hud_chip": (lambda: panel(48, 16, (0.35, 0.42, 0.55), (0.06, 0.08, 0.12), 0.75), 18),
    "hud_button": (lambda: button(64, 18), 22),
    "hud_bar_back": (lambda: panel(32, 10, (0.02, 0.02, 0.04), (0.15, 0.05, 0.06), 0.9), 12),
    "hud_bar_fill": (lambda: panel(32, 8, (0.25, 0.8, 0.3), (0.35, 0.95, 0.4), 1), 10),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    slices = {}
    for name, make in SPRITES.items():
        make().write(os.path.join(here, name + ".png"))
    for name, (make, border) in SLICED.items():
        c = make()
        c.write(os.path.join(here, name + ".png"))
        slices[name] = {"size": [c.w, c.h], "border": border}
    with open(os.path.join(here, "slices.json"), "w") as out:
        json.dump(slices, out, indent=2, sort_keys=True)
        out.write("\n")


if __name__ == "__main__":
    main()
