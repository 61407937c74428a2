// The wide degrain fit, written once for both lane counts: neighbouring
// pixels in the lanes of one vector, each lane adding its pixel's terms in
// the order of the plain fit; a rejected neighbour adds exactly zero, which
// leaves a sum unchanged.
//
// Only the files that build one width include this, each compiled for that
// width's instructions. So that nothing built for wider instructions is
// shared with the rest of the program, all of it is in an unnamed namespace
// (each file has its own copy), the templates of other headers it uses take
// one of its types (so their copies are its own too), and it calls no other
// inline function (std::min, toOutputByte): those would be built for the
// wider set too and could be the copy the linker keeps.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

// GCC 12 takes the undefined operand that AVX-512 intrinsics pass for lanes
// no mask keeps as a use of an uninitialised value (its bug 105593).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#else
#include <immintrin.h>
#endif

#include "grain/degrain/degrain_fit.h"
#include "grain/degrain/degrain_plane.h"

namespace {

// Float, and TermFloat for a term's dx dx, dy dy and dx dy (LaneTerm): in
// every lane at eight lanes, where a product from memory is measurably
// faster than broadcasting; one float at sixteen, which AVX-512 broadcasts
// within the product, so that the widest window's terms stay in the first
// level cache (at R = 7 an eighth faster, no slower at R = 4).
template <int N>
struct LaneVector;
template <>
struct LaneVector<8> {
    using Float = __m256;
    using TermFloat = __m256;
};
template <>
struct LaneVector<16> {
    using Float = __m512;
    using TermFloat = float;
};

// N neighbouring pixels' floats: eight (AVX2 and FMA) or sixteen (AVX-512,
// F, BW, DQ and VL). The compiler's vector operators work on Float (+ - * /
// and comparisons are the IEEE operations in each lane); here is what they
// lack.
template <int N>
struct Lanes {
    static constexpr int kCount = N;
    using Float = typename LaneVector<N>::Float;
    using TermFloat = typename LaneVector<N>::TermFloat;

    // c - a b, rounded once.
    static Float fnmadd(Float a, Float b, Float c) {
        if constexpr (N == 8) return _mm256_fnmadd_ps(a, b, c);
        else return _mm512_fnmadd_ps(a, b, c);
    }
    // a where a > b, else b (so b where either is not a number).
    static Float max(Float a, Float b) {
        if constexpr (N == 8) return _mm256_max_ps(a, b);
        else return _mm512_max_ps(a, b);
    }
    // a where a < b, else b.
    static Float min(Float a, Float b) {
        if constexpr (N == 8) return _mm256_min_ps(a, b);
        else return _mm512_min_ps(a, b);
    }
    // The bytes p[0 .. N - 1] as floats.
    static Float loadBytes(const uint8_t* p) {
        if constexpr (N == 8)
            return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
        else return _mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
    }
    // Whole values 0 to 255, truncated, into out[0], out[stride], ..
    // out[(N - 1) stride]. Pixels of four bytes (a row of the pass) take one
    // store that leaves the other three bytes as they are.
    static void storeBytes(Float value, uint8_t* out, int stride) {
        alignas(16) uint8_t bytes[16];
        if constexpr (N == 8) {
            __m256i whole = _mm256_cvttps_epi32(value);
            __m128i words = _mm_packus_epi32(_mm256_castsi256_si128(whole), _mm256_extracti128_si256(whole, 1));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes), _mm_packus_epi16(words, words));
        } else {
            __m512i whole = _mm512_cvttps_epi32(value);
            if (stride == 4) {
                _mm512_mask_storeu_epi8(out, 0x1111111111111111, whole);  // the low byte of each lane
                return;
            }
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes), _mm512_cvtepi32_epi8(whole));
        }
        for (int i = 0; i < N; ++i) out[i * stride] = bytes[i];
    }
};

// The window's neighbours of positive kernel weight in the plain fit's order,
// with every factor a term needs already a float (its kernel weight in
// LaneKernel::laneK), grouped by row offset. The squares and dx dy as
// L::TermFloat; dx and dy broadcast are not slower than in every lane.
template <class L>
struct LaneTerm {
    typename L::TermFloat dxx, dyy, dxy;
    float dx, dy;
    int32_t dxOffset;
};

