#include "plughost/images/run_deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "plughost/images/huffman_code.h"

namespace plughost {

namespace {

static_assert(std::endian::native == std::endian::little, "runs are compared eight bytes at a time");

constexpr int kLiteralCodes = 286, kDistanceCodes = 30, kLengthCodeCodes = 19;
constexpr int kEndOfBlock = 256, kFirstLengthCode = 257;
constexpr int kLengthCodeBits = 7;
constexpr size_t kLeastRun = 3, kMostRun = 258;
constexpr size_t kBlockTokens = size_t{1} << 16;
constexpr size_t kMostStored = 65535;

constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The length code (0 to 28) of each run length less three.
constexpr std::array<uint8_t, 256> kLengthCodeOf = [] {
    std::array<uint8_t, 256> table{};
    for (size_t code = 0; code < kLengthBase.size(); ++code) {
        size_t end = code + 1 < kLengthBase.size() ? kLengthBase[code + 1] - kLeastRun : table.size();
        for (size_t run = kLengthBase[code] - kLeastRun; run < end; ++run) table[run] = static_cast<uint8_t>(code);
    }
    return table;
}();
// The order the code-length code's lengths are sent in.
constexpr std::array<uint8_t, kLengthCodeCodes> kLengthCodeOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                    11, 4,  12, 3, 13, 2, 14, 1, 15};

// A token: a literal byte, or (kRun set) a run: its length less three in the
// low byte and its distance code (the distance less one) above it.
constexpr uint32_t kRun = 1u << 31;

struct Histogram {
    std::array<uint32_t, kLiteralCodes> literal{};
    std::array<uint32_t, kDistanceCodes> distance{};
};

// One block's tokens and the bytes of data they cover.
struct Block {
    std::vector<uint32_t> tokens = std::vector<uint32_t>(kBlockTokens);
    size_t count = 0;  // tokens in use
    Histogram counts;
    size_t begin = 0, end = 0;
};

size_t runLength(const uint8_t* data, size_t at, size_t distance, size_t most) {
    size_t k = 0;
    for (; k + 8 <= most; k += 8) {
        uint64_t a, b;
        std::memcpy(&a, data + at + k, 8);
        std::memcpy(&b, data + at + k - distance, 8);
        if (uint64_t differ = a ^ b) return k + static_cast<size_t>(std::countr_zero(differ)) / 8;
    }
    while (k < most && data[at + k] == data[at + k - distance]) ++k;
    return k;
}

uint32_t load32(const uint8_t* p) {
    uint32_t value;
    std::memcpy(&value, p, 4);
    return value;
}

// Whether a run of at least three bytes may start at `at`: its first three
// bytes repeat those one byte or one pixel before. Away from the data's ends
// this is a test of two words; most bytes of noise fail it at once.
bool mayRun(const uint8_t* bytes, size_t at, size_t size, size_t pixelBytes) {
    constexpr uint32_t kThreeBytes = 0xFFFFFF;
    if (at >= pixelBytes && at + 4 <= size) {
        const uint32_t here = load32(bytes + at);
        return ((here ^ load32(bytes + at - 1)) & kThreeBytes) == 0 ||
               ((here ^ load32(bytes + at - pixelBytes)) & kThreeBytes) == 0;
    }
    return at >= 1 && (bytes[at] == bytes[at - 1] || (at >= pixelBytes && bytes[at] == bytes[at - pixelBytes]));
}

// The longer run at `at`, one byte back or one pixel back, and its distance.
size_t longestRun(const uint8_t* bytes, size_t at, size_t size, size_t pixelBytes, size_t& distance) {
    const size_t most = std::min(kMostRun, size - at);
    size_t run = at >= 1 ? runLength(bytes, at, 1, most) : 0;
    distance = 1;
    if (pixelBytes > 1 && at >= pixelBytes) {
        size_t pixelRun = runLength(bytes, at, pixelBytes, most);
        if (pixelRun > run) run = pixelRun, distance = pixelBytes;
    }
    return run;
}

// How many bytes from `at` on certainly start no run: whole stretches of
// noise are passed over sixteen bytes at a time (fourteen positions, each
// needing the two bytes after it).
size_t plainLiterals(const uint8_t* bytes, size_t at, size_t size, size_t pixelBytes) {
    const size_t from = at;
#if defined(__SSE2__)
    constexpr unsigned kPositions = 0x3FFF;
    for (; at >= pixelBytes && at >= 1 && at + 16 <= size; at += 14) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        const auto equal = [&](size_t back) {
            const __m128i there = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at - back));
            const auto same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, there)));
            return same & same >> 1 & same >> 2;
        };
        if (unsigned starts = (equal(1) | equal(pixelBytes)) & kPositions)
            return at - from + static_cast<size_t>(std::countr_zero(starts));
    }
