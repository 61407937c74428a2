#include "plughost/images/png/huffman_code.h"

#include <algorithm>
#include <array>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace plughost {

namespace {

// The unlimited code's length of each used symbol (in `used` order): the
// depth of its leaf in the tree built by always joining the two lightest.
std::vector<int> treeDepths(std::span<const uint32_t> counts, const std::vector<int>& used) {
    using Weighted = std::pair<uint64_t, int>;  // weight, node
    std::priority_queue<Weighted, std::vector<Weighted>, std::greater<>> lightest;
    std::vector<int> parent(used.size() * 2 - 1, -1);
    for (size_t i = 0; i < used.size(); ++i) lightest.emplace(counts[used[i]], static_cast<int>(i));
    for (int next = static_cast<int>(used.size()); lightest.size() > 1; ++next) {
        auto [w1, a] = lightest.top();
        lightest.pop();
        auto [w2, b] = lightest.top();
        lightest.pop();
        parent[a] = parent[b] = next;
        lightest.emplace(w1 + w2, next);
    }
    // A parent is made after its children: from the root down, depths follow.
    std::vector<int> depth(parent.size(), 0);
    for (int node = static_cast<int>(parent.size()) - 2; node >= 0; --node) depth[node] = depth[parent[node]] + 1;
    depth.resize(used.size());
    return depth;
}

// How many codes of each length, deeper ones brought up to `limit` and the
// code made complete again: a code at the limit removed and one shorter code
// split into two until the lengths' Kraft sum is exactly one.
std::array<int, 64> limitedLengthCounts(const std::vector<int>& depths, int limit) {
    std::array<int, 64> count{};
    for (int d : depths) ++count[std::min(d, limit)];
    uint64_t total = 0;
    for (int len = 1; len <= limit; ++len) total += static_cast<uint64_t>(count[len]) << (limit - len);
    while (total > (uint64_t{1} << limit)) {
        --count[limit];
        for (int len = limit - 1; len > 0; --len) {
            if (count[len] == 0) continue;
            --count[len];
            count[len + 1] += 2;
            break;
        }
        --total;
    }
    return count;
}

}  // namespace

void huffmanLengths(std::span<const uint32_t> counts, int limit, std::span<uint8_t> lengths) {
    std::fill(lengths.begin(), lengths.end(), uint8_t{0});
    std::vector<int> used;
    for (size_t s = 0; s < counts.size(); ++s)
        if (counts[s] > 0) used.push_back(static_cast<int>(s));
    if (used.empty()) return;
    if (used.size() == 1) {
        lengths[used[0]] = 1;
        return;
    }
    std::array<int, 64> count = limitedLengthCounts(treeDepths(counts, used), limit);
    // The most frequent symbols take the shortest lengths.
    std::stable_sort(used.begin(), used.end(), [&](int a, int b) { return counts[a] > counts[b]; });
    size_t next = 0;
    for (int len = 1; len <= limit; ++len)
        for (int k = 0; k < count[len]; ++k) lengths[used[next++]] = static_cast<uint8_t>(len);
}

void huffmanCodes(std::span<const uint8_t> lengths, std::span<uint16_t> codes) {
    std::array<uint16_t, kMostHuffmanBits + 2> count{}, next{};
    for (uint8_t len : lengths) ++count[len];
    count[0] = 0;
    uint16_t code = 0;
    for (int bits = 1; bits <= kMostHuffmanBits; ++bits) {
        code = static_cast<uint16_t>((code + count[bits - 1]) << 1);
        next[bits] = code;
    }
    for (size_t s = 0; s < lengths.size(); ++s) {
        const int len = lengths[s];
        if (len == 0) continue;
        uint16_t value = next[len]++, reversed = 0;
        for (int b = 0; b < len; ++b) reversed = static_cast<uint16_t>(reversed << 1 | ((value >> b) & 1));
        codes[s] = reversed;
    }
}

}  // namespace plughost
