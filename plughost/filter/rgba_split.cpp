#include "plughost/filter/rgba_split.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plughost {

namespace {

void splitPixels(const uint8_t* rgba, size_t from, size_t to, uint8_t* const planes[4]) {
    for (size_t i = from; i < to; ++i)
        for (int c = 0; c < 4; ++c) planes[c][i] = rgba[4 * i + c];
}

#if defined(__SSE2__)
// Channel c of 16 pixels (four registers of four): each 32-bit pixel shifted
// to its channel and masked, then packed down to bytes (the values fit, so
// the saturating packs change nothing).
inline __m128i channelOf(const __m128i pixels[4], int c) {
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i shift = _mm_cvtsi32_si128(8 * c);
    __m128i v[4];
    for (int k = 0; k < 4; ++k) v[k] = _mm_and_si128(_mm_srl_epi32(pixels[k], shift), low);
    return _mm_packus_epi16(_mm_packs_epi32(v[0], v[1]), _mm_packs_epi32(v[2], v[3]));
}
#endif

}  // namespace

void splitRGBA(const uint8_t* rgba, size_t pixels, uint8_t* const planes[4]) {
    size_t done = 0;
#if defined(__SSE2__)
    constexpr size_t kBlock = 16;
    for (; done + kBlock <= pixels; done += kBlock) {
        __m128i block[4];
        for (int k = 0; k < 4; ++k)
            block[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + 4 * (done + 4 * k)));
        for (int c = 0; c < 4; ++c) _mm_storeu_si128(reinterpret_cast<__m128i*>(planes[c] + done), channelOf(block, c));
    }
#endif
    splitPixels(rgba, done, pixels, planes);
}

}  // namespace plughost
