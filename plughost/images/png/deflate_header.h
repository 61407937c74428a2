// The codes of one deflate block and the header that sends them: symbol
// counts in, length-limited Huffman codes out, the code lengths run-length
// coded as the format sends them ahead of the block's tokens.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "plughost/images/png/bit_writer.h"
#include "plughost/images/png/huffman_code.h"

namespace plughost {

inline constexpr int kLiteralCodes = 286, kDistanceCodes = 30, kLengthCodeCodes = 19;
inline constexpr int kEndOfBlock = 256, kFirstLengthCode = 257;
inline constexpr size_t kLeastRun = 3, kMostRun = 258;

inline constexpr std::array<uint16_t, 29> kLengthBase = {
    3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The length code (0 to 28) of each run length less three.
inline constexpr std::array<uint8_t, 256> kLengthCodeOf = [] {
    std::array<uint8_t, 256> table{};
    for (size_t code = 0; code < kLengthBase.size(); ++code) {
        size_t end = code + 1 < kLengthBase.size() ? kLengthBase[code + 1] - kLeastRun : table.size();
        for (size_t run = kLengthBase[code] - kLeastRun; run < end; ++run) table[run] = static_cast<uint8_t>(code);
    }
    return table;
}();

// How often each literal / length symbol and each distance code is used.
struct Histogram {
    std::array<uint32_t, kLiteralCodes> literal{};
    std::array<uint32_t, kDistanceCodes> distance{};
};

// A code: each symbol's length and reversed bits.
template <size_t N>
struct Code {
    std::array<uint8_t, N> length{};
    std::array<uint16_t, N> bits{};

    void build(std::span<const uint32_t> counts, int limit) {
        huffmanLengths(counts, limit, length);
        huffmanCodes(length, bits);
    }
    void put(BitWriter& out, size_t symbol) const { out.put(bits[symbol], length[symbol]); }
};

// One code-length code symbol and its extra bits' value.
struct LengthRun {
    uint8_t symbol;
    uint8_t extra;
};

// Everything a block with codes of its own sends before its tokens.
struct DynamicHeader {
    Code<kLiteralCodes> literal;
    Code<kDistanceCodes> distance;
    Code<kLengthCodeCodes> lengthCode;
    std::vector<LengthRun> runs;
    size_t literals = 0, distances = 0, lengthCodes = 0;  // lengths sent of each code

    explicit DynamicHeader(const Histogram& counts);

    size_t bits() const;  // the block's first three bits and this header
    // The tokens counted, runs' extra bits included, in these codes.
    size_t tokenBits(const Histogram& counts) const;
    // After the block's first three bits.
    void put(BitWriter& out) const;
};

}  // namespace plughost
