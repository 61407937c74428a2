#include "grain/passes/grain_pixel_lanes.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "grain/degrain/degrain_fit.h"

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#define WIDE_PIXELS 1
#endif

void planGrainLanesPlain(const GrainFrame& frame, const FrameRows& rows, int x, int pixels, GrainLanes& lanes) {
    lanes.pixels = pixels;
    for (int c = 0; c < kNoiseSlices; ++c) lanes.wanted[c] = 0;
    for (int i = 0; i < lanes.pixels; ++i) {
        PixelInput pixel = pixelAt(rows, x + i);
        PixelGrain plan = planPixelGrain(frame, pixel);
        const uint8_t colour[kColourChannels] = {pixel.red, pixel.green, pixel.blue};
        for (int c = 0; c < kColourChannels; ++c) {
            lanes.colour[c][i] = colour[c];
            lanes.steps[c][i] = plan.steps[c];
        }
        lanes.alpha[i] = pixel.alpha;
        lanes.weight[i] = plan.weight;
        lanes.white[i] = plan.white;
        for (int n = 0; n < kNoiseSlices; ++n) lanes.wanted[n] |= ((plan.slices >> n) & 1u) << i;
    }
}

void finishGrainLanesPlain(const GrainLanes& lanes, const float noise[kNoiseSlices][kMostNoiseLanes], uint8_t* rgba) {
    for (int i = 0; i < lanes.pixels; ++i, rgba += kRowPixelBytes) {
        PixelInput pixel{static_cast<uint8_t>(lanes.colour[0][i]), static_cast<uint8_t>(lanes.colour[1][i]),
                         static_cast<uint8_t>(lanes.colour[2][i]), static_cast<uint8_t>(lanes.alpha[i]), 0};
        PixelGrain plan{lanes.weight[i], {lanes.steps[0][i], lanes.steps[1][i], lanes.steps[2][i]}, lanes.white[i], 0};
        float values[kNoiseSlices];
        for (int n = 0; n < kNoiseSlices; ++n) {
            plan.slices |= ((lanes.wanted[n] >> i) & 1u) << n;
            values[n] = noise[n][i];
        }
        finishPixelGrain(plan, pixel, values, rgba);
        rgba[3] = pixel.alpha;
    }
}

#if WIDE_PIXELS

namespace {

// The vectors below hold four pixels: a block of eight is two of them.
constexpr int kGroup = 4;
constexpr unsigned kAllLanes = (1u << kGroup) - 1;

// Bytes x .. x + pixels - 1 of a row as four lanes (0 past them or without
// the row), never reading past the region's end.
__attribute__((target("avx2"))) __m128i loadBytes(const uint8_t* row, int x, int pixels) {
    int32_t packed = 0;
    if (row && pixels == kGroup) {
        std::memcpy(&packed, row + x, sizeof packed);  // a fixed size: one load, no call
    } else if (row) {
        uint8_t bytes[kGroup] = {};
        std::memcpy(bytes, row + x, static_cast<size_t>(pixels));
        std::memcpy(&packed, bytes, sizeof packed);
    }
    return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(packed));
}

// pixelWeight lane by lane.
__attribute__((target("avx2"))) __m128 weightLanes(int mode, __m128i alpha, __m128i flag) {
    const __m128 full = _mm_set1_ps(255.0f);
    switch (mode) {
        case 0: return _mm_div_ps(_mm_cvtepi32_ps(alpha), full);
        case 2: return _mm_div_ps(_mm_mul_ps(_mm_div_ps(_mm_cvtepi32_ps(flag), full), _mm_cvtepi32_ps(alpha)), full);
        case 3: {
            __m128 rest = _mm_cvtepi32_ps(_mm_sub_epi32(_mm_set1_epi32(255), flag));
            return _mm_div_ps(_mm_mul_ps(_mm_div_ps(rest, full), _mm_cvtepi32_ps(alpha)), full);
        }
        default: return _mm_set1_ps(1.0f);
    }
}

