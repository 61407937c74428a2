"""Reading and writing 8-bit PNG pictures with the standard library only.

The artwork's source pictures are PNG so that any viewer or editor opens
them; an edited picture may come back with any filter, grey or palette
colour and alpha, all of which are read here (alpha is dropped).
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}  # colour type -> samples per pixel


class Picture:
    """Width, height and rows of (red, green, blue) tuples, top row first."""

    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows


def write_png(path, picture):
    raw = bytearray()
    for row in picture.rows:
        raw.append(0)  # no filter
        for red, green, blue in row:
            raw += bytes((red, green, blue))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                  + chunk(b"IEND", b""))


def _chunks(data, path):
    if data[:8] != SIGNATURE:
        raise ValueError(f"{path}: not a PNG file")
    at = 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def _paeth(left, up, up_left):
    estimate = left + up - up_left
    distances = (abs(estimate - left), abs(estimate - up), abs(estimate - up_left))
    return (left, up, up_left)[distances.index(min(distances))]


def _unfilter(data, width, height, step):
    stride = width * step
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = data[at], bytearray(data[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            up_left = previous[i - step] if i >= step else 0
            predictor = (0, left, up, (left + up) // 2, _paeth(left, up, up_left))[kind]
            line[i] = (line[i] + predictor) & 0xFF
        rows.append(line)
        previous = line
    return rows


def read_png(path):
    with open(path, "rb") as source:
        data = source.read()
    header, palette, compressed = None, None, bytearray()
    for kind, body in _chunks(data, path):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            compressed += body
    if header is None:
        raise ValueError(f"{path}: no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or interlace != 0 or colour not in CHANNELS:
        raise ValueError(f"{path}: only 8-bit, non-interlaced pictures are read")
    step = CHANNELS[colour]
    lines = _unfilter(zlib.decompress(bytes(compressed)), width, height, step)
    rows = []
    for line in lines:
        pixels = [line[i:i + step] for i in range(0, len(line), step)]
        if colour == 3:
            rows.append([palette[p[0]] for p in pixels])
        elif colour in (0, 4):
            rows.append([(p[0], p[0], p[0]) for p in pixels])
        else:
            rows.append([tuple(p[:3]) for p in pixels])
    return Picture(width, height, rows)
