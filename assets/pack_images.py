#!/usr/bin/env python3
"""Packs the panel's source pictures into the module's packed image format.

    pack_images.py SOURCE_DIR OUTPUT_CPP [--raw DIR]

Writes OUTPUT_CPP, a C++ source defining packedTitleImage(),
packedBackgroundImage() and packedAboutImage() (see
grain/images/packed_artwork.h); with --raw also each packed picture as a file
of its own (the decoder's fuzzing seeds are made so).

Each picture has its size, type and row modes fixed below. Every row is
written in the shortest of the modes its picture allows; packing fails when
a picture has another size, too many colours for a palette, or never uses
one of its modes, so what the module carries always matches the table.
"""

import argparse
import os
import sys

# The build runs this from the source tree, which it must leave as it is.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_file import read_png  # noqa: E402

SIGNATURE = bytes((0xFB, 0x07, 0xF4, 0x0B))
PALETTE, TRUE_COLOUR, RAW = 2, 3, 4
ROW_RAW, ROW_RUN_LENGTH, ROW_DELTA = 0, 1, 2

# (function name, source picture, width, height, type, row modes)
ARTWORK = (
    ("packedTitleImage", "title_banner.png", 360, 29, TRUE_COLOUR, (ROW_RUN_LENGTH, ROW_DELTA)),
    ("packedBackgroundImage", "panel_background.png", 360, 413, PALETTE, (ROW_RUN_LENGTH,)),
    ("packedAboutImage", "about_picture.png", 320, 275, TRUE_COLOUR, (ROW_RAW, ROW_RUN_LENGTH, ROW_DELTA)),
)

MOST_REPEATED = 129


def literal_limit(image_type):
    """Most pixels of one literal packet: control bytes below 0x80 (palette)
    or 0x7F (true colour) are literal counts minus one."""
    return 128 if image_type == PALETTE else 127


def run_length(pixels, image_type, pixel_bytes):
    """Packets for one row of pixels; pixel_bytes turns a pixel into bytes."""
    out, literal, at = bytearray(), [], 0

    def flush():
        while literal:
            chunk = literal[:literal_limit(image_type)]
            del literal[:len(chunk)]
            out.append(len(chunk) - 1)
            for pixel in chunk:
                out.extend(pixel_bytes(pixel))

    while at < len(pixels):
        run = 1
        while at + run < len(pixels) and run < MOST_REPEATED and pixels[at + run] == pixels[at]:
            run += 1
        if run >= 2:
            flush()
            out.append(run + 126)
            out += pixel_bytes(pixels[at])
        else:
            literal.append(pixels[at])
        at += run
    flush()
    return bytes(out)


def encode_row(mode, row, above, image_type, pixel_bytes):
    if mode == ROW_RAW:
        return b"".join(pixel_bytes(p) for p in row)
    if mode == ROW_RUN_LENGTH:
        return run_length(row, image_type, pixel_bytes)
    delta = [tuple(a ^ b for a, b in zip(p, q)) for p, q in zip(row, above)]
    return run_length(delta, image_type, pixel_bytes)


def pack(picture, image_type, modes):
    """The packed bytes and the set of row modes they use."""
    width, height = picture.width, picture.height
    header = SIGNATURE + bytes((width >> 8, width & 0xFF, height >> 8, height & 0xFF, image_type))
    if image_type == RAW:
        return header + b"".join(bytes(p) for row in picture.rows for p in row), set()

    body, pixel_bytes = bytearray(), bytes
    if image_type == PALETTE:
        colours = sorted({p for row in picture.rows for p in row})
        if len(colours) > 256:
            raise ValueError(f"{len(colours)} colours do not fit a palette of 256")
        index = {colour: i for i, colour in enumerate(colours)}
        for i in range(256):
            body += bytes(colours[i]) if i < len(colours) else bytes(3)
        pixel_bytes = lambda colour: bytes((index[colour],))  # noqa: E731

    used, above = set(), None
    for row in picture.rows:
        candidates = [m for m in modes if not (m == ROW_DELTA and above is None)]
        # The shortest encoding; on a tie the lower mode.
        mode, data = min(((m, encode_row(m, row, above, image_type, pixel_bytes)) for m in candidates),
                         key=lambda choice: (len(choice[1]), choice[0]))
        body.append(mode)
        body += data
        used.add(mode)
        above = row
    return header + bytes(body), used


def cpp_array(name, data):
    lines = []
    for i in range(0, len(data), 20):
        lines.append("    " + ", ".join(f"0x{b:02X}" for b in data[i:i + 20]) + ",")
    return f"constexpr uint8_t {name}[{len(data)}] = {{\n" + "\n".join(lines) + "\n};\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source_dir")
    parser.add_argument("output_cpp")
    parser.add_argument("--raw", help="also write each packed picture into this folder")
    args = parser.parse_args()

    arrays, functions = [], []
    for function, file_name, width, height, image_type, modes in ARTWORK:
        path = os.path.join(args.source_dir, file_name)
        picture = read_png(path)
        if (picture.width, picture.height) != (width, height):
            sys.exit(f"{path}: {picture.width} x {picture.height}, must be {width} x {height}")
        try:
            data, used = pack(picture, image_type, modes)
        except ValueError as error:
            sys.exit(f"{path}: {error}")
        if used != set(modes):
            sys.exit(f"{path}: uses row modes {sorted(used)}, must use {list(modes)}")
        array = "k" + function[0].upper() + function[1:]
        arrays.append(cpp_array(array, data))
        functions.append(f"std::span<const uint8_t> {function}() {{ return {array}; }}\n")
        if args.raw:
            with open(os.path.join(args.raw, os.path.splitext(file_name)[0] + ".packed"), "wb") as out:
                out.write(data)

    source = ("// Generated by assets/pack_images.py from the pictures in assets/; do not edit.\n"
              "#include \"grain/images/packed_artwork.h\"\n\nnamespace {\n\n" + "\n".join(arrays)
              + "\n}  // namespace\n\n" + "".join(functions))
    with open(args.output_cpp, "w") as out:
        out.write(source)


if __name__ == "__main__":
    main()