#endif
    (void)bytes, (void)size, (void)pixelBytes;
    return at - from;
}

// Tokens from data[from] on until the block is full or the data ends.
void tokenize(std::span<const uint8_t> data, size_t from, size_t pixelBytes, Block& block) {
    block.counts = {};
    block.begin = from;
    const uint8_t* bytes = data.data();
    const size_t size = data.size();
    uint32_t* tokens = block.tokens.data();
    // Literals counted by position in four tables: neighbouring bytes of
    // filtered noise are often equal, and one table's counter would then
    // wait for its own last increment.
    std::array<std::array<uint32_t, 256>, 4> literals{};
    size_t count = 0, at = from;
    while (at < size && count < kBlockTokens) {
        const size_t plain = std::min(plainLiterals(bytes, at, size, pixelBytes), kBlockTokens - count);
        for (const size_t end = at + plain; at < end; ++at) {
            tokens[count++] = bytes[at];
            ++literals[at & 3][bytes[at]];
        }
        if (at >= size || count >= kBlockTokens) break;
        size_t distance = 1, run = 0;
        if (mayRun(bytes, at, size, pixelBytes)) run = longestRun(bytes, at, size, pixelBytes, distance);
        if (run >= kLeastRun) {
            tokens[count++] = kRun | static_cast<uint32_t>(distance - 1) << 8 | static_cast<uint32_t>(run - kLeastRun);
            ++block.counts.literal[kFirstLengthCode + kLengthCodeOf[run - kLeastRun]];
            ++block.counts.distance[distance - 1];
            at += run;
        } else {
            tokens[count++] = bytes[at];
            ++literals[at & 3][bytes[at]];
            ++at;
        }
    }
    for (const auto& table : literals)
        for (size_t b = 0; b < table.size(); ++b) block.counts.literal[b] += table[b];
    ++block.counts.literal[kEndOfBlock];
    block.count = count;
    block.end = at;
}

// Bits least significant first, straight into the output string: a word is
// stored whole and the cursor moves by the bytes it completed, so a put does
// not branch (flush() after at most 56 bits of puts).
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out), at_(out.size()) {}
    ~BitWriter() { out_.resize(at_); }

    // Room for `bytes` more bytes of output.
    void reserve(size_t bytes) {
        if (at_ + bytes + 16 > out_.size()) out_.resize(std::max(out_.size() * 2, at_ + bytes + 16));
        base_ = out_.data();
    }
    void put(uint32_t value, int count) {
        bits_ |= static_cast<uint64_t>(value) << count_;
        count_ += count;
    }
    void flush() {
        std::memcpy(base_ + at_, &bits_, 8);
        at_ += static_cast<size_t>(count_ >> 3);
        bits_ >>= count_ & ~7;
        count_ &= 7;
    }
    void alignToByte() {
        flush();
        if (count_ > 0) ++at_;
        bits_ = 0;
        count_ = 0;
    }
    // At a byte boundary.
    void putBytes(const uint8_t* bytes, size_t count) {
        flush();
        std::memcpy(base_ + at_, bytes, count);
        at_ += count;
    }

