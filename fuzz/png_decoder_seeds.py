#!/usr/bin/env python3
"""Writes the seed corpus of the PNG decoder fuzz target:

    fuzz/png_decoder_seeds.py      (into fuzz/corpus/png_decoder/)

small files as they come (a zero byte, then the file) of every colour type
the decoder takes, every filter type and image data over several chunks,
and a 16-bit one it leaves to stb; and the built form (a one byte, then
flags, size, palette and rows) of each colour type.
"""

import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "fuzz", "corpus", "png_decoder")
PIXEL_BYTES = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def rows(width, height, pixel_bytes, filters, below=256):
    """Rows of made-up samples behind the given filter bytes (the rows
    themselves are not filtered: any bytes are a picture)."""
    data = bytearray()
    for y in range(height):
        data.append(filters[y % len(filters)])
        data += bytes((x * 37 + y * 11) % below for x in range(width * pixel_bytes))
    return bytes(data)


def png(width, height, colour_type, filters, depth=8, pieces=1, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    pixel_bytes = PIXEL_BYTES[colour_type] * depth // 8
    stream = zlib.compress(rows(width, height, pixel_bytes, filters, 6 if colour_type == 3 else 256))
    cut = [len(stream) * p // pieces for p in range(pieces + 1)]
    data = b"".join(chunk(b"IDAT", stream[a:b]) for a, b in zip(cut, cut[1:]))
    if pieces > 1:
        data = chunk(b"IDAT", b"") + data
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + data + chunk(b"IEND", b"")


def main():
    os.makedirs(OUT, exist_ok=True)
    palette = chunk(b"PLTE", bytes(range(18))) + chunk(b"tRNS", b"\x80\x40")
    seeds = {
        "grey_sub": png(3, 2, 0, [1]),
        "rgb_mixed": png(5, 3, 2, [0, 2, 3]),
        "palette_paeth": png(4, 4, 3, [4], extra=palette),
        "grey_alpha_average": png(2, 3, 4, [3]),
        "rgba_every_filter_in_chunks": png(7, 5, 6, [0, 1, 2, 3, 4], pieces=3),
        "rgba_16_bit": png(2, 2, 6, [1], depth=16),
    }
    for name, data in seeds.items():
        seeds[name] = b"\x00" + data
    for kind, name in enumerate(("grey", "rgb", "palette", "grey_alpha", "rgba")):
        colour_type = (0, 2, 3, 4, 6)[kind]
        width, height = 5, 4
        flags = kind | (8 if colour_type == 3 else 0) | (128 if kind == 4 else 0)
        form = bytes((1, flags, width - 1, height - 1))
        if colour_type == 3:
            form += bytes((6,)) + bytes(range(18)) + bytes((2, 0x80, 0x40))
        else:
            form += bytes((0,))
        form += rows(width, height, PIXEL_BYTES[colour_type], [4, 1, 3, 2], 6 if colour_type == 3 else 256)
        seeds["built_" + name] = form
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