// clipWeight lane by lane: its three tests as blends, the last test first
// so that the first one decides.
__attribute__((target("avx2"))) __m256d clipWeightLanes(const ClipCurve& clip, __m256d v) {
    const __m256d one = _mm256_set1_pd(1.0);
    if (!clip.on) return one;
    const __m256d level = _mm256_set1_pd(clip.level), soft = _mm256_set1_pd(clip.soft);
    __m256d u = _mm256_div_pd(_mm256_sub_pd(level, v), _mm256_sub_pd(level, soft));
    __m256d rise = _mm256_sub_pd(_mm256_set1_pd(3.0), _mm256_mul_pd(_mm256_set1_pd(2.0), u));
    __m256d w = _mm256_mul_pd(_mm256_mul_pd(u, u), rise);
    w = _mm256_blendv_pd(w, one, _mm256_cmp_pd(v, soft, _CMP_LE_OQ));
    return _mm256_blendv_pd(w, _mm256_setzero_pd(), _mm256_cmp_pd(v, level, _CMP_GE_OQ));
}

// A mask of four double lanes as four single lanes.
__attribute__((target("avx2"))) __m128 narrowMask(__m256d mask) {
    const __m256i evens = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    return _mm256_castps256_ps128(_mm256_permutevar8x32_ps(_mm256_castpd_ps(mask), evens));
}

// toSingle lane by lane.
__attribute__((target("avx2"))) __m128 toSingleLanes(__m256d value) {
    const __m256d most = _mm256_set1_pd(std::numeric_limits<float>::max());
    const __m128 infinity = _mm_set1_ps(std::numeric_limits<float>::infinity());
    __m128 single = _mm256_cvtpd_ps(value);
    single = _mm_blendv_ps(single, infinity, narrowMask(_mm256_cmp_pd(value, most, _CMP_GT_OQ)));
    const __m256d least = _mm256_set1_pd(-std::numeric_limits<float>::max());
    const __m128 negativeInfinity = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    return _mm_blendv_ps(single, negativeInfinity, narrowMask(_mm256_cmp_pd(value, least, _CMP_LT_OQ)));
}

// Lanes first .. first + 3 of the block at column x (first a multiple of 4).
__attribute__((target("avx2"))) void planGrainLanesWide(const GrainFrame& frame, const FrameRows& rows, int x,
                                                        int first, GrainLanes& lanes) {
    const __m128 zero = _mm_setzero_ps();
    const int pixels = std::min(kGroup, lanes.pixels - first);
    const unsigned present = kAllLanes >> (kGroup - pixels);
    x += first;
    const uint8_t* colourRows[kColourChannels] = {rows.red, rows.green, rows.blue};
    __m128i colour[kColourChannels];
    for (int c = 0; c < kColourChannels; ++c) {
        colour[c] = loadBytes(colourRows[c], x, pixels);
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes.colour[c] + first), colour[c]);
    }
    const __m128i alpha = loadBytes(rows.alpha, x, pixels);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes.alpha + first), alpha);
    const __m128 weight = weightLanes(frame.mode, alpha, loadBytes(rows.flags, x, pixels));
    _mm_store_ps(lanes.weight + first, weight);
    // A weight that is not positive plans nothing.
    const __m128 positive = _mm_cmpgt_ps(weight, zero);
    for (int c = 0; c < kColourChannels; ++c) {
        __m128i step = _mm_i32gather_epi32(reinterpret_cast<const int*>(frame.steps[c]), colour[c], sizeof(int32_t));
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes.steps[c] + first), step);
        __m128 changes = _mm_and_ps(positive, _mm_cmpgt_ps(_mm_mul_ps(_mm_cvtepi32_ps(step), weight), zero));
        lanes.wanted[c] |= (static_cast<unsigned>(_mm_movemask_ps(changes)) & present) << first;
    }
    // The mean in double: the integer sum of blue, green and red over 3.
    __m128i sum = _mm_add_epi32(_mm_add_epi32(colour[2], colour[1]), colour[0]);
    __m256d mean = _mm256_div_pd(_mm256_cvtepi32_pd(sum), _mm256_set1_pd(3.0));
    __m256d amplitude = _mm256_add_pd(_mm256_mul_pd(mean, _mm256_set1_pd(frame.whiteProp)),
                                      _mm256_set1_pd(frame.whiteConst));
    amplitude = _mm256_mul_pd(_mm256_mul_pd(amplitude, _mm256_cvtps_pd(weight)), clipWeightLanes(frame.clip, mean));
    const __m128 white = toSingleLanes(amplitude);
    _mm_store_ps(lanes.white + first, white);
    __m128 whiteChanges = _mm_and_ps(positive, _mm_cmpgt_ps(white, zero));
    lanes.wanted[kWhiteSlice] |= (static_cast<unsigned>(_mm_movemask_ps(whiteChanges)) & present) << first;
}

