#!/usr/bin/env python3
"""Draws the filter panel's three pictures and writes them as PNG files.

    draw_artwork.py [OUTPUT_DIR]      (default: this script's folder)

The pictures are the project's own artwork, made here from numbers alone:
the title banner, the quiet panel background and the about picture. Run it
again after changing a picture's design and commit the PNG files; the build
packs the committed files, it never runs this script.
"""

import math
import os
import random
import sys

from png_file import Picture, write_png

VERSION = "1.0"

# A small line font: each glyph is 5 cells wide, 7 above the baseline and 2
# below. Lit cells become round strokes joined to their lit neighbours.
GLYPHS = {
    "S": [".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "c": [".....", ".....", ".####", "#....", "#....", "#....", ".####"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".####"],
    "f": ["..##.", ".#...", ".#...", "####.", ".#...", ".#...", ".#..."],
    "g": [".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", ".###."],
    "h": ["#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "k": ["#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "m": [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "p": [".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "t": [".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    ".": [".....", ".....", ".....", ".....", ".....", ".....", "..#.."],
}
SPACE_ADVANCE = 3.0
LETTER_GAP = 1.4
STROKE_RADIUS = 0.62  # in cells
SUBSAMPLES = 4        # per pixel and axis, for smooth edges


def glyph_cells(char):
    rows = GLYPHS[char]
    return {(x, y) for y, row in enumerate(rows) for x, mark in enumerate(row) if mark == "#"}


def glyph_strokes(cells):
    """Line segments between lit cells: every cell, its lit right, lower and
    lower-left neighbours, and diagonals that no corner already joins."""
    strokes = []
    for (x, y) in cells:
        strokes.append(((x, y), (x, y)))
        for dx, dy in ((1, 0), (0, 1)):
            if (x + dx, y + dy) in cells:
                strokes.append(((x, y), (x + dx, y + dy)))
        for dx in (1, -1):
            if (x + dx, y + 1) in cells and (x + dx, y) not in cells and (x, y + 1) not in cells:
                strokes.append(((x, y), (x + dx, y + 1)))
    return strokes


def text_strokes(text):
    """Strokes of a line of text in cell units, and its width in cells."""
    strokes, pen = [], 0.0
    for char in text:
        if char == " ":
            pen += SPACE_ADVANCE
            continue
        cells = glyph_cells(char)
        left = min(x for x, _ in cells)
        right = max(x for x, _ in cells)
        for (ax, ay), (bx, by) in glyph_strokes(cells):
            strokes.append(((ax - left + pen, ay), (bx - left + pen, by)))
        pen += right - left + 1 + LETTER_GAP
    return strokes, pen - LETTER_GAP


def distance_to_segment(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def text_coverage(text, scale, width, height, left, top):
    """Coverage (0..1) of each pixel by the text, with the first cell's
    top-left corner at (left, top) and cells of `scale` pixels."""
    strokes, _ = text_strokes(text)
    hits = {}
    radius = STROKE_RADIUS * scale
    for a, b in strokes:
        # cell (x, y) is centred on pixel position left + (x + 0.5) * scale
        pa = (left + (a[0] + 0.5) * scale, top + (a[1] + 0.5) * scale)
        pb = (left + (b[0] + 0.5) * scale, top + (b[1] + 0.5) * scale)
        x0 = max(0, int((min(pa[0], pb[0]) - radius) * SUBSAMPLES))
        x1 = min(width * SUBSAMPLES, int((max(pa[0], pb[0]) + radius) * SUBSAMPLES) + 1)
        y0 = max(0, int((min(pa[1], pb[1]) - radius) * SUBSAMPLES))
        y1 = min(height * SUBSAMPLES, int((max(pa[1], pb[1]) + radius) * SUBSAMPLES) + 1)
        for sy in range(y0, y1):
            for sx in range(x0, x1):
                px, py = (sx + 0.5) / SUBSAMPLES, (sy + 0.5) / SUBSAMPLES
                if distance_to_segment(px, py, pa, pb) <= radius:
                    hits[(sx, sy)] = True
    coverage = {}
    for (sx, sy) in hits:
        key = (sx // SUBSAMPLES, sy // SUBSAMPLES)
        coverage[key] = coverage.get(key, 0) + 1.0 / (SUBSAMPLES * SUBSAMPLES)
    return coverage


def text_width(text, scale):
    return text_strokes(text)[1] * scale


def blend(under, over, amount):
    return tuple(round(u + (o - u) * amount) for u, o in zip(under, over))


def draw_text(rows, text, scale, left, top, colour, shadow=None):
    """Draws text into rows; colour may be a function of the pixel row."""
    height, width = len(rows), len(rows[0])
    paint = colour if callable(colour) else (lambda _y: colour)
    if shadow:
        for (x, y), amount in text_coverage(text, scale, width, height, left + 1, top + 1).items():
            rows[y][x] = blend(rows[y][x], shadow, min(1.0, amount) * 0.8)
    for (x, y), amount in text_coverage(text, scale, width, height, left, top).items():
        rows[y][x] = blend(rows[y][x], paint(y), min(1.0, amount))


def centred(text, scale, width):
    return (width - text_width(text, scale)) / 2


def gold(top, bottom):
    """The panel's gold, light at the top of the letters and deeper below."""
    def colour(y):
        t = max(0.0, min(1.0, (y - top) / max(1, bottom - top)))
        return blend((247, 227, 115), (198, 178, 115), t)
    return colour


def title_banner():
    width, height = 360, 29
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            level = 34 + round(30 * x / (width - 1))
            row.append((level, level, level + 2))
        rows.append(row)
    rows[0] = [(110, 110, 110)] * width
    rows[-1] = [(20, 20, 20)] * width
    scale = 2.6
    draw_text(rows, "Speckora", scale, 12, 2.5, gold(3, 22), shadow=(0, 0, 0))
    small = 1.5
    label = "photographic grain"
    draw_text(rows, label, small, width - 12 - text_width(label, small), 10, (148, 148, 148))
    return Picture(width, height, rows)


def panel_background():
    """Brushed dark grey: short horizontal streaks a few levels apart, with
    faint grooves between the groups of controls."""
    width, height = 360, 413
    generator = random.Random(20240611)
    base = 96
    rows = []
    for y in range(height):
        row_level = base + round(2 * math.sin(y / 23.0) + generator.uniform(-1, 1))
        row, x = [], 0
        while x < width:
            run = generator.randint(6, 48)
            level = row_level + generator.choice((-3, -2, -1, 0, 0, 0, 1, 2, 3))
            row += [(level, level, level)] * min(run, width - x)
            x += run
        rows.append(row)
    # Groove rows in the picture's own coordinates (the picture starts 29
    # rows below the top of the panel window).
    for groove in (119, 177, 287):
        for x in range(10, width - 10):
            rows[groove][x] = (78, 78, 78)
            rows[groove + 1][x] = (124, 124, 124)
    return Picture(width, height, rows)


def about_picture():
    width, height = 320, 275
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            level = 44 + round(26 * (1 - abs(x - width / 2) / (width / 2)))
            row.append((level, level, level + 3))
        rows.append(row)
    draw_text(rows, "Speckora", 5, centred("Speckora", 5, width), 18, gold(20, 56), shadow=(0, 0, 0))
    version = "Version " + VERSION
    draw_text(rows, version, 2, centred(version, 2, width), 78, (214, 214, 214), shadow=(0, 0, 0))
    for line, top in (("photographic grain", 112), ("image filter for LightWave", 134)):
        draw_text(rows, line, 1.6, centred(line, 1.6, width), top, (170, 170, 170))
    draw_grain_swatch(rows, 166, 60)
    return Picture(width, height, rows)


def draw_grain_swatch(rows, top, height):
    """A grey ramp across the whole width, clean in its upper half and with
    colour grain in its lower half: what the filter does, shown small."""
    generator = random.Random(7)
    width = len(rows[0])
    rows[top - 1] = [(148, 148, 148)] * width
    rows[top + height] = [(148, 148, 148)] * width
    for y in range(top, top + height):
        grained = y >= top + height // 2
        for x in range(width):
            level = 20 + 215 * x / (width - 1)
            pixel = []
            for _ in range(3):
                value = level + (generator.gauss(0, 9) if grained else 0)
                pixel.append(max(0, min(255, round(value))))
            rows[y][x] = tuple(pixel)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, picture in (("title_banner.png", title_banner()),
                          ("panel_background.png", panel_background()),
                          ("about_picture.png", about_picture())):
        write_png(os.path.join(out_dir, name), picture)


if __name__ == "__main__":
    main()