// One row offset's terms, dx ascending: those of dx < -1 up to `low`, then
// whichever of dx = -1, 0, +1 are there (unit[dx + 1]), those of dx > 1 from
// `high` on. A factor 0 or +-1 makes a product exact or a sum's addend zero,
// so those terms skip work without changing a bit. A weight can be infinite
// (T from a loaded block), where weight x 0 is not a number in the plain fit
// and skipped here; but then the weight sum is infinite and the value sum
// infinite or not a number, so the mean value and with it the fit is not a
// number in both, whatever the other sums hold: the byte is 0 either way.
struct LaneRow {
    int begin, low, high, end;
    bool unit[3];
};

inline constexpr int kLaneWindowRows = 2 * kDegrainMaxRadius + 1;
inline constexpr int kLaneTerms = kLaneWindowRows * kLaneWindowRows;

template <class L>
struct LaneKernel {
    LaneTerm<L> terms[kLaneTerms];
    typename L::Float laneK[kLaneTerms];  // each term's k in every lane
    LaneRow rows[kLaneWindowRows];        // row offset dy at rows[dy + R]
};

template <class L>
void prepareLaneKernel(const DegrainWindow& window, LaneKernel<L>& wide) {
    using Float = typename L::Float;
    using TermFloat = typename L::TermFloat;
    const int r = window.radius;
    const int32_t* kernel = window.kernel;
    int count = 0;
    for (int dy = -r; dy <= r; ++dy, kernel += 2 * r + 1) {
        LaneRow& row = wide.rows[dy + r];
        row = LaneRow{count, count, count, count, {false, false, false}};
        for (int dx = -r; dx <= r; ++dx) {
            int32_t k = kernel[dx + r];
            if (k <= 0) continue;
            LaneTerm<L>& t = wide.terms[count];
            wide.laneK[count] = Float{} + static_cast<float>(k);
            t.dxx = TermFloat{} + static_cast<float>(dx * dx), t.dyy = TermFloat{} + static_cast<float>(dy * dy);
            t.dxy = TermFloat{} + static_cast<float>(dx * dy);
            t.dx = static_cast<float>(dx), t.dy = static_cast<float>(dy), t.dxOffset = dx;
            ++count;
            if (dx < -1) row.low = count;
            if (dx <= 1) row.high = count;
            if (dx >= -1 && dx <= 1) row.unit[dx + 1] = true;
        }
        row.end = count;
    }
}

