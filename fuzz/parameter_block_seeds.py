#!/usr/bin/env python3
"""Writes the seed corpora of the parameter block fuzz targets:

    fuzz/parameter_block_seeds.py

into fuzz/corpus/parameter_block_lines/ (a host-behaviour byte, then lines
split at newlines), fuzz/corpus/parameter_block_bytes/ (a host-behaviour
byte, then the byte stream) and fuzz/corpus/parameter_file/ (file bytes):
the blocks kept beside the module tests and broken ones made from them.
"""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURES = os.path.join(ROOT, "tests", "module_files", "grain", "fixtures")
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def fixture_lines(name):
    with open(os.path.join(FIXTURES, name), "rb") as f:
        data = f.read()
    return data.split(b"\0")[:-1]


def block(lines):
    return b"".join(line + b"\0" for line in lines)


DEFAULTS = fixture_lines("default_settings.block")
CHANGED = fixture_lines("every_control_changed.block")

BROKEN = {
    "no_version": [DEFAULTS[0]] + DEFAULTS[2:],
    "comments_everywhere": [b"# kept by hand", DEFAULTS[0], b"", b"  % note", DEFAULTS[1], b"   / inside"]
    + DEFAULTS[2:5] + [b"\t# between"] + DEFAULTS[5:],
    "cut_in_a_number": DEFAULTS[:8],
    "cut_in_a_radio": DEFAULTS[:4],
    "cut_in_a_button": DEFAULTS[:11],
    "other_plugin": [b"BEGIN KESTOVAN_PLUGIN Grainy"] + DEFAULTS[1:-1] + [b"END KESTOVAN_PLUGIN Grainy"],
    "unknown_controls": DEFAULTS[:2] + [b"  BEGIN NUM GONE", b"  VALUE 3", b"  END NUM GONE",
                                        b"  BEGIN WIDGET APPLY", b"   SELECTION 9", b"  END WIDGET APPLY"]
    + DEFAULTS[2:],
    "odd_numbers": DEFAULTS[:2] + [b"  BEGIN NUM SCALE", b"   ANIMATE RANDOM", b"  VALUE 1e308",
                                   b"   LOWRAND -nan", b"   HIGHRAND inf", b"   RANDSEED 1e40",
                                   b"  END NUM SCALE", b"  BEGIN RADIO APPLY", b"   SELECTION -99999999999",
                                   b"  END RADIO APPLY", b"END KESTOVAN_PLUGIN"],
    "long_lines": DEFAULTS[:2] + [b"# " + b"-" * 400, b"  BEGIN NUM G_CONST",
                                  b"   REF1 @" + b"n" * 300 + b"@", b"   ANIMATE SEPARATION",
                                  b"   REF2 @Null (1)", b"  END NUM G_CONST"] + DEFAULTS[2:],
    "missing_tokens": [DEFAULTS[0], b"VERSION", b"  BEGIN BUTTON CLIP", b"   CHECKED", b"  END BUTTON"],
}


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    blocks = {"defaults": DEFAULTS, "every_control_changed": CHANGED, **BROKEN}
    for name, lines in blocks.items():
        write("parameter_block_lines", name, b"\0" + b"\n".join(lines))
        write("parameter_block_bytes", name, b"\0" + block(lines))
        write("parameter_file", name, block(lines))
    # Hosts that leave no terminator, report lengths beyond the buffer, or
    # answer a byte read with two bytes or a negative count.
    write("parameter_block_lines", "changed_unterminated", b"\x01" + b"\n".join(CHANGED))
    write("parameter_block_lines", "changed_long_counts", b"\x03" + b"\n".join(CHANGED))
    write("parameter_block_bytes", "two_byte_answer", b"\x7f" + block(CHANGED))
    write("parameter_block_bytes", "negative_answer", b"\x7d" + block(CHANGED))
    write("parameter_block_bytes", "newline_lines", b"\0" + b"\n".join(CHANGED) + b"\n")
    write("parameter_file", "newline_text", b"\n".join(CHANGED) + b"\n")
    write("parameter_file", "empty", b"")
    # As long as a file gets: comment lines, then a block whose last lines lie
    # past the 100000 bytes the Load button reads.
    comments = b""
    while len(comments) < 100000 - 64:
        comments += b"# " + b"." * 97 + b"\0"
    write("parameter_file", "cut_at_the_longest", comments + block(CHANGED))
    # In a file a newline is an ordinary byte, so a reference may hold some.
    write("parameter_file", "reference_with_newlines",
          block(DEFAULTS[:2] + [b"  BEGIN NUM G_CONST", b"   ANIMATE XPOS", b"   REF1 @Null\n(1)\n", b"  END NUM G_CONST",
                                DEFAULTS[-1]]))


if __name__ == "__main__":
    main()
