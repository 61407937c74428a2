// Length-limited Huffman codes as deflate writes them: code lengths from
// symbol counts, then the canonical codes of those lengths, bit-reversed for
// a stream written least significant bit first.
#pragma once

#include <cstdint>
#include <span>

namespace plughost {

inline constexpr int kMostHuffmanBits = 15;

// lengths[s] for every symbol of counts (same size): 0 for an unused symbol,
// at most `limit` bits. Two or more used symbols get a complete code; a
// single used symbol gets one bit (the one incomplete code deflate allows).
void huffmanLengths(std::span<const uint32_t> counts, int limit, std::span<uint8_t> lengths);

// codes[s]: the canonical code of each symbol with a length, reversed.
void huffmanCodes(std::span<const uint8_t> lengths, std::span<uint16_t> codes);

}  // namespace plughost