// Floats p[0 .. lanes - 1], wherever p is.
template <class Float>
[[gnu::always_inline]] inline Float loadFloats(const float* p) {
    Float v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class L>
struct LaneSums {
    typename L::Float w, x, y, xx, yy, xy, n, xn, yn;
};

// A term's factor dx or dy (or a product of them) as far as it is known
// before the fit: 0, +1, -1, or any other.
enum class Factor { Other, Zero, PlusOne, MinusOne };

constexpr Factor square(Factor f) { return f == Factor::Other ? f : f == Factor::Zero ? f : Factor::PlusOne; }
constexpr Factor product(Factor a, Factor b) {
    if (a == Factor::Zero || b == Factor::Zero) return Factor::Zero;
    if (a == Factor::Other || b == Factor::Other) return Factor::Other;
    return a == b ? Factor::PlusOne : Factor::MinusOne;
}

// sum + value x f, for a known factor f, as the plain fit computes it:
// value x 1 is value and value x -1 is -value exactly; value x 0 is +-0 for
// a finite value, which leaves a sum of such terms unchanged (it starts at
// +0 and so is never -0). An infinite value is the one exception, which
// does not reach the byte (see LaneRow).
template <Factor F, class Float>
[[gnu::always_inline]] inline Float addKnown(Float sum, Float value) {
    static_assert(F != Factor::Other);
    if constexpr (F == Factor::PlusOne) return sum + value;
    else if constexpr (F == Factor::MinusOne) return sum - value;
    else return sum;
}

// One axis's sums of weight x d, weight x d d and weight x d x n, for the
// term's d (dx or dy) and d d. Returns weight x d when it is made.
template <Factor F, class Float, class TermFloat>
[[gnu::always_inline]] inline Float addAxis(Float& sum, Float& squares, Float& values, Float weight, Float wn, Float n,
                                            float d, const TermFloat& dd) {
    if constexpr (F == Factor::Other) {
        Float wd = weight * d;
        sum = sum + wd;
        squares = squares + weight * dd;
        values = values + wd * n;
        return wd;
    } else {
        sum = addKnown<F>(sum, weight);
        squares = addKnown<square(F)>(squares, weight);
        values = addKnown<F>(values, wn);
        return weight;
    }
}

// The sums one pass over the window's terms adds: all of them, or those of
// x (w, n, x, xx, xn) and then those of y (y, yy, yn, xy), each pass making
// the weights again. Each sum adds the same values in the same order either
// way. Two passes pay in 32-bit code at sixteen lanes: with eight vector
// registers, sums kept in memory wait on each other at every term (about a
// fifth faster under Wine); at eight lanes they wait less than the second
// pass costs (about a quarter slower), and x86-64 has registers for all.
enum class SumPart { All, X, Y };

template <class L>
#if defined(__x86_64__)
inline constexpr bool kSumsInTwoPasses = false;
#else
inline constexpr bool kSumsInTwoPasses = L::kCount == 16;
#endif

template <SumPart P, class L>
[[gnu::always_inline]] inline void keepPart(LaneSums<L>& s, const LaneSums<L>& next) {
    if constexpr (P != SumPart::Y) s.w = next.w, s.n = next.n, s.x = next.x, s.xx = next.xx, s.xn = next.xn;
    if constexpr (P != SumPart::X) s.y = next.y, s.yy = next.yy, s.yn = next.yn, s.xy = next.xy;
}

// The factors come from the term table as floats: the same values the plain
// fit converts, so the same sums. DX and DY say what is
// known of the term's dx and dy; with both Other every product is made.
template <Factor DX, Factor DY, SumPart P, class L>
[[gnu::always_inline]] inline void addTerm(LaneSums<L>& sums, const LaneTerm<L>& t, const typename L::Float& k,
                                           const float* row, typename L::Float centre, typename L::Float tol) {
    using Float = typename L::Float;
    LaneSums<L> s = sums;  // what P leaves out is never made
    Float n = loadFloats<Float>(row + t.dxOffset);
    Float d = centre - n;  // exact: small integers
    // T - d d rounded once: the plain fit's d d is exact (|d| <= 255), so it
    // too rounds only the difference.
    // Rejected (not above 0, or not a number) is +0: max gives its second
    // operand unless the first is greater.
    Float weight = L::max(k * L::fnmadd(d, d, tol), Float{});
    Float wn = weight * n;
    s.w = s.w + weight;
    s.n = s.n + wn;
    [[maybe_unused]] Float wdx = addAxis<DX>(s.x, s.xx, s.xn, weight, wn, n, t.dx, t.dxx);
    [[maybe_unused]] Float wdy = addAxis<DY>(s.y, s.yy, s.yn, weight, wn, n, t.dy, t.dyy);
    // weight x (dx dy): with one factor +-1 it is +-(weight x the other).
    if constexpr (product(DX, DY) != Factor::Other) s.xy = addKnown<product(DX, DY)>(s.xy, weight);
    else if constexpr (DX == Factor::Other && DY == Factor::Other) s.xy = s.xy + weight * t.dxy;
    else if constexpr (DX == Factor::Other) s.xy = addKnown<DY>(s.xy, wdx);
    else s.xy = addKnown<DX>(s.xy, wdy);
    keepPart<P>(sums, s);
}

// The terms of one row offset, in order: each by what its dx is. The sums
// are copied in and out: worked on through the reference, they went to
// memory in the loops.
template <Factor DY, SumPart P, class L>
[[gnu::always_inline]] inline void addRow(LaneSums<L>& sums, const LaneKernel<L>& wide, const typename L::Float* laneK,
                                          const LaneRow& r, const float* row, typename L::Float centre,
                                          typename L::Float tol) {
    LaneSums<L> s = sums;
    int i = r.begin;
    for (; i != r.low; ++i) addTerm<Factor::Other, DY, P>(s, wide.terms[i], laneK[i], row, centre, tol);
    if (r.unit[0]) addTerm<Factor::MinusOne, DY, P>(s, wide.terms[i], laneK[i], row, centre, tol), ++i;
    if (r.unit[1]) addTerm<Factor::Zero, DY, P>(s, wide.terms[i], laneK[i], row, centre, tol), ++i;
    if (r.unit[2]) addTerm<Factor::PlusOne, DY, P>(s, wide.terms[i], laneK[i], row, centre, tol), ++i;
    for (; i != r.end; ++i) addTerm<Factor::Other, DY, P>(s, wide.terms[i], laneK[i], row, centre, tol);
    keepPart<P>(sums, s);
}

// toOutputByte in every lane: max is its first operand only where that is
// above 0 (so 0 where it is not a number), min where it is below 255, and
// the conversion truncates.
template <class L>
void storeOutputBytes(typename L::Float value, uint8_t* out, int stride) {
    using Float = typename L::Float;
    L::storeBytes(L::min(L::max(value, Float{}), Float{} + 255.0f), out, stride);
}

// T for each lane's centre value, put together in registers: stores read
// back as one would wait for the stores to be done.
template <class L, size_t... Lane>
typename L::Float centreTolerances(const float* tolerance, const uint8_t* centre, std::index_sequence<Lane...>) {
    return typename L::Float{tolerance[centre[Lane]]...};
}

// The terms of every row of the window the image has, in order.
template <SumPart P, class L>
[[gnu::always_inline]] inline void addWindow(LaneSums<L>& s, const LaneKernel<L>& wide, const typename L::Float* laneK,
                                             int r, const float* const* rows, typename L::Float centre,
                                             typename L::Float tol) {
    for (int dy = -r; dy <= r; ++dy) {
        const float* row = rows[dy + r];
        if (!row) continue;
        const LaneRow& terms = wide.rows[dy + r];
        if (dy == -1) addRow<Factor::MinusOne, P>(s, wide, laneK, terms, row, centre, tol);
        else if (dy == 0) addRow<Factor::Zero, P>(s, wide, laneK, terms, row, centre, tol);
        else if (dy == 1) addRow<Factor::PlusOne, P>(s, wide, laneK, terms, row, centre, tol);
        else addRow<Factor::Other, P>(s, wide, laneK, terms, row, centre, tol);
    }
}

// The pixels of one block: rows[dy + R] is window row dy from the block's
// first pixel on as floats, null outside the image; centreBytes the
// block's pixels as bytes; laneK each term's kernel weight in every lane.
// Pixel i's byte goes to out[i stride].
template <class L>
void fitLanes(const DegrainWindow& window, const LaneKernel<L>& wide, const typename L::Float* laneK,
              const float* const* rows, const uint8_t* centreBytes, const float* tolerance, uint8_t* out, int stride) {
    using Float = typename L::Float;
    const int r = window.radius;
    const Float centre = loadFloats<Float>(rows[r]);
    const Float tol = centreTolerances<L>(tolerance, centreBytes, std::make_index_sequence<L::kCount>());
    LaneSums<L> s{};
    if constexpr (kSumsInTwoPasses<L>) {
        addWindow<SumPart::X>(s, wide, laneK, r, rows, centre, tol);
        addWindow<SumPart::Y>(s, wide, laneK, r, rows, centre, tol);
    } else {
        addWindow<SumPart::All>(s, wide, laneK, r, rows, centre, tol);
    }
    storeOutputBytes<L>(s.w > Float{} ? planeAtCentre<Float>(s) : centre, out, stride);
}

// 0, 1, .. kCount - 1.
template <class L, size_t... Lane>
typename L::Float laneIndices(std::index_sequence<Lane...>) {
    return typename L::Float{static_cast<float>(Lane)...};
}

// The kernel weights of a block at x whose windows reach past the left or
// right edge: 0 in each lane whose neighbour lies outside. Such a weight is
// +0 (max clears the -0 or not a number the product may give), which adds
// nothing, as the plain fit adds nothing for the neighbour it leaves out.
template <class L>
void cutKernel(const DegrainWindow& window, const LaneKernel<L>& wide, int x, typename L::Float* laneK) {
    using Float = typename L::Float;
    // Columns as floats: small whole numbers, exact.
    const Float lanes = laneIndices<L>(std::make_index_sequence<L::kCount>());
    const float width = static_cast<float>(window.width);
    for (int i = 0, terms = wide.rows[2 * window.radius].end; i < terms; ++i) {
        Float column = lanes + static_cast<float>(x + wide.terms[i].dxOffset);
        laneK[i] = ((column >= 0.0f) & (column < width)) ? wide.laneK[i] : Float{};
    }
}

// How many pixels of a row are fitted from one conversion of their window
// rows to floats: each byte is converted about once instead of once a term.
inline constexpr int kLaneStretch = 128;

inline constexpr int kLaneStretchSpan = kLaneStretch + 2 * kDegrainMaxRadius;

// The window rows of columns first - R .. end - 1 + R as floats, 0 outside
// the image (where the cut kernel's weight is 0): values[dy + R][i] is
// column first - R + i of row dy.
template <class L>
void convertStretch(const DegrainWindow& window, const uint8_t* const* rows, int first, int end,
                    float (*values)[kLaneStretchSpan]) {
    using Float = typename L::Float;
    constexpr int kLanes = L::kCount;
    const int r = window.radius, origin = first - r;
    // Columns a .. b - 1 are inside; never fewer than a block.
    const int a = origin > 0 ? origin : 0, b = end + r < window.width ? end + r : window.width;
    for (int i = 0; i < 2 * r + 1; ++i) {
        if (!rows[i]) continue;
        for (int column = origin; column < a; ++column) values[i][column - origin] = 0.0f;
        for (int column = b; column < end + r; ++column) values[i][column - origin] = 0.0f;
        // The last lanes end at b, over columns already converted.
        for (int column = a; column < b; column += kLanes) {
            if (column > b - kLanes) column = b - kLanes;
            Float converted = L::loadBytes(rows[i] + column);
            std::memcpy(&values[i][column - origin], &converted, sizeof converted);
        }
    }
}

// Columns x0 .. x1 (at least kCount, inside the image) of row y as
// degrainChannelRow fits them, in blocks of kCount pixels.
template <class L>
void degrainRowLanes(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y, int x0,
                     int x1, uint8_t* out, int stride) {
    using Float = typename L::Float;
    constexpr int kLanes = L::kCount;
    const int r = window.radius;
    LaneKernel<L> wide;
    prepareLaneKernel(window, wide);
    const uint8_t* windowRows[kLaneWindowRows];
    for (int dy = -r; dy <= r; ++dy)
        windowRows[dy + r] = y + dy >= 0 && y + dy < window.height ? rows[y + dy] : nullptr;
    float values[kLaneWindowRows][kLaneStretchSpan];
    Float cutK[kLaneTerms];
    for (int start = x0; start <= x1; start += kLaneStretch) {
        // Columns start .. end - 1, in blocks from `first`: the last block
        // ends at end, over pixels already fitted, which it fits the same;
        // a last stretch shorter than a block has just that block.
        const int end = start + kLaneStretch <= x1 + 1 ? start + kLaneStretch : x1 + 1;
        const int first = end - start >= kLanes ? start : end - kLanes;
        convertStretch<L>(window, windowRows, first, end, values);
        for (int x = first; x < end; x += kLanes) {
            if (x > end - kLanes) x = end - kLanes;
            const float* blockRows[kLaneWindowRows];
            for (int i = 0; i < 2 * r + 1; ++i) blockRows[i] = windowRows[i] ? values[i] + (x - first) + r : nullptr;
            const bool cut = x < r || x + kLanes - 1 + r >= window.width;
            if (cut) cutKernel(window, wide, x, cutK);
            fitLanes(window, wide, cut ? cutK : wide.laneK, blockRows, windowRows[r] + x, tolerance,
                     out + (x - x0) * stride, stride);
        }
    }
}

}  // namespace
