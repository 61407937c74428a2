// The module's packed picture format and its decoder.
//
// Layout: the signature FB 07 F4 0B, width and height as big-endian 16-bit
// numbers, the type byte, then the pixels by type:
//   4 raw: rows of red, green, blue bytes;
//   2 palette: 256 red, green, blue entries, then rows of palette indices;
//   3 true colour: rows of red, green, blue pixels.
// Rows of types 2 and 3 begin with a row mode: 0 raw, 1 run-length, and for
// type 3 also 2 delta (run-length packets whose bytes are combined by
// exclusive-or with the row above). A run-length packet's control byte c
// below the type's boundary (0x80 for type 2, 0x7F for type 3) is followed by
// c + 1 literal pixels; from the boundary on by one pixel repeated c - 126
// times.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "grain/images/panel_image.h"

enum PackedImageType : uint8_t {
    kPackedPalette = 2,
    kPackedTrueColour = 3,
    kPackedRaw = 4,
};

enum PackedRowMode : uint8_t {
    kRowRaw = 0,
    kRowRunLength = 1,
    kRowDelta = 2,  // true colour only
};

inline constexpr std::array<uint8_t, 4> kPackedImageSignature{0xFB, 0x07, 0xF4, 0x0B};
inline constexpr size_t kPackedHeaderSize = 9;
inline constexpr size_t kPaletteEntries = 256;

// Decodes a packed picture into a new image. None when the data is no
// packed picture (signature, type), when it breaks the format's rules (data
// ending before the last row, a row mode the type does not have, a packet
// running past the end of its row, a delta row with no row above), or when
// memory is exhausted. Reads only within data; consumed, when given,
// receives how many bytes the picture took.
PanelImage* DecodePackedImage(std::span<const uint8_t> data, size_t* consumed = nullptr);
