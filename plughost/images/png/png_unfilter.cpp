#include "plughost/images/png/png_unfilter.h"

#include <array>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plughost {

namespace {

// One row: its filtered bytes `in`, the row above it unfiltered (`above`,
// null for the first row) and where the row goes (`out`). `out` never lies
// after `in`: every byte is read before anything is written over it, which
// the loops below keep to by going forwards, reading a pixel before writing it.
using RowFilter = void (*)(const uint8_t* in, const uint8_t* above, uint8_t* out, size_t size);

void none(const uint8_t* in, const uint8_t*, uint8_t* out, size_t size) { std::memmove(out, in, size); }

template <size_t Bpp>
void sub(const uint8_t* in, const uint8_t*, uint8_t* out, size_t size) {
    for (size_t i = 0; i < Bpp; ++i) out[i] = in[i];
    for (size_t i = Bpp; i < size; ++i) out[i] = static_cast<uint8_t>(in[i] + out[i - Bpp]);
}

void up(const uint8_t* in, const uint8_t* above, uint8_t* out, size_t size) {
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes loaded before the sixteen stored, which end before the next load.
    for (; i + 16 <= size; i += 16) {
        const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sum);
    }
#endif
    for (; i < size; ++i) out[i] = static_cast<uint8_t>(in[i] + above[i]);
}

// The first row's average: nothing above.
template <size_t Bpp>
void averageFirst(const uint8_t* in, const uint8_t*, uint8_t* out, size_t size) {
    for (size_t i = 0; i < Bpp; ++i) out[i] = in[i];
    for (size_t i = Bpp; i < size; ++i) out[i] = static_cast<uint8_t>(in[i] + (out[i - Bpp] >> 1));
}

template <size_t Bpp>
void average(const uint8_t* in, const uint8_t* above, uint8_t* out, size_t size) {
    for (size_t i = 0; i < Bpp; ++i) out[i] = static_cast<uint8_t>(in[i] + (above[i] >> 1));
    for (size_t i = Bpp; i < size; ++i) out[i] = static_cast<uint8_t>(in[i] + ((out[i - Bpp] + above[i]) >> 1));
}

// Of left, above and above-left, the one nearest to left + above - above-left
// (ties in that order).
inline int paethPredictor(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

template <size_t Bpp>
void paeth(const uint8_t* in, const uint8_t* above, uint8_t* out, size_t size) {
    for (size_t i = 0; i < Bpp; ++i) out[i] = static_cast<uint8_t>(in[i] + above[i]);
    for (size_t i = Bpp; i < size; ++i)
        out[i] = static_cast<uint8_t>(in[i] + paethPredictor(out[i - Bpp], above[i], above[i - Bpp]));
}

#if defined(__SSE2__)
// Four-byte pixels a register each, the pixel to the left kept in a
// register rather than read back from the row just written.

__m128i loadPixel(const uint8_t* at) {
    int32_t bytes;
    std::memcpy(&bytes, at, 4);
    return _mm_cvtsi32_si128(bytes);
}

void storePixel(uint8_t* at, __m128i pixel) {
    const int32_t bytes = _mm_cvtsi128_si32(pixel);
    std::memcpy(at, &bytes, 4);
}

template <>
void sub<4>(const uint8_t* in, const uint8_t*, uint8_t* out, size_t size) {
    __m128i left = _mm_setzero_si128();
    for (size_t i = 0; i < size; i += 4) {
        left = _mm_add_epi8(left, loadPixel(in + i));
        storePixel(out + i, left);
    }
}

template <>
void average<4>(const uint8_t* in, const uint8_t* above, uint8_t* out, size_t size) {
    const __m128i one = _mm_set1_epi8(1);
    __m128i left = _mm_setzero_si128();
    for (size_t i = 0; i < size; i += 4) {
        const __m128i b = loadPixel(above + i);
        // The rounded-up mean less the bit it rounded up by.
        const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(left, b), _mm_and_si128(_mm_xor_si128(left, b), one));
        left = _mm_add_epi8(loadPixel(in + i), mean);
        storePixel(out + i, left);
    }
}

// The Paeth predictor four samples at once in 16-bit lanes, without a
// branch, its steps ordered so that few of them wait on the pixel to the left.
template <>
void paeth<4>(const uint8_t* in, const uint8_t* above, uint8_t* out, size_t size) {
    const __m128i zero = _mm_setzero_si128();
    const auto select = [](__m128i mask, __m128i ifSet, __m128i ifClear) {
        return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
    };
    __m128i a = zero, c = zero;  // left and above-left: nothing at the row's start
    for (size_t i = 0; i < size; i += 4) {
        const __m128i b = _mm_unpacklo_epi8(loadPixel(above + i), zero);
        const __m128i x = _mm_unpacklo_epi8(loadPixel(in + i), zero);
        // With p = a + b - c: |p - a| = |b - c|, |p - b| = |a - c|, |p - c| = |(a - c) + (b - c)|,
        // each magnitude the larger of a difference and its negative.
        const __m128i bc = _mm_sub_epi16(b, c), cb = _mm_sub_epi16(c, b);
        const __m128i pa = _mm_max_epi16(bc, cb);
        const __m128i ac = _mm_sub_epi16(a, c), ca = _mm_sub_epi16(c, a);
        const __m128i pb = _mm_max_epi16(ac, ca), pc = _mm_max_epi16(_mm_add_epi16(ac, bc), _mm_add_epi16(ca, cb));
        const __m128i cNearer = _mm_cmpgt_epi16(pb, pc);
        const __m128i aFarther = _mm_cmpgt_epi16(pa, _mm_min_epi16(pb, pc));
        // The byte sums in 16-bit lanes whose high bytes are zero: each
        // sum's low byte, and a zero high byte again. Those with b and c do
        // not wait for the left pixel.
        a = select(aFarther, select(cNearer, _mm_add_epi8(x, c), _mm_add_epi8(x, b)), _mm_add_epi8(x, a));
        c = b;
        storePixel(out + i, _mm_packus_epi16(a, a));
    }
}
#endif

// Each filter type's row, for the first row (where Up is None, Paeth is
// Sub and Average halves the left byte alone) and for the rows below it.
struct Filters {
    std::array<RowFilter, 5> first, below;
};

template <size_t Bpp>
constexpr Filters kFiltersOf = {{none, sub<Bpp>, none, averageFirst<Bpp>, sub<Bpp>},
                                {none, sub<Bpp>, up, average<Bpp>, paeth<Bpp>}};

constexpr std::array<Filters, 4> kFilters = {kFiltersOf<1>, kFiltersOf<2>, kFiltersOf<3>, kFiltersOf<4>};

}  // namespace

bool unfilterRows(uint8_t* rows, size_t height, size_t rowBytes, int pixelBytes, size_t& badRow) {
    const Filters& filters = kFilters[static_cast<size_t>(pixelBytes) - 1];
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* in = rows + y * (rowBytes + 1);
        const uint8_t type = *in++;
        if (type > 4) return badRow = y, false;
        uint8_t* out = rows + y * rowBytes;
        if (y == 0) filters.first[type](in, nullptr, out, rowBytes);
        else filters.below[type](in, out - rowBytes, out, rowBytes);
    }
    return true;
}

}  // namespace plughost
