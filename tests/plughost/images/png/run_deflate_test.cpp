// The run deflate encoder's streams inflate (with zlib) to exactly the bytes
// given, over data that takes every kind of block it writes; and its Huffman
// codes are complete and within their length limit.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plughost/images/png/huffman_code.h"
#include "plughost/images/png/run_deflate.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Raw inflate of a whole stream; empty with ok false when zlib refuses it.
Bytes inflateRaw(const std::string& stream, bool& ok) {
    z_stream z{};
    inflateInit2(&z, -15);
    Bytes out;
    uint8_t buffer[1 << 16];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    }
    ok = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return out;
}

uint32_t next(uint32_t& state) { return state = state * 1664525u + 1013904223u; }

Bytes noise(size_t size, uint32_t seed) {
    Bytes b(size);
    for (uint8_t& v : b) v = static_cast<uint8_t>(next(seed) >> 24);
    return b;
}

// Filtered grain: small differences around zero, the alpha byte always 0,
// with a flat stretch (one repeated pixel) and a stretch of zeros.
Bytes filteredGrain(size_t size) {
    Bytes b(size);
    uint32_t seed = 3;
    for (size_t i = 0; i < size; ++i) {
        const size_t stretch = i * 8 / size;
        if (stretch == 2) b[i] = "\x05\x01\xFF\x00"[i % 4];
        else if (stretch == 5) b[i] = 0;
        else b[i] = i % 4 == 3 ? 0 : static_cast<uint8_t>(static_cast<int>(next(seed) >> 29) - 4);
    }
    return b;
}

// Symbol k drawn about as often as the k-th Fibonacci number: an unlimited
// code would need lengths far beyond 15 bits.
Bytes fibonacci(int symbols, size_t size) {
    std::vector<uint64_t> below;  // running totals
    uint64_t total = 0;
    for (uint64_t a = 1, c = 1; below.size() < static_cast<size_t>(symbols); c += a, a = c - a)
        below.push_back(total += a);
    Bytes b(size);
    uint32_t seed = 17;
    for (uint8_t& v : b) {
        const uint64_t r = (static_cast<uint64_t>(next(seed)) << 16 ^ next(seed)) % total;
        size_t s = 0;
        while (below[s] <= r) ++s;
        v = static_cast<uint8_t>(s * 7);
    }
    return b;
}

struct Case {
    const char* name;
    Bytes data;
    unsigned pixelBytes;
};

std::vector<Case> cases() {
    Bytes ramp;
    for (int i = 0; i < 30000; ++i) ramp.push_back(static_cast<uint8_t>(i % 3 == 0 ? i / 3 : i % 3));
    Bytes edgeRuns = {9, 9, 9, 9, 1, 2, 3, 1, 2, 3, 1, 2, 3, 7, 7};
    return {
        {"nothing", {}, 4},
        {"one byte", {42}, 4},
        {"a run at the very start and end", edgeRuns, 3},
        {"zeros across many blocks", Bytes(3'000'000, 0), 4},
        {"noise that only stores pay for", noise(300'000, 11), 4},
        {"filtered grain, several blocks", filteredGrain(700'000), 4},
        {"a repeating three-byte pixel", ramp, 3},
        {"grey, runs one byte back only", filteredGrain(100'000), 1},
        {"lengths that must be limited", fibonacci(30, 200'000), 4},
    };
}

TEST(RunDeflate, StreamsInflateToTheirBytes) {
    for (const Case& c : cases()) {
        std::string stream;
        plughost::appendRunDeflate(c.data, c.pixelBytes, true, stream);
        bool ok = false;
        Bytes back = inflateRaw(stream, ok);
        EXPECT_TRUE(ok) << c.name;
        EXPECT_EQ(back, c.data) << c.name;
    }
}

// Pieces deflated apart join into one stream, as the PNG encoder's bands do:
// every piece but the last ends byte-aligned on an empty stored block.
TEST(RunDeflate, PiecesJoinIntoOneStream) {
    std::string stream = "kept";
    Bytes whole;
    const std::vector<Case> all = cases();
    for (size_t i = 0; i < all.size(); ++i) {
        const size_t before = stream.size();
        plughost::appendRunDeflate(all[i].data, 4, i + 1 == all.size(), stream);
        if (i + 1 < all.size()) {
            EXPECT_EQ(stream.substr(stream.size() - 4), std::string("\0\0\xFF\xFF", 4)) << all[i].name;
        }
        EXPECT_GT(stream.size(), before) << all[i].name;
        whole.insert(whole.end(), all[i].data.begin(), all[i].data.end());
    }
    ASSERT_EQ(stream.substr(0, 4), "kept");
    bool ok = false;
    EXPECT_EQ(inflateRaw(stream.substr(4), ok), whole);
    EXPECT_TRUE(ok);
}

// Runs make flat data small and stored blocks keep noise from growing.
TEST(RunDeflate, FlatDataShrinksAndNoiseBarelyGrows) {
    std::string flat, random;
    plughost::appendRunDeflate(Bytes(1'000'000, 0), 4, true, flat);
    const Bytes n = noise(1'000'000, 5);
    plughost::appendRunDeflate(n, 4, true, random);
    EXPECT_LT(flat.size(), 10'000u);
    EXPECT_LT(random.size(), n.size() + n.size() / 1000);
}

struct CodeCase {
    const char* name;
    std::vector<uint32_t> counts;
    int limit;
};

TEST(HuffmanCode, LengthsMakeACompleteCodeWithinTheLimit) {
    std::vector<uint32_t> fib;
    for (uint32_t a = 1, b = 1; fib.size() < 40; b += a, a = b - a) fib.push_back(a);
    std::vector<uint32_t> sparse(286, 0);
    sparse[3] = 5, sparse[200] = 1, sparse[285] = 9;
    const CodeCase codeCases[] = {
        {"two symbols", {0, 7, 0, 1}, 15},
        {"fibonacci counts, limit 15", fib, 15},
        {"fibonacci counts, limit 7", std::vector<uint32_t>(fib.begin(), fib.begin() + 19), 7},
        {"equal counts", std::vector<uint32_t>(256, 4), 15},
        {"sparse", sparse, 15},
    };
    for (const CodeCase& c : codeCases) {
        std::vector<uint8_t> lengths(c.counts.size());
        plughost::huffmanLengths(c.counts, c.limit, lengths);
        uint64_t kraft = 0;  // in units of 2^-limit
        for (size_t s = 0; s < lengths.size(); ++s) {
            EXPECT_EQ(lengths[s] > 0, c.counts[s] > 0) << c.name << " symbol " << s;
            EXPECT_LE(lengths[s], c.limit) << c.name;
            if (lengths[s]) kraft += uint64_t{1} << (c.limit - lengths[s]);
        }
        EXPECT_EQ(kraft, uint64_t{1} << c.limit) << c.name;
        // A more frequent symbol never has the longer code.
        for (size_t a = 0; a < lengths.size(); ++a) {
            for (size_t b = 0; b < lengths.size(); ++b) {
                if (c.counts[a] > c.counts[b] && c.counts[b] > 0) {
                    EXPECT_LE(lengths[a], lengths[b]) << c.name;
                }
            }
        }
    }
}

TEST(HuffmanCode, ASingleSymbolTakesOneBit) {
    const std::vector<uint32_t> counts = {0, 0, 12, 0};
    std::vector<uint8_t> lengths(counts.size());
    plughost::huffmanLengths(counts, 15, lengths);
    EXPECT_EQ(lengths, (std::vector<uint8_t>{0, 0, 1, 0}));
}

}  // namespace
