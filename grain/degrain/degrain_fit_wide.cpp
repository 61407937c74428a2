#include "grain/degrain/degrain_fit_wide.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/vector_level.h"
#include "grain/degrain/degrain_row.h"

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#define WIDE_DEGRAIN 1
#define WIDE_TARGET __attribute__((target("avx2,fma")))
#endif

#if WIDE_DEGRAIN

namespace {

// The window's neighbours of positive kernel weight in the plain fit's order,
// with every factor a term needs already a float (its kernel weight in
// WideKernel::laneK), grouped by row offset. The squares and dx dy are in
// every lane, ready for a product from memory: measurably faster than
// broadcasting them, while dx and dy broadcast are not slower.
struct WideTerm {
    alignas(32) float dxx[kWideLanes], dyy[kWideLanes], dxy[kWideLanes];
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
struct WideRow {
    int begin, low, high, end;
    bool unit[3];
};

constexpr int kWideWindowRows = 2 * kDegrainMaxRadius + 1;
constexpr int kWideTerms = kWideWindowRows * kWideWindowRows;
struct WideKernel {
    WideTerm terms[kWideTerms];
    alignas(32) float laneK[kWideTerms][kWideLanes];  // each term's k in every lane
    WideRow rows[kWideWindowRows];                    // row offset dy at rows[dy + R]
};

void prepareWideKernel(const DegrainWindow& window, WideKernel& wide) {
    const int r = window.radius;
    const int32_t* kernel = window.kernel;
    int count = 0;
    for (int dy = -r; dy <= r; ++dy, kernel += 2 * r + 1) {
        WideRow& row = wide.rows[dy + r];
        row = WideRow{count, count, count, count, {false, false, false}};
        for (int dx = -r; dx <= r; ++dx) {
            int32_t k = kernel[dx + r];
            if (k <= 0) continue;
            WideTerm& t = wide.terms[count];
            for (int i = 0; i < kWideLanes; ++i) {
                wide.laneK[count][i] = static_cast<float>(k);
                t.dxx[i] = static_cast<float>(dx * dx), t.dyy[i] = static_cast<float>(dy * dy);
                t.dxy[i] = static_cast<float>(dx * dy);
            }
            t.dx = static_cast<float>(dx), t.dy = static_cast<float>(dy), t.dxOffset = dx;
            ++count;
            if (dx < -1) row.low = count;
            if (dx <= 1) row.high = count;
            if (dx >= -1 && dx <= 1) row.unit[dx + 1] = true;
        }
        row.end = count;
    }
}

// The plain fit compares |det| as a double with 0.00001; for a float det the
// same test is |det| <= the largest float not above 0.00001.
float detThreshold() {
    float t = static_cast<float>(0.00001);
    if (static_cast<double>(t) > 0.00001) t = std::nextafter(t, 0.0f);
    return t;
}

struct WideSums {
    __m256 w, x, y, xx, yy, xy, n, xn, yn;
};

WIDE_TARGET inline __m256 loadBytes(const uint8_t* p) {
    __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(bytes));
}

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
// does not reach the byte (see WideRow).
template <Factor F>
[[gnu::always_inline]] WIDE_TARGET inline __m256 addKnown(__m256 sum, __m256 value) {
    static_assert(F != Factor::Other);
    if constexpr (F == Factor::PlusOne) return _mm256_add_ps(sum, value);
    else if constexpr (F == Factor::MinusOne) return _mm256_sub_ps(sum, value);
    else return sum;
}

// One axis's sums of weight x d, weight x d d and weight x d x n, for the
// term's d (dx or dy) and d d. Returns weight x d when it is made.
template <Factor F>
[[gnu::always_inline]] WIDE_TARGET inline __m256 addAxis(__m256& sum, __m256& squares, __m256& values, __m256 weight,
                                                         __m256 wn, __m256 n, const float& d, const float* dd) {
    if constexpr (F == Factor::Other) {
        __m256 wd = _mm256_mul_ps(weight, _mm256_broadcast_ss(&d));
        sum = _mm256_add_ps(sum, wd);
        squares = _mm256_add_ps(squares, _mm256_mul_ps(weight, _mm256_load_ps(dd)));
        values = _mm256_add_ps(values, _mm256_mul_ps(wd, n));
        return wd;
    } else {
        sum = addKnown<F>(sum, weight);
        squares = addKnown<square(F)>(squares, weight);
        values = addKnown<F>(values, wn);
        return weight;
    }
}

// The factors come from the term table as floats: the same values the plain
// fit converts, so the same sums. DX and DY say what is
// known of the term's dx and dy; with both Other every product is made.
template <Factor DX, Factor DY>
[[gnu::always_inline]] WIDE_TARGET inline void addTerm(WideSums& s, const WideTerm& t, const float* k,
                                                       const uint8_t* row, __m256 centre, __m256 tol) {
    __m256 n = loadBytes(row + t.dxOffset);
    __m256 d = _mm256_sub_ps(centre, n);  // exact: small integers
    // T - d d rounded once: the plain fit's d d is exact (|d| <= 255), so it
    // too rounds only the difference.
    __m256 weight = _mm256_mul_ps(_mm256_load_ps(k), _mm256_fnmadd_ps(d, d, tol));
    // Rejected (not above 0, or not a number) is +0: max gives its second
    // operand unless the first is greater.
    weight = _mm256_max_ps(weight, _mm256_setzero_ps());
    __m256 wn = _mm256_mul_ps(weight, n);
    s.w = _mm256_add_ps(s.w, weight);
    s.n = _mm256_add_ps(s.n, wn);
    [[maybe_unused]] __m256 wdx = addAxis<DX>(s.x, s.xx, s.xn, weight, wn, n, t.dx, t.dxx);
    [[maybe_unused]] __m256 wdy = addAxis<DY>(s.y, s.yy, s.yn, weight, wn, n, t.dy, t.dyy);
    // weight x (dx dy): with one factor +-1 it is +-(weight x the other).
    if constexpr (product(DX, DY) != Factor::Other) s.xy = addKnown<product(DX, DY)>(s.xy, weight);
    else if constexpr (DX == Factor::Other && DY == Factor::Other)
        s.xy = _mm256_add_ps(s.xy, _mm256_mul_ps(weight, _mm256_load_ps(t.dxy)));
    else if constexpr (DX == Factor::Other) s.xy = addKnown<DY>(s.xy, wdx);
    else s.xy = addKnown<DX>(s.xy, wdy);
}

// The terms of one row offset, in order: each by what its dx is. The sums
// are copied in and out: worked on through the reference, they went to
// memory in the loops.
template <Factor DY>
[[gnu::always_inline]] WIDE_TARGET inline void addRow(WideSums& sums, const WideKernel& wide,
                                                      const float (*laneK)[kWideLanes], const WideRow& r,
                                                      const uint8_t* row, __m256 centre, __m256 tol) {
    WideSums s = sums;
    int i = r.begin;
    for (; i != r.low; ++i) addTerm<Factor::Other, DY>(s, wide.terms[i], laneK[i], row, centre, tol);
    if (r.unit[0]) addTerm<Factor::MinusOne, DY>(s, wide.terms[i], laneK[i], row, centre, tol), ++i;
    if (r.unit[1]) addTerm<Factor::Zero, DY>(s, wide.terms[i], laneK[i], row, centre, tol), ++i;
    if (r.unit[2]) addTerm<Factor::PlusOne, DY>(s, wide.terms[i], laneK[i], row, centre, tol), ++i;
    for (; i != r.end; ++i) addTerm<Factor::Other, DY>(s, wide.terms[i], laneK[i], row, centre, tol);
    sums = s;
}

WIDE_TARGET __m256 planeAtCentre(const WideSums& s) {
    __m256 mx = _mm256_div_ps(s.x, s.w), my = _mm256_div_ps(s.y, s.w), mn = _mm256_div_ps(s.n, s.w);
    __m256 vx = _mm256_sub_ps(_mm256_div_ps(s.xx, s.w), _mm256_mul_ps(mx, mx));
    __m256 vy = _mm256_sub_ps(_mm256_div_ps(s.yy, s.w), _mm256_mul_ps(my, my));
    __m256 cxy = _mm256_sub_ps(_mm256_div_ps(s.xy, s.w), _mm256_mul_ps(mx, my));
    __m256 cxn = _mm256_sub_ps(_mm256_div_ps(s.xn, s.w), _mm256_mul_ps(mx, mn));
    __m256 cyn = _mm256_sub_ps(_mm256_div_ps(s.yn, s.w), _mm256_mul_ps(my, mn));
    __m256 det = _mm256_sub_ps(_mm256_mul_ps(vx, vy), _mm256_mul_ps(cxy, cxy));
    __m256 a = _mm256_mul_ps(mx, _mm256_sub_ps(_mm256_mul_ps(cxn, vy), _mm256_mul_ps(cyn, cxy)));
    __m256 b = _mm256_mul_ps(my, _mm256_sub_ps(_mm256_mul_ps(cyn, vx), _mm256_mul_ps(cxn, cxy)));
    __m256 plane = _mm256_sub_ps(mn, _mm256_div_ps(_mm256_add_ps(a, b), det));
    __m256 absDet = _mm256_andnot_ps(_mm256_set1_ps(-0.0f), det);
    __m256 flat = _mm256_cmp_ps(absDet, _mm256_set1_ps(detThreshold()), _CMP_LE_OQ);
    return _mm256_blendv_ps(plane, mn, flat);
}

// toOutputByte in every lane: max is its first operand only where that is
// above 0 (so 0 where it is not a number), min where it is below 255, and
// the conversion truncates.
WIDE_TARGET inline void storeOutputBytes(__m256 value, uint8_t out[kWideLanes]) {
    __m256 limited = _mm256_min_ps(_mm256_max_ps(value, _mm256_setzero_ps()), _mm256_set1_ps(255.0f));
    __m256i whole = _mm256_cvttps_epi32(limited);
    __m128i words = _mm_packus_epi32(_mm256_castsi256_si128(whole), _mm256_extracti128_si256(whole, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words, words));
}

// Pixels x .. x + 7 of the window's rows: rows[dy + R] is row dy, null
// outside the image; laneK: each term's kernel weight in every lane.
WIDE_TARGET void fitWide(const DegrainWindow& window, const WideKernel& wide, const float (*laneK)[kWideLanes],
                         const uint8_t* const* rows, int x, const float* tolerance, uint8_t out[kWideLanes]) {
    const int r = window.radius;
    const uint8_t* centreRow = rows[r] + x;
    const __m256 centre = loadBytes(centreRow);
    // Put together in registers: eight stores read back as one would wait
    // for the stores to be done.
    const __m256 tol = _mm256_setr_ps(tolerance[centreRow[0]], tolerance[centreRow[1]], tolerance[centreRow[2]],
                                      tolerance[centreRow[3]], tolerance[centreRow[4]], tolerance[centreRow[5]],
                                      tolerance[centreRow[6]], tolerance[centreRow[7]]);
    const __m256 zero = _mm256_setzero_ps();
    WideSums s{zero, zero, zero, zero, zero, zero, zero, zero, zero};
    for (int dy = -r; dy <= r; ++dy) {
        if (!rows[dy + r]) continue;
        const uint8_t* row = rows[dy + r] + x;
        const WideRow& terms = wide.rows[dy + r];
        if (dy == -1) addRow<Factor::MinusOne>(s, wide, laneK, terms, row, centre, tol);
        else if (dy == 0) addRow<Factor::Zero>(s, wide, laneK, terms, row, centre, tol);
        else if (dy == 1) addRow<Factor::PlusOne>(s, wide, laneK, terms, row, centre, tol);
        else addRow<Factor::Other>(s, wide, laneK, terms, row, centre, tol);
    }
    storeOutputBytes(_mm256_blendv_ps(centre, planeAtCentre(s), _mm256_cmp_ps(s.w, zero, _CMP_GT_OQ)), out);
}

// A block whose windows reach past the left or right edge: its rows copied
// with room on both sides, and the kernel weight 0 in each lane whose
// neighbour lies outside. Such a weight is +0 (max clears the -0 or not a
// number the product may give), which adds nothing, as the plain fit adds
// nothing for the neighbour it leaves out.
WIDE_TARGET void fitCut(const DegrainWindow& window, const WideKernel& wide, const uint8_t* const* rows, int x,
                        const float* tolerance, uint8_t out[kWideLanes]) {
    const int r = window.radius;
    constexpr int kSpan = kWideLanes + 2 * kDegrainMaxRadius;
    uint8_t copies[kWideWindowRows][kSpan];
    const uint8_t* block[kWideWindowRows];
    // Columns first .. last - 1 of the span x - R .. x + 7 + R are inside.
    const int first = std::max(x - r, 0), last = std::min(x + kWideLanes + r, window.width);
    for (int i = 0; i < 2 * r + 1; ++i) {
        block[i] = nullptr;
        if (!rows[i]) continue;
        uint8_t* copy = copies[i];
        std::memset(copy, 0, kSpan);
        std::memcpy(copy + first - (x - r), rows[i] + first, static_cast<size_t>(last - first));
        block[i] = copy + r;
    }
    alignas(32) float laneK[kWideTerms][kWideLanes];
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i before = _mm256_set1_epi32(-1), after = _mm256_set1_epi32(window.width);
    for (int i = 0, terms = wide.rows[2 * r].end; i < terms; ++i) {
        __m256i column = _mm256_add_epi32(_mm256_set1_epi32(x + wide.terms[i].dxOffset), lanes);
        __m256i inside = _mm256_and_si256(_mm256_cmpgt_epi32(column, before), _mm256_cmpgt_epi32(after, column));
        _mm256_store_ps(laneK[i], _mm256_and_ps(_mm256_load_ps(wide.laneK[i]), _mm256_castsi256_ps(inside)));
    }
    fitWide(window, wide, laneK, block, 0, tolerance, out);
}

}  // namespace

