#!/usr/bin/env python3
"""Writes the seed corpus of the packed picture fuzz target:

    fuzz/panel_image_seeds.py      (into fuzz/corpus/panel_image/)

the module's three pictures as they are packed, and one small picture of
each type and row mode. Run it again when the artwork changes.
"""

import os
import sys

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "assets"))
import pack_images  # noqa: E402
from pack_images import PALETTE, RAW, ROW_DELTA, ROW_RAW, ROW_RUN_LENGTH, TRUE_COLOUR  # noqa: E402
from png_file import Picture, read_png  # noqa: E402

OUT = os.path.join(ROOT, "fuzz", "corpus", "panel_image")


def small_picture(width, height, repeat_rows):
    """Runs and single pixels side by side; rows alike when repeat_rows."""
    rows = []
    for y in range(height):
        shade = 0 if repeat_rows else 40 * y
        row = [(200, 10 + shade, 30)] * 3 + [(x * 20, shade, 255 - x) for x in range(width - 3)]
        rows.append(row)
    return Picture(width, height, rows)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {}
    for _, file_name, _, _, image_type, modes in pack_images.ARTWORK:
        picture = read_png(os.path.join(ROOT, "assets", file_name))
        seeds[os.path.splitext(file_name)[0]] = pack_images.pack(picture, image_type, modes)[0]
    varied, alike = small_picture(7, 4, False), small_picture(7, 4, True)
    seeds["raw"] = pack_images.pack(varied, RAW, ())[0]
    for name, picture, image_type, modes, expected in (
            ("palette_raw_rows", varied, PALETTE, (ROW_RAW,), {ROW_RAW}),
            ("palette_run_length_rows", varied, PALETTE, (ROW_RUN_LENGTH,), {ROW_RUN_LENGTH}),
            ("true_colour_raw_rows", varied, TRUE_COLOUR, (ROW_RAW,), {ROW_RAW}),
            ("true_colour_run_length_rows", varied, TRUE_COLOUR, (ROW_RUN_LENGTH,), {ROW_RUN_LENGTH}),
            ("true_colour_delta_rows", alike, TRUE_COLOUR, (ROW_RUN_LENGTH, ROW_DELTA),
             {ROW_RUN_LENGTH, ROW_DELTA})):
        data, used = pack_images.pack(picture, image_type, modes)
        assert used == expected, (name, used)
        seeds[name] = data
    for name, data in seeds.items():
        with open(os.path.join(OUT, name + ".packed"), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