private:
    std::string& out_;
    char* base_ = nullptr;  // out_'s bytes, as of the last reserve()
    size_t at_;
    uint64_t bits_ = 0;
    int count_ = 0;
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

// The literal and distance lengths as the header sends them: run-length coded
// with the code-length code's symbols 16 (repeat the last 3-6 times), 17 (3-10
// zeros) and 18 (11-138 zeros).
struct LengthRun {
    uint8_t symbol;
    uint8_t extra;
};
constexpr std::array<uint8_t, kLengthCodeCodes> kLengthRunExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                       0, 0, 0, 0, 0, 0, 2, 3, 7};

std::vector<LengthRun> lengthRuns(std::span<const uint8_t> lengths) {
    std::vector<LengthRun> runs;
    for (size_t i = 0; i < lengths.size();) {
        const uint8_t len = lengths[i];
        size_t same = 1;
        while (i + same < lengths.size() && lengths[i + same] == len) ++same;
        i += same;
        if (len == 0) {
            for (; same >= 11; same -= std::min<size_t>(same, 138))
                runs.push_back({18, static_cast<uint8_t>(std::min<size_t>(same, 138) - 11)});
            if (same >= 3) runs.push_back({17, static_cast<uint8_t>(same - 3)}), same = 0;
        } else {
            runs.push_back({len, 0});
            --same;
            for (; same >= 3; same -= std::min<size_t>(same, 6))
                runs.push_back({16, static_cast<uint8_t>(std::min<size_t>(same, 6) - 3)});
        }
        for (; same > 0; --same) runs.push_back({len, 0});
    }
    return runs;
}

// Everything a block with codes of its own sends before its tokens.
struct DynamicHeader {
    Code<kLiteralCodes> literal;
    Code<kDistanceCodes> distance;
    Code<kLengthCodeCodes> lengthCode;
    std::vector<LengthRun> runs;
    size_t literals = 0, distances = 0, lengthCodes = 0;

    explicit DynamicHeader(const Histogram& counts) {
        literal.build(counts.literal, kMostHuffmanBits);
        distance.build(counts.distance, kMostHuffmanBits);
        // A block without runs still declares one distance code.
        if (std::all_of(distance.length.begin(), distance.length.end(), [](uint8_t l) { return l == 0; }))
            distance.length[0] = 1;
        literals = usedLength(literal.length, kFirstLengthCode);
        distances = usedLength(distance.length, 1);
        std::vector<uint8_t> all(literal.length.begin(), literal.length.begin() + static_cast<long>(literals));
        all.insert(all.end(), distance.length.begin(), distance.length.begin() + static_cast<long>(distances));
        runs = lengthRuns(all);
        std::array<uint32_t, kLengthCodeCodes> runCounts{};
        for (LengthRun r : runs) ++runCounts[r.symbol];
        // The code-length code must be complete: a second symbol if one is alone.
        if (std::count_if(runCounts.begin(), runCounts.end(), [](uint32_t c) { return c > 0; }) == 1)
            ++runCounts[runCounts[0] ? 1 : 0];
        lengthCode.build(runCounts, kLengthCodeBits);
        lengthCodes = kLengthCodeOrder.size();
        while (lengthCodes > 4 && lengthCode.length[kLengthCodeOrder[lengthCodes - 1]] == 0) --lengthCodes;
    }

    template <size_t N>
    static size_t usedLength(const std::array<uint8_t, N>& lengths, size_t least) {
        size_t used = N;
        while (used > least && lengths[used - 1] == 0) --used;
        return used;
    }

    size_t bits() const {
        size_t total = 3 + 5 + 5 + 4 + 3 * lengthCodes;
        for (LengthRun r : runs) total += lengthCode.length[r.symbol] + kLengthRunExtraBits[r.symbol];
        return total;
    }