bool wideDegrainAvailable() { return vectorLevel() >= VectorLevel::Avx2; }

void degrainRowWide(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y, int x0,
                    int x1, uint8_t* out, int stride) {
    const int r = window.radius;
    WideKernel wide;
    prepareWideKernel(window, wide);
    const uint8_t* windowRows[kWideWindowRows];
    for (int dy = -r; dy <= r; ++dy)
        windowRows[dy + r] = y + dy >= 0 && y + dy < window.height ? rows[y + dy] : nullptr;
    // The last block ends at x1, over pixels already fitted, which it fits
    // the same.
    for (int x = x0; x <= x1; x += kWideLanes) {
        x = std::min(x, x1 - kWideLanes + 1);
        uint8_t block[kWideLanes];
        if (x < r || x + kWideLanes - 1 + r >= window.width) fitCut(window, wide, windowRows, x, tolerance, block);
        else fitWide(window, wide, wide.laneK, windowRows, x, tolerance, block);
        for (int i = 0; i < kWideLanes; ++i) out[(x - x0 + i) * stride] = block[i];
    }
}

#else

bool wideDegrainAvailable() { return false; }

void degrainRowWide(const DegrainWindow& window, const uint8_t* const* rows, const float* tolerance, int y, int x0,
                    int x1, uint8_t* out, int stride) {
    degrainChannelRowPlain(window, rows, tolerance, y, x0, x1, out, stride);
}

#endif