// The lanes whose bit is set, as a mask.
__attribute__((target("avx2"))) __m128 laneMask(unsigned bits) {
    const __m128i lane = _mm_setr_epi32(1, 2, 4, 8);
    __m128i set = _mm_and_si128(_mm_set1_epi32(static_cast<int>(bits)), lane);
    return _mm_castsi128_ps(_mm_cmpeq_epi32(set, lane));
}

// toOutputByte lane by lane: 0 unless positive (a NaN is not), at most 255,
// truncated.
__attribute__((target("avx2"))) __m128i outputBytes(__m128 value) {
    __m128i whole = _mm_cvttps_epi32(_mm_min_ps(value, _mm_set1_ps(255.0f)));
    return _mm_and_si128(whole, _mm_castps_si128(_mm_cmpgt_ps(value, _mm_setzero_ps())));
}

// Lanes first .. first + 3 of the block, written from pixel `first` on.
__attribute__((target("avx2"))) void finishGrainLanesWide(const GrainLanes& lanes,
                                                          const float noise[kNoiseSlices][kMostNoiseLanes], int first,
                                                          uint8_t* rgba) {
    const __m128 weight = _mm_load_ps(lanes.weight + first);
    const __m128 stepScale = _mm_set1_ps(16.0f);
    __m128 value[kColourChannels];
    for (int c = 0; c < kColourChannels; ++c) {
        value[c] = _mm_cvtepi32_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(lanes.colour[c] + first)));
        __m128 step = _mm_cvtepi32_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(lanes.steps[c] + first)));
        __m128 grain = _mm_div_ps(_mm_mul_ps(_mm_mul_ps(_mm_loadu_ps(noise[c] + first), step), weight), stepScale);
        value[c] = _mm_blendv_ps(value[c], _mm_add_ps(value[c], grain), laneMask(lanes.wanted[c] >> first));
    }
    const __m128 white = _mm_mul_ps(_mm_loadu_ps(noise[kWhiteSlice] + first), _mm_load_ps(lanes.white + first));
    const __m128 whiteWanted = laneMask(lanes.wanted[kWhiteSlice] >> first);
    __m128i packed = _mm_slli_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(lanes.alpha + first)), 24);
    for (int c = 0; c < kColourChannels; ++c) {
        __m128 v = _mm_blendv_ps(value[c], _mm_add_ps(value[c], white), whiteWanted);
        packed = _mm_or_si128(packed, _mm_slli_epi32(outputBytes(v), 8 * c));
    }
    alignas(16) uint8_t bytes[kGroup * kRowPixelBytes];
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes), packed);
    const int pixels = std::min(kGroup, lanes.pixels - first);
    std::memcpy(rgba + first * kRowPixelBytes, bytes, static_cast<size_t>(pixels) * kRowPixelBytes);
}

}  // namespace

void planGrainLanes(const GrainFrame& frame, const FrameRows& rows, int x, int pixels, GrainLanes& lanes) {
    if (!wideNoiseAvailable()) return planGrainLanesPlain(frame, rows, x, pixels, lanes);
    lanes.pixels = pixels;
    for (unsigned& wanted : lanes.wanted) wanted = 0;
    for (int first = 0; first < pixels; first += kGroup) planGrainLanesWide(frame, rows, x, first, lanes);
}

void finishGrainLanes(const GrainLanes& lanes, const float noise[kNoiseSlices][kMostNoiseLanes], uint8_t* rgba) {
    if (!wideNoiseAvailable()) return finishGrainLanesPlain(lanes, noise, rgba);
    for (int first = 0; first < lanes.pixels; first += kGroup) finishGrainLanesWide(lanes, noise, first, rgba);
}

#else

void planGrainLanes(const GrainFrame& frame, const FrameRows& rows, int x, int pixels, GrainLanes& lanes) {
    planGrainLanesPlain(frame, rows, x, pixels, lanes);
}

void finishGrainLanes(const GrainLanes& lanes, const float noise[kNoiseSlices][kMostNoiseLanes], uint8_t* rgba) {
    finishGrainLanesPlain(lanes, noise, rgba);
}

#endif