    void put(BitWriter& out) const {
        out.put(static_cast<uint32_t>(literals - kFirstLengthCode), 5);
        out.put(static_cast<uint32_t>(distances - 1), 5);
        out.put(static_cast<uint32_t>(lengthCodes - 4), 4);
        out.flush();
        for (size_t i = 0; i < lengthCodes; ++i, out.flush()) out.put(lengthCode.length[kLengthCodeOrder[i]], 3);
        for (LengthRun r : runs) {
            lengthCode.put(out, r.symbol);
            out.put(r.extra, kLengthRunExtraBits[r.symbol]);
            out.flush();
        }
    }
};

size_t tokenBits(const DynamicHeader& h, const Histogram& counts) {
    size_t total = 0;
    for (int s = 0; s < kLiteralCodes; ++s) {
        size_t extra = s >= kFirstLengthCode ? kLengthExtra[s - kFirstLengthCode] : 0;
        total += counts.literal[s] * (h.literal.length[s] + extra);
    }
    for (int d = 0; d < kDistanceCodes; ++d) total += counts.distance[d] * h.distance.length[d];
    return total;
}

// Three literals of at most 15 bits each share a flush; a run (up to 35
// bits) has one of its own.
void putTokens(BitWriter& out, const DynamicHeader& h, const Block& block) {
    const uint32_t* token = block.tokens.data();
    const uint32_t* end = token + block.count;
    while (token != end) {
        if (end - token >= 3 && !((token[0] | token[1] | token[2]) & kRun)) {
            h.literal.put(out, token[0]);
            h.literal.put(out, token[1]);
            h.literal.put(out, token[2]);
            token += 3;
        } else if (!(*token & kRun)) {
            h.literal.put(out, *token++);
        } else {
            const uint32_t run = *token & 0xFF, code = kLengthCodeOf[run];
            h.literal.put(out, kFirstLengthCode + code);
            out.put(run + kLeastRun - kLengthBase[code], kLengthExtra[code]);
            h.distance.put(out, (*token++ >> 8) & 0x1F);
        }
        out.flush();
    }
    h.literal.put(out, kEndOfBlock);
    out.flush();
}

// Stored blocks of at most 65535 bytes each; the last one final with `last`.
void putStored(BitWriter& out, const uint8_t* bytes, size_t size, bool last) {
    do {
        const size_t piece = std::min(size, kMostStored);
        out.reserve(piece + 8);
        out.put(last && piece == size ? 1 : 0, 3);
        out.alignToByte();
        out.put(static_cast<uint32_t>(piece), 16);
        out.put(static_cast<uint32_t>(~piece & 0xFFFF), 16);
        if (piece > 0) out.putBytes(bytes, piece);
        bytes += piece;
        size -= piece;
    } while (size > 0);
}

void putBlock(BitWriter& out, std::span<const uint8_t> data, const Block& block, bool last) {
    const DynamicHeader header(block.counts);
    const size_t bits = header.bits() + tokenBits(header, block.counts);
    const size_t covered = block.end - block.begin;
    const size_t storedBytes = covered + 5 * (covered / kMostStored + 1);
    if (bits / 8 >= storedBytes) {
        putStored(out, data.data() + block.begin, covered, last);
        return;
    }
    out.reserve(bits / 8 + 16);
    out.put(last ? 1 : 0, 1);
    out.put(2, 2);  // codes of its own
    header.put(out);
    putTokens(out, header, block);
}

}  // namespace

void appendRunDeflate(std::span<const uint8_t> data, unsigned pixelBytes, bool last, std::string& out) {
    BitWriter writer(out);
    Block block;
    size_t at = 0;
    do {
        tokenize(data, at, std::clamp(pixelBytes, 1u, 4u), block);
        at = block.end;
        putBlock(writer, data, block, last && at == data.size());
    } while (at < data.size());
    if (!last) putStored(writer, nullptr, 0, false);
    writer.alignToByte();
}

}  // namespace plughost
