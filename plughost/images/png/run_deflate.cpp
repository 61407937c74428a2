#include "plughost/images/png/run_deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "plughost/images/png/bit_writer.h"
#include "plughost/images/png/deflate_header.h"

namespace plughost {

namespace {

static_assert(std::endian::native == std::endian::little, "runs are compared eight bytes at a time");

constexpr size_t kBlockTokens = size_t{1} << 16;
constexpr size_t kMostStored = 65535;

// A token: a literal byte, or (kRun set) a run: its length less three in the
// low byte and its distance code (the distance less one) above it.
constexpr uint32_t kRun = 1u << 31;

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

// How many bytes from `at` on start no run: whole stretches of noise are
// passed over sixteen bytes at a time (fourteen positions, each needing the
// two bytes after it), the data's ends byte by byte.
size_t plainLiterals(const uint8_t* bytes, size_t at, size_t size, size_t pixelBytes) {
    const size_t from = at;
    while (at < size) {
#if defined(__SSE2__)
        if (at >= pixelBytes && at + 16 <= size) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
            const auto equal = [&](size_t back) {
                const __m128i there = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at - back));
                const auto same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, there)));
                return same & same >> 1 & same >> 2;
            };
            constexpr unsigned kPositions = 0x3FFF;
            if (unsigned starts = (equal(1) | equal(pixelBytes)) & kPositions)
                return at - from + static_cast<size_t>(std::countr_zero(starts));
            at += 14;
            continue;
        }
#endif
        if (mayRun(bytes, at, size, pixelBytes)) break;
        ++at;
    }
    return at - from;
}

// Where the next run of at least three bytes starts, from `at` on (the
// data's size if none does), with its length and distance.
size_t nextRun(const uint8_t* bytes, size_t at, size_t size, size_t pixelBytes, size_t& run, size_t& distance) {
    for (;; ++at) {
        at += plainLiterals(bytes, at, size, pixelBytes);
        if (at >= size) return size;
        run = longestRun(bytes, at, size, pixelBytes, distance);
        if (run >= kLeastRun) return at;
    }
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
        size_t run = 0, distance = 1;
        const size_t next = nextRun(bytes, at, size, pixelBytes, run, distance);
        for (const size_t end = std::min(next, at + (kBlockTokens - count)); at < end; ++at) {
            tokens[count++] = bytes[at];
            ++literals[at & 3][bytes[at]];
        }
        // Short of the run the block is full (the next block finds it again).
        if (at < next || at == size || count == kBlockTokens) continue;
        tokens[count++] = kRun | static_cast<uint32_t>(distance - 1) << 8 | static_cast<uint32_t>(run - kLeastRun);
        ++block.counts.literal[kFirstLengthCode + kLengthCodeOf[run - kLeastRun]];
        ++block.counts.distance[distance - 1];
        at += run;
    }
    for (const auto& table : literals)
        for (size_t b = 0; b < table.size(); ++b) block.counts.literal[b] += table[b];
    ++block.counts.literal[kEndOfBlock];
    block.count = count;
    block.end = at;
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
    const size_t bits = header.bits() + header.tokenBits(block.counts);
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
    // No block is larger than its bytes stored, so this much is never
    // outgrown (a grown string would hold up to twice what it needs).
    out.reserve(out.size() + data.size() + 16 * (data.size() / kMostStored + 2) + 64);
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
