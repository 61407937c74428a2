#include "grain/degrain/degrain_fit_wide.h"

#include <cmath>

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#define WIDE_DEGRAIN 1
#endif

void prepareWideKernel(const DegrainWindow& window, WideKernel& wide) {
    const int r = window.radius;
    const int32_t* kernel = window.kernel;
    int count = 0;
    for (int dy = -r; dy <= r; ++dy, kernel += 2 * r + 1) {
        wide.rowBegin[dy + r] = count;
        for (int dx = -r; dx <= r; ++dx) {
            int32_t k = kernel[dx + r];
            if (k <= 0) continue;
            wide.terms[count++] = WideTerm{static_cast<float>(k),       static_cast<float>(dx),
                                           static_cast<float>(dy),      static_cast<float>(dx * dx),
                                           static_cast<float>(dy * dy), static_cast<float>(dx * dy),
                                           dx,                          0};
        }
    }
    wide.rowBegin[2 * r + 1] = count;
}

#if WIDE_DEGRAIN

namespace {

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

__attribute__((target("avx2"))) inline __m256 loadBytes(const uint8_t* p) {
    __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(bytes));
}

// The factors come from the term table as floats, broadcast from memory: the
// same values the plain fit converts, so the same sums.
__attribute__((target("avx2"))) inline void addTerm(WideSums& s, __m256 weight, const WideTerm& t, __m256 n) {
    __m256 wdx = _mm256_mul_ps(weight, _mm256_broadcast_ss(&t.dx));
    __m256 wdy = _mm256_mul_ps(weight, _mm256_broadcast_ss(&t.dy));
    s.w = _mm256_add_ps(s.w, weight);
    s.x = _mm256_add_ps(s.x, wdx);
    s.y = _mm256_add_ps(s.y, wdy);
    s.xx = _mm256_add_ps(s.xx, _mm256_mul_ps(weight, _mm256_broadcast_ss(&t.dxx)));
    s.yy = _mm256_add_ps(s.yy, _mm256_mul_ps(weight, _mm256_broadcast_ss(&t.dyy)));
    s.xy = _mm256_add_ps(s.xy, _mm256_mul_ps(weight, _mm256_broadcast_ss(&t.dxy)));
    s.n = _mm256_add_ps(s.n, _mm256_mul_ps(weight, n));
    s.xn = _mm256_add_ps(s.xn, _mm256_mul_ps(wdx, n));
    s.yn = _mm256_add_ps(s.yn, _mm256_mul_ps(wdy, n));
}

__attribute__((target("avx2"))) __m256 planeAtCentre(const WideSums& s) {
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

__attribute__((target("avx2"))) void fitWide(const DegrainWindow& window, const WideKernel& wide,
                                             const uint8_t* const* rows, const float* tolerance, int x, int y,
                                             uint8_t out[kWideLanes]) {
    const int r = window.radius;
    const uint8_t* centreRow = rows[y] + x;
    alignas(32) float t[kWideLanes];
    for (int i = 0; i < kWideLanes; ++i) t[i] = tolerance[centreRow[i]];
    const __m256 centre = loadBytes(centreRow);
    const __m256 tol = _mm256_load_ps(t);
    const __m256 zero = _mm256_setzero_ps();
    WideSums s{zero, zero, zero, zero, zero, zero, zero, zero, zero};
    for (int dy = -r; dy <= r; ++dy) {
        if (y + dy < 0 || y + dy >= window.height) continue;
        const uint8_t* row = rows[y + dy] + x;
        const WideTerm* end = wide.terms + wide.rowBegin[dy + r + 1];
        for (const WideTerm* term = wide.terms + wide.rowBegin[dy + r]; term != end; ++term) {
            __m256 n = loadBytes(row + term->dxOffset);
            __m256 d = _mm256_sub_ps(centre, n);  // exact: small integers
            __m256 weight = _mm256_mul_ps(_mm256_broadcast_ss(&term->k), _mm256_sub_ps(tol, _mm256_mul_ps(d, d)));
            weight = _mm256_and_ps(weight, _mm256_cmp_ps(weight, zero, _CMP_GT_OQ));
            addTerm(s, weight, *term, n);
        }
    }
    alignas(32) float fitted[kWideLanes], total[kWideLanes];
    _mm256_store_ps(fitted, planeAtCentre(s));
    _mm256_store_ps(total, s.w);
    for (int i = 0; i < kWideLanes; ++i)
        out[i] = toOutputByte(total[i] > 0.0f ? fitted[i] : static_cast<float>(centreRow[i]));
}

}  // namespace

bool wideDegrainAvailable() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

void degrainFitWide(const DegrainWindow& window, const WideKernel& wide, const uint8_t* const* rows,
                    const float* tolerance, int x, int y, uint8_t out[kWideLanes]) {
    fitWide(window, wide, rows, tolerance, x, y, out);
}

#else

bool wideDegrainAvailable() { return false; }

void degrainFitWide(const DegrainWindow& window, const WideKernel&, const uint8_t* const* rows,
                    const float* tolerance, int x, int y, uint8_t out[kWideLanes]) {
    for (int i = 0; i < kWideLanes; ++i) out[i] = degrainFit(window, rows, x + i, y, tolerance[rows[y][x + i]]);
}

#endif
