// A check of a JPEG file's Huffman tables before the decoder sees them: the
// decoder (stb_image 2.27) writes past its table of code lengths when a table
// declares more than 256 codes.
#pragma once

#include <cstddef>
#include <cstdint>

// False when the bytes are a JPEG file (they start with its marker) holding a
// Huffman table of more than 256 codes; true for every other file.
bool jpegHuffmanTablesFit(const uint8_t* data, size_t size);
