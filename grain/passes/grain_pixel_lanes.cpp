/*
 * Plans and finishes a block of pixels, choosing at run time between vector code and a
 * pixel-by-pixel loop. The vector source is included twice, in namespaces avx2 and avx512, each
 * supplying its own lane count and the few intrinsics that differ. GrainLanes carries the plan to
 * the finish, and the caller fills in the noise between the two calls. Both calls pick their width
 * through widePixels, so a block is finished the way it was planned.
 */
#include "grain/passes/grain_pixel_lanes.h"

#include <cstring>
#include <limits>

#include "common/vector_target.h"
#include "grain/degrain/degrain_fit.h"

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#define WIDE_PIXELS 1
#endif

void planGrainLanesPlain(const GrainFrame& frame, const FrameRows& rows, int x, int pixels, GrainLanes& lanes) {
    lanes.pixels = pixels;
    // Cleared first because the loop below only ORs bits in.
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
        // Turns the pixel's slice bits into lane bits per slice: pixel 2 with slices 9 (red and
        // white) sets bit 2 in wanted[0] and wanted[3].
        for (int n = 0; n < kNoiseSlices; ++n) lanes.wanted[n] |= ((plan.slices >> n) & 1u) << i;
    }
}

void finishGrainLanesPlain(const GrainLanes& lanes, const float noise[kNoiseSlices][kMostNoiseLanes], uint8_t* rgba) {
    for (int i = 0; i < lanes.pixels; ++i, rgba += kRowPixelBytes) {
        PixelInput pixel{static_cast<uint8_t>(lanes.colour[0][i]), static_cast<uint8_t>(lanes.colour[1][i]),
                         static_cast<uint8_t>(lanes.colour[2][i]), static_cast<uint8_t>(lanes.alpha[i]), 0};
        // The slices start at 0 and are gathered back from the wanted masks, the reverse of the
        // plan's last step.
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

// The wide plan and finish at each width, from one source.
VECTOR_TARGET_PUSH("avx2")
namespace avx2 {
namespace {

constexpr int kLanes = 4;
#include "grain/passes/wide_pixel_grain.h"

// Takes the sign bit of each lane, so a mask of {-1, 0, -1, 0} gives 5.
unsigned laneBits(Ints mask) { return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(mask))); }

// The index counts entries, scaled by four bytes; nothing checks it, so each lane must lie within
// the table.
Ints tableLanes(const int32_t* table, Ints index) {
    return reinterpret_cast<Ints>(_mm_i32gather_epi32(table, reinterpret_cast<__m128i>(index), sizeof(int32_t)));
}

// Loads exactly four bytes through memcpy, which needs no alignment and never reads past the
// block.
Ints widenBytes(const uint8_t bytes[kLanes]) {
    int32_t packed;
    std::memcpy(&packed, bytes, sizeof packed);
    return reinterpret_cast<Ints>(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(packed)));
}

}  // namespace
}  // namespace avx2
VECTOR_TARGET_POP

VECTOR_TARGET_PUSH("avx512f,avx512dq,avx512bw,avx512vl")
namespace avx512 {
namespace {

constexpr int kLanes = 8;
#include "grain/passes/wide_pixel_grain.h"

// The vectors stay 256 bits wide here; eight lanes give a mask of eight bits.
unsigned laneBits(Ints mask) { return _mm256_movepi32_mask(reinterpret_cast<__m256i>(mask)); }

Ints tableLanes(const int32_t* table, Ints index) {
    return reinterpret_cast<Ints>(_mm256_i32gather_epi32(table, reinterpret_cast<__m256i>(index), sizeof(int32_t)));
}

// The low-half load reads eight bytes, one per lane, not a full 16.
Ints widenBytes(const uint8_t bytes[kLanes]) {
    return reinterpret_cast<Ints>(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes))));
}

}  // namespace
}  // namespace avx512
// Code from here on runs before the processor is known to have these instructions, so it must stay
// outside both targets.
VECTOR_TARGET_POP

namespace {

// One vector width's plan and finish.
struct WidePixels {
    // Takes no pixel count: planGrainLanes stores it in lanes.pixels before the call.
    void (*plan)(const GrainFrame& frame, const FrameRows& rows, int x, GrainLanes& lanes);
    void (*finish)(const GrainLanes& lanes, const float noise[kNoiseSlices][kMostNoiseLanes], uint8_t* rgba);
};

constexpr WidePixels kAvx2Pixels{avx2::planGrainLanesWide, avx2::finishGrainLanesWide};
constexpr WidePixels kAvx512Pixels{avx512::planGrainLanesWide, avx512::finishGrainLanesWide};

// The width the noise lanes have (null: the pixels one by one).
const WidePixels* widePixels() {
    if (!wideNoiseAvailable()) return nullptr;
    return noiseLaneCount() == 8 ? &kAvx512Pixels : &kAvx2Pixels;
}

}  // namespace

void planGrainLanes(const GrainFrame& frame, const FrameRows& rows, int x, int pixels, GrainLanes& lanes) {
    const WidePixels* wide = widePixels();
    if (!wide) return planGrainLanesPlain(frame, rows, x, pixels, lanes);
    lanes.pixels = pixels;
    wide->plan(frame, rows, x, lanes);
}

void finishGrainLanes(const GrainLanes& lanes, const float noise[kNoiseSlices][kMostNoiseLanes], uint8_t* rgba) {
    const WidePixels* wide = widePixels();
    if (!wide) return finishGrainLanesPlain(lanes, noise, rgba);
    wide->finish(lanes, noise, rgba);
}

#else

// Other processors have no wide version, so the plain loops do all the work.
void planGrainLanes(const GrainFrame& frame, const FrameRows& rows, int x, int pixels, GrainLanes& lanes) {
    planGrainLanesPlain(frame, rows, x, pixels, lanes);
}

void finishGrainLanes(const GrainLanes& lanes, const float noise[kNoiseSlices][kMostNoiseLanes], uint8_t* rgba) {
    finishGrainLanesPlain(lanes, noise, rgba);
}

#endif
