/*
 * Turns one block's symbol counts into Huffman codes and the header that describes them. The
 * constructor does the work: it builds the literal and distance codes, run-length codes their
 * lengths, then builds a third code for those runs. bits() and tokenBits() price the block from
 * the stored result without writing, and put() sends that same result.
 */
#include "plughost/images/png/deflate_header.h"

#include <algorithm>

namespace plughost {

namespace {

// Each of this code's own lengths is sent in 3 bits, so 7 is the longest that fits.
constexpr int kLengthCodeBits = 7;
// The order the code-length code's lengths are sent in.
constexpr std::array<uint8_t, kLengthCodeCodes> kLengthCodeOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                    11, 4,  12, 3, 13, 2, 14, 1, 15};

constexpr std::array<uint8_t, kLengthCodeCodes> kLengthRunExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                       0, 0, 0, 0, 0, 0, 2, 3, 7};

// The literal and distance lengths as the header sends them: run-length coded
// with the code-length code's symbols 16 (repeat the last 3-6 times), 17 (3-10
// zeros) and 18 (11-138 zeros).
std::vector<LengthRun> lengthRuns(std::span<const uint8_t> lengths) {
    std::vector<LengthRun> runs;
    for (size_t i = 0; i < lengths.size();) {
        const uint8_t len = lengths[i];
        size_t same = 1;
        while (i + same < lengths.size() && lengths[i + same] == len) ++same;
        i += same;
        if (len == 0) {
            // 140 zeros give symbol 18 with extra 127 (138 zeros); the 2 left are too few for
            // symbol 17 and go out singly below.
            for (; same >= 11; same -= std::min<size_t>(same, 138))
                runs.push_back({18, static_cast<uint8_t>(std::min<size_t>(same, 138) - 11)});
            if (same >= 3) runs.push_back({17, static_cast<uint8_t>(same - 3)}), same = 0;
        } else {
            // Symbol 16 repeats the length before it, so the length itself goes first: eight 5s
            // become 5, a repeat of six (extra 3), then a plain 5.
            runs.push_back({len, 0});
            --same;
            for (; same >= 3; same -= std::min<size_t>(same, 6))
                runs.push_back({16, static_cast<uint8_t>(std::min<size_t>(same, 6) - 3)});
        }
        for (; same > 0; --same) runs.push_back({len, 0});
    }
    return runs;
}

// How many of a code's lengths are sent: up to the last one in use, at
// least `least`.
template <size_t N>
size_t usedLength(const std::array<uint8_t, N>& lengths, size_t least) {
    size_t used = N;
    while (used > least && lengths[used - 1] == 0) --used;
    return used;
}

}  // namespace

DynamicHeader::DynamicHeader(const Histogram& counts) {
    literal.build(counts.literal, kMostHuffmanBits);
    distance.build(counts.distance, kMostHuffmanBits);
    // A block without runs still declares one distance code.
    if (std::all_of(distance.length.begin(), distance.length.end(), [](uint8_t l) { return l == 0; }))
        distance.length[0] = 1;
    // Never below 257: the end-of-block symbol stays covered and the count put() sends, less 257,
    // cannot go negative.
    literals = usedLength(literal.length, kFirstLengthCode);
    distances = usedLength(distance.length, 1);
    // Both codes' lengths form one list, so a run may cross from the literals into the distances,
    // as deflate allows.
    std::vector<uint8_t> all(literal.length.begin(), literal.length.begin() + static_cast<long>(literals));
    all.insert(all.end(), distance.length.begin(), distance.length.begin() + static_cast<long>(distances));
    runs = lengthRuns(all);
    std::array<uint32_t, kLengthCodeCodes> runCounts{};
    for (LengthRun r : runs) ++runCounts[r.symbol];
    // The code-length code must be complete: a second symbol if one is alone.
    if (std::count_if(runCounts.begin(), runCounts.end(), [](uint32_t c) { return c > 0; }) == 1)
        ++runCounts[runCounts[0] ? 1 : 0];
    lengthCode.build(runCounts, kLengthCodeBits);
    // Trimmed from the end of the sending order, not by symbol number; four are kept at least, as
    // the field holds the count less 4.
    lengthCodes = kLengthCodeOrder.size();
    while (lengthCodes > 4 && lengthCode.length[kLengthCodeOrder[lengthCodes - 1]] == 0) --lengthCodes;
}

size_t DynamicHeader::bits() const {
    size_t total = 3 + 5 + 5 + 4 + 3 * lengthCodes;
    for (LengthRun r : runs) total += lengthCode.length[r.symbol] + kLengthRunExtraBits[r.symbol];
    return total;
}

// Meant for the counts the codes were built from: a symbol without a code has length 0, so its
// code bits would go uncounted.
size_t DynamicHeader::tokenBits(const Histogram& counts) const {
    size_t total = 0;
    for (int s = 0; s < kLiteralCodes; ++s) {
        size_t extra = s >= kFirstLengthCode ? kLengthExtra[s - kFirstLengthCode] : 0;
        total += counts.literal[s] * (literal.length[s] + extra);
    }
    for (int d = 0; d < kDistanceCodes; ++d) total += counts.distance[d] * distance.length[d];
    return total;
}

// The caller reserves room in `out` first, since flush() stores through the pointer that reserve()
// sets.
void DynamicHeader::put(BitWriter& out) const {
    out.put(static_cast<uint32_t>(literals - kFirstLengthCode), 5);
    out.put(static_cast<uint32_t>(distances - 1), 5);
    out.put(static_cast<uint32_t>(lengthCodes - 4), 4);
    out.flush();
    for (size_t i = 0; i < lengthCodes; ++i, out.flush()) out.put(lengthCode.length[kLengthCodeOrder[i]], 3);
    for (LengthRun r : runs) {
        lengthCode.put(out, r.symbol);
        // Zero bits for a plain length; only symbols 16 to 18 carry a value.
        out.put(r.extra, kLengthRunExtraBits[r.symbol]);
        out.flush();
    }
}

}  // namespace plughost
